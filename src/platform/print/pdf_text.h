// PDF files whose text layer says the characters that were drawn. Qt's PDF writer (like several
// others) maps every glyph of an embedded font back to the lowest code point that the font gives
// it: a font that shares one glyph between a radical and an ideograph (Noto Sans CJK: "⽂" U+2F42
// and "文" U+6587) makes a search for "文件" miss and a copied "文" read as "⽂". A document is
// therefore painted in memory while the texts drawn are noted, and each font's map from glyphs to
// characters is put right before the file is written.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QFont;
class QPageLayout;
class QPdfWriter;

namespace kesta::print {

// Notes the texts drawn (OutlinedFont::draw) on this thread while it lives, and corrects the
// glyph-to-character maps of a PDF painted meanwhile.
class PdfTextLayer {
public:
    PdfTextLayer();
    ~PdfTextLayer();
    PdfTextLayer(const PdfTextLayer&) = delete;
    PdfTextLayer& operator=(const PdfTextLayer&) = delete;

    // Called for every text drawn; does nothing while no layer lives on this thread.
    static void noteDrawn(const QFont& font, const QString& text);

    // The PDF with every glyph of the fonts noted mapped to the character it was drawn for
    // (where a glyph was drawn for several, the one drawn in the most texts). A file that is not
    // laid out as Qt's writer lays it out is returned unchanged.
    QByteArray corrected(const QByteArray& pdf) const;

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    PdfTextLayer* outer_;
};

// A PDF document painted in memory: paint on writer(), end the painter, then take document().
class PdfDocument {
public:
    PdfDocument(const QPageLayout& layout, int resolution, const QString& title);
    ~PdfDocument();
    QPdfWriter& writer();
    // The file's bytes, its text layer corrected (PdfTextLayer).
    QByteArray document() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// The cause of a file that cannot be written: "无法写入文件 <path>: <why>".
QString unwritableFile(const QString& path, const QString& why);

}  // namespace kesta::print
