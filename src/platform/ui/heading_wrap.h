// How much room a column heading takes in a header as the header's style draws it: on one line,
// or wrapped onto a few lines within a narrower section; the lists and grids that wrap their
// headings lay their columns out with it.
#pragma once

#include <QFontMetrics>
#include <QString>

class QHeaderView;
class QWidget;

namespace kesta::ui {

// A wrapped heading takes at most this many lines.
constexpr int HeadingLines = 3;

// The room a cell of this list or grid leaves beside its text: the style's margin on either side
// and the line between cells.
int cellTextMargin(const QWidget* view);

class HeadingMeasure {
public:
    // Measures in this header's font, bold where the header highlights sections (as a
    // highlighted section draws its text).
    explicit HeadingMeasure(const QHeaderView* header);

    // The section width at which the heading stands on one line.
    int oneLineWidth(const QString& heading) const;
    // The narrowest section width at which the heading takes no more than lines lines (never
    // more than its one-line width; a part that cannot break keeps its own width).
    int narrowestWidth(const QString& heading, int lines) const;
    // The section height that the heading needs wrapped within a section of this width.
    int sectionHeight(const QString& heading, int width) const;
    // The height of a section of one line.
    int oneLineHeight() const;

    const QFontMetrics& fontMetrics() const { return font_; }

private:
    // The height of the text wrapped within width, or a very large number when a part of it
    // cannot break so narrow.
    int textHeight(const QString& heading, int width) const;

    const QHeaderView* header_;
    QFontMetrics font_;
    QString faceKey_;  // the face and its line spacing, as a key of what was measured in it
    int across_ = 0;  // what a section leaves beside its text
    int sortRoom_ = 0;  // and beside it for a sort indicator
    int down_ = 0;    // and above and below it
};

}  // namespace kesta::ui
