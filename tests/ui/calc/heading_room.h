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
#include <QTableWidget>
#include <QTextLayout>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <algorithm>
#include <qmath.h>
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

// How a cell of a grid shows its text, laid out as the item view lays it out: within the cell
// (its grid line taken off) less the style's margin on either side, wrapped at word boundaries
// where the grid wraps, each line break of the text kept; the cell cuts what passes its edge.
struct CellText {
    int lines = 0;       // the lines the text takes
    int linesShown = 0;  // of them, those that stand whole within the cell's height
    int overhang = 0;    // how far the widest line passes what the cell shows of it
};

inline CellText cellText(const QTableWidget* grid, int r, int c) {
    CellText out;
    const QTableWidgetItem* item = grid->item(r, c);
    if (!item) return out;
    const QVariant own = item->data(Qt::FontRole);
    const QFont font = own.isValid() ? own.value<QFont>() : grid->font();
    const QFontMetrics fm(font);
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    const QRect cell = grid->visualRect(grid->model()->index(r, c));
    const int width = cell.width() - 2 * margin;
    QString text = item->text();
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(grid->wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
        ++out.lines;
        if (height <= cell.height()) ++out.linesShown;
        const QString shown = text.mid(line.textStart(), line.textLength()).trimmed();
        if (shown.isEmpty()) continue;
        // The cell elides a last line wider than its text room; any other line is drawn whole and
        // cut at the cell's edge, and of it what is cut is its ink within its advance (the last
        // glyph's ink may stop short of the advance, its side bearing, and an overhang past it
        // belongs to its neighbour), less the outermost pixel, which the glyph's edge may only
        // touch.
        const bool last = line.textStart() + line.textLength() >= text.size();
        if (last && grid->textElideMode() != Qt::ElideNone) {
            out.overhang = std::max(out.overhang, qCeil(line.naturalTextWidth()) - width);
            continue;
        }
        const int ink = qFloor(line.naturalTextWidth()) - std::max(0, fm.rightBearing(shown.back())) - 1;
        out.overhang = std::max(out.overhang, ink - (width + margin));
    }
    layout.endLayout();
    return out;
}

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
