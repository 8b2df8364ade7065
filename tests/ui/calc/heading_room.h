// What a list heading needs to be read, measured as the header draws it: the text in the
// header's font and the style's margin on either side; and the checks of a result list's columns
// against it.
#pragma once

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

namespace kesta::test {

inline int headingRoom(const QHeaderView* header, const QString& text) {
    QStyleOptionHeader option;
    option.initFrom(header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &option, header);
    return QFontMetrics(header->font()).horizontalAdvance(text) + 2 * margin;
}

// Where the header draws the text of a section, in the header's coordinates.
inline QRect headingLabelRect(const QHeaderView* header, int section) {
    QStyleOptionHeader o;
    o.initFrom(header);
    o.rect = QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), header->height());
    return header->style()->subElementRect(QStyle::SE_HeaderLabel, &o, header);
}

// Every heading of the view's header can be read where the view shows it: its text, on one line
// or wrapped where the header wraps, in the bold face where the header highlights, stands whole
// within its section and within the view's width (beside the row headings and the scroll bar).
// Call it on a view that is shown and laid out.
inline void expectHeadingsReadable(const QAbstractItemView* view, const QHeaderView* header) {
    const QAbstractItemModel* model = header->model();
    ASSERT_TRUE(model);
    QFont face = header->font();
    face.setBold(header->highlightSections());
    const QFontMetrics fm(face);
    const bool wraps = header->defaultAlignment() & Qt::TextWordWrap;
    for (int s = 0; s < header->count(); ++s) {
        const QString text = model->headerData(s, header->orientation()).toString();
        if (text.isEmpty() || header->isSectionHidden(s) || header->sectionSize(s) == 0) continue;
        SCOPED_TRACE(text.toStdString());
        const QRect label = headingLabelRect(header, s);
        const Qt::Alignment align = header->defaultAlignment() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
        const QRect needed = fm.boundingRect(label, int(align) | (wraps ? Qt::TextWordWrap : 0), text);
        EXPECT_LE(needed.width(), label.width()) << "text " << needed.width() << " in " << label.width();
        EXPECT_LE(needed.height(), label.height()) << "text " << needed.height() << " high in " << label.height();
        EXPECT_GE(needed.left(), 0);
        EXPECT_LE(needed.right(), view->viewport()->width() - 1)
            << "text to " << needed.right() << " in a view " << view->viewport()->width() << " wide";
    }
}

inline void expectHeadingsReadable(const QTreeWidget* list) { expectHeadingsReadable(list, list->header()); }

// The columns of the list against their declared widths in twips: every heading readable and
// every row's text whole in its column; where the list has room for the declared widths, a
// column whose heading fits its declared width has exactly that width; where it has not, the
// columns give up room only so far as to stand together within the list.
inline void expectDeclaredColumns(const QTreeWidget* list, const std::vector<int>& widthsTwips) {
    ASSERT_EQ(list->columnCount(), static_cast<int>(widthsTwips.size()));
    expectHeadingsReadable(list);
    const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        for (int c = 0; c < list->columnCount(); ++c) {
            const QString text = list->topLevelItem(r)->text(c);
            if (!text.isEmpty() && list->columnWidth(c) > 0) {
                EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + margin, list->columnWidth(c))
                    << "row " << r << " \"" << text.toStdString() << "\"";
            }
        }
    bool narrowed = false;
    int total = 0;
    for (int c = 0; c < list->columnCount(); ++c) {
        narrowed = narrowed || list->columnWidth(c) < widthsTwips[static_cast<std::size_t>(c)] / 15;
        total += list->columnWidth(c);
    }
    if (narrowed) {
        EXPECT_LE(total, list->viewport()->width());
        return;
    }
    for (int c = 0; c < list->columnCount(); ++c) {
        const int declared = widthsTwips[static_cast<std::size_t>(c)] / 15;
        // A heading with a few pixels to spare fits whatever the bold face of a highlighted
        // section adds.
        if (headingRoom(list->header(), list->headerItem()->text(c)) + 8 <= declared) {
            EXPECT_EQ(list->columnWidth(c), declared) << list->headerItem()->text(c).toStdString();
        }
    }
}

}  // namespace kesta::test
