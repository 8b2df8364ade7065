#include "calc/framework/list_columns.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeWidget>
#include <algorithm>

#include "calc/framework/calc_window.h"

namespace kesta::calc {

int headingWidth(const QHeaderView* header, const QString& heading) {
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = header->orientation();
    option.textAlignment = header->defaultAlignment();
    option.text = heading;
    QFont bold = header->font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    QStyle* style = header->style();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    int width = style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
    // Never less than the text and a margin on either side, whatever the style reports.
    width = std::max(width, option.fontMetrics.size(0, heading).width() + 2 * margin);
    if (header->isSortIndicatorShown())
        width += style->pixelMetric(QStyle::PM_HeaderMarkSize, &option, header) + margin;
    return width;
}

void setColumnWidthTwips(QHeaderView* header, int section, int widthTwips) {
    const QString heading = header->model() ? header->model()->headerData(section, header->orientation()).toString()
                                            : QString();
    header->resizeSection(section, std::max(px(widthTwips), heading.isEmpty() ? 0 : headingWidth(header, heading)));
}

void setListColumns(QTreeWidget* list, const QStringList& headings, const std::vector<int>& widthsTwips) {
    // The rows of an earlier run (or of a reopened record) never stay under the new headings.
    list->clear();
    list->setColumnCount(static_cast<int>(headings.size()));
    list->setHeaderLabels(headings);
    const int n = std::min(static_cast<int>(headings.size()), static_cast<int>(widthsTwips.size()));
    for (int c = 0; c < n; ++c) setColumnWidthTwips(list->header(), c, widthsTwips[static_cast<std::size_t>(c)]);
}

QTreeWidget* newResultList(QWidget* parent, const QString& name) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setColumnCount(0);
    list->header()->setStretchLastSection(false);
    return list;
}

void clearListColumns(QTreeWidget* list) {
    list->clear();
    list->setColumnCount(0);
    list->setHeaderLabels({});
}

}  // namespace kesta::calc
