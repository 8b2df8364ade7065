// What a list heading needs to be read, measured as the header draws it: the text in the
// header's font and the style's margin on either side; and the checks of a result list's columns
// against it.
#pragma once

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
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

// Every heading of the list has the room it needs (a column without a heading needs none).
inline void expectHeadingsReadable(const QTreeWidget* list) {
    for (int c = 0; c < list->columnCount(); ++c) {
        const QString text = list->headerItem()->text(c);
        if (!text.isEmpty()) EXPECT_GE(list->columnWidth(c), headingRoom(list->header(), text)) << text.toStdString();
    }
}

// The columns of the list against their declared widths in twips: a column whose heading fits
// its declared width has exactly that width, the others are wide enough for their heading.
inline void expectDeclaredColumns(const QTreeWidget* list, const std::vector<int>& widthsTwips) {
    ASSERT_EQ(list->columnCount(), static_cast<int>(widthsTwips.size()));
    expectHeadingsReadable(list);
    for (int c = 0; c < list->columnCount(); ++c) {
        const int declared = widthsTwips[static_cast<std::size_t>(c)] / 15;
        // A heading with a few pixels to spare fits whatever the bold face of a highlighted
        // section adds.
        if (headingRoom(list->header(), list->headerItem()->text(c)) + 8 <= declared)
            EXPECT_EQ(list->columnWidth(c), declared) << list->headerItem()->text(c).toStdString();
    }
}

}  // namespace kesta::test
