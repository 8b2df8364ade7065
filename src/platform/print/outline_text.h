// Texts as they are printed. A PDF file or a printer draws a character from the outline of its
// glyph; a font may hold a character as a bitmap only (WenQuanYi Micro Hei's ℃ and Ⅴ), which
// shows on the screen and prints as nothing. Such a character is drawn in an installed font
// that has an outline for it; every other character in the font asked for. The widths of a
// printed text are measured the same way, so that what is measured is what is drawn.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPointF>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class QPainter;

namespace kesta::print {

struct OutlineFace;

// A font for printing, with its measures: a text is cut into pieces, each drawn in the font,
// or in the family that has the outlines the font lacks for its characters.
class OutlinedFont {
public:
    explicit OutlinedFont(const QFont& font);
    ~OutlinedFont();
    OutlinedFont(const OutlinedFont&) = delete;
    OutlinedFont& operator=(const OutlinedFont&) = delete;

    const QFont& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }

    struct Piece {
        QString text;
        const QFont* font;              // the font it is drawn in
        const QFontMetricsF* metrics;   // and its measures
    };
    // The text in pieces, in order; one piece (in the font) when the font has every outline.
    std::vector<Piece> pieces(const QString& text) const;
    // The advance of the text as it is drawn.
    double advance(const QString& text) const;
    // Draws the text with its baseline starting at the point, on a painter whose font is this
    // font (it is so again afterwards).
    void draw(QPainter& painter, const QPointF& baseline, const QString& text) const;

private:
    struct Other {
        QFont font;
        QFontMetricsF metrics;
    };
    const Other& other(const QString& family) const;

    QFont font_;
    QFontMetricsF metrics_;
    OutlineFace* face_;  // what is known of the font's outlines, kept for the run
    mutable std::map<QString, std::unique_ptr<Other>> others_;
};

}  // namespace kesta::print
