// PDF files written whole, whose text layer says the characters that were drawn.
//
// Qt's PDF writer (like several others) maps every glyph of an embedded font back to the lowest
// code point that the font gives it: a font that shares one glyph between a radical and an
// ideograph (Noto Sans CJK: "⽂" U+2F42 and "文" U+6587) makes a search for "文件" miss and a
// copied "文" read as "⽂"; a glyph that stands for several characters (the "fi" of a font, three
// dashes drawn as one) reads as one or as none; a character outside the Basic Multilingual Plane
// reads as nothing. The texts drawn are therefore noted while a document is painted, and each
// font's map from glyphs to characters is put right once the writer has written the file.
//
// The file is painted straight into a new file beside its target as the writer streams it
// (kesta::files::WholeFile), never held in memory; the maps put right are appended to it as an
// incremental update (the new maps under their old object numbers and a cross-reference section
// that points back to the writer's own), which every PDF reader takes. The file takes the
// target's name only when all of it is written and flushed: a failure leaves the target as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QFont;
class QPageLayout;
class QPaintDevice;
class QPainter;
class QPdfWriter;
class QPointF;

namespace kesta::print {

// Notes the texts drawn (OutlinedFont::draw) on this thread while it lives, and corrects the
// glyph-to-character maps of a PDF painted meanwhile.
class PdfTextLayer {
public:
    // A layer for the PDF painted on the device (draw() draws there), or for whatever is painted
    // while it lives (no device: draw() only notes).
    explicit PdfTextLayer(const QPaintDevice* device = nullptr);
    ~PdfTextLayer();
    PdfTextLayer(const PdfTextLayer&) = delete;
    PdfTextLayer& operator=(const PdfTextLayer&) = delete;

    // Called for every text drawn in the painter's font, its baseline at the point; does nothing
    // while no layer lives on this thread. Notes a text the first time it is drawn in a font (and
    // then, when the painter paints on the layer's device, draws it as QPainter::drawText would,
    // shaped once for both); returns whether it drew the text, which the caller draws otherwise.
    static bool draw(QPainter& painter, const QPointF& baseline, const QString& text);

    // The ToUnicode map (CMap) that the writer wrote for the embedded font of this PostScript
    // name, put right: every glyph of the font maps to the characters it was drawn for (all of
    // them where one glyph was drawn for several; where a glyph was drawn for different texts,
    // the one drawn in the most texts). A glyph that no noted text accounts for keeps the
    // writer's entry. Empty when nothing is to change, or when the map is not laid out as Qt's
    // writer lays it out.
    QByteArray correctedMap(const QByteArray& postscriptName, const QByteArray& cmap) const;

private:
    struct Faces;
    std::unique_ptr<Faces> faces_;
    PdfTextLayer* outer_;
    const QPaintDevice* device_;
};

// A PDF file painted as it is written: paint on writer(), end the painter, then commit().
class PdfFile {
public:
    // Makes the new file beside path (see isOpen()).
    PdfFile(const QString& path, const QPageLayout& layout, int resolution, const QString& title);
    ~PdfFile();  // what was not committed is removed; the target stays as it was
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Whether the new file was made; when not, error() says why and nothing may be painted.
    bool isOpen() const;
    QPdfWriter& writer();
    // Whether a write has failed already (the rest of the pages need not be painted).
    bool failed() const;
    // Once the painter has ended: puts the text layer right, flushes the file and gives it the
    // target's name. True only when the target now holds the whole file.
    bool commit();
    // "无法写入文件 <path>: <the system's reason>" after a failure, "" before.
    QString error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Told the path of every PDF file once it has taken its name (the tests check each file's
// structure through it); none by default.
using PdfWrittenObserver = void (*)(const QString& path);
void setPdfWrittenObserver(PdfWrittenObserver observer);

// The cause of a file that cannot be written: "无法写入文件 <path>: <why>".
QString unwritableFile(const QString& path, const QString& why);

}  // namespace kesta::print
