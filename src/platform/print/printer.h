// The program's printer object: a print position in twips, a font, a line width and an
// orientation; texts printed at character columns, straight lines, pictures, new pages and the
// end of the document. The printer collects the pages of one document and hands the finished
// document to a target: a recording target (tests), a printer or PDF file, or a print preview
// (printer_targets.h).
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <variant>
#include <vector>

namespace kesta::print {

constexpr double kTwipsPerInch = 1440.0;
// Natural size of a picture: a bitmap is measured at the screen's 96 pixels per inch.
constexpr double kTwipsPerPicturePixel = 15.0;

enum class Orientation { Portrait = 1, Landscape = 2 };

// The one font family of every printed sheet and report, resolved once per run: the CJK
// family that the program's packages install ("WenQuanYi Micro Hei", whose TrueType outlines
// keep every character of a PDF's text copyable; else "Noto Sans CJK SC" or "Noto Serif CJK
// SC"), else a family of the system that writes Simplified Chinese, else the system's own font.
// A family is found by any of its names: in a Chinese locale the system lists "WenQuanYi Micro
// Hei" as "文泉驿微米黑".
QString printFontFamily();
// The family under which the system lists the font of that name (any of its names), "" when
// it has none.
QString listedFamily(const QString& name);
// The choice of printFontFamily: listed finds a family by any of its names (as listedFamily);
// then the families that write Simplified Chinese, and the system's general font.
QString pickPrintFontFamily(const std::function<QString(const QString&)>& listed, const QStringList& chineseFamilies,
                            const QString& systemFamily);

struct PrintFont {
    QString name;  // "" for printFontFamily()
    double size = 10.0;  // points
    bool bold = false;
    bool operator==(const PrintFont&) const = default;
};

// One drawing operation, in twips from the top left corner of the printable area.
struct PrintOp {
    enum class Kind { Text, Line, Picture };
    Kind kind = Kind::Text;
    double x = 0, y = 0;    // Text: top left of the text; Line: start; Picture: top left
    double x2 = 0, y2 = 0;  // Line: end
    double width = 0, height = 0;  // Text: its width and line height; Picture: its size
    QString text;
    PrintFont font;
    int drawWidth = 1;  // Line: width in printer pixels
    QImage image;
};

struct PrintPage {
    std::vector<PrintOp> ops;
};

// A finished document: its pages in order. A new page that stays empty up to the end of the
// document is not part of it.
struct PrintDocument {
    Orientation orientation = Orientation::Portrait;
    std::vector<PrintPage> pages;
    bool empty() const;
};

// The largest extent (right and bottom edge, twips) that the document's drawings reach.
QSizeF documentExtent(const PrintDocument& doc);
// The one scale (at most 1) by which every page of the document fits a page of the given
// size: drawings that would run off the page are shrunk, all pages alike.
double fitScale(const PrintDocument& doc, const QSizeF& pageTwips);

// A failure of the printer or the file written (the text is the cause).
struct PrintError : std::runtime_error {
    explicit PrintError(const QString& cause)
        : std::runtime_error(cause.toStdString()), cause(cause) {}
    QString cause;
};

// Where a document goes. The target supplies the page size and the font measures, and
// receives the finished document at the end.
class PrinterTarget {
public:
    virtual ~PrinterTarget() = default;
    // The printable area of a page in twips.
    virtual QSizeF pageSize(Orientation orientation) const = 0;
    // Width of one character column and height of one printed line of the font, twips.
    virtual double columnWidth(const PrintFont& font) const = 0;
    virtual double lineHeight(const PrintFont& font) const = 0;
    virtual double textWidth(const QString& text, const PrintFont& font) const = 0;
    // Outputs the finished document. Throws PrintError when it cannot be printed or written;
    // returns false when the user dropped it (a preview closed without printing).
    virtual bool output(const PrintDocument& doc) = 0;
};

// A target that keeps every finished document, with fixed measures (tests).
class RecordingTarget : public PrinterTarget {
public:
    RecordingTarget(double columnWidth = 100, double lineHeight = 240,
                    QSizeF portraitPage = QSizeF(11340, 16270))
        : column_(columnWidth), line_(lineHeight), page_(portraitPage) {}
    QSizeF pageSize(Orientation orientation) const override;
    double columnWidth(const PrintFont&) const override { return column_; }
    double lineHeight(const PrintFont&) const override { return line_; }
    double textWidth(const QString& text, const PrintFont&) const override {
        return column_ * text.size();
    }
    bool output(const PrintDocument& doc) override;

    std::vector<PrintDocument> documents;
    QString failWith;  // when set, output throws PrintError(failWith)

private:
    double column_, line_;
    QSizeF page_;
};

// A column stop of Print: column n (1 = the left edge).
struct Tab {
    int column;
};
using PrintItem = std::variant<Tab, QString>;

class Printer {
public:
    explicit Printer(PrinterTarget& target) : target_(target) {}

    // Print position, twips.
    double CurrentX = 0;
    double CurrentY = 0;
    PrintFont Font;
    int DrawWidth = 1;  // printer pixels

    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation o) { orientation_ = o; }
    double ScaleWidth() const { return target_.pageSize(orientation_).width(); }
    double ScaleHeight() const { return target_.pageSize(orientation_).height(); }
    double TextWidth(const QString& text) const { return target_.textWidth(text, Font); }
    double TextHeight() const { return target_.lineHeight(Font); }

    // Prints the items on the current line: a text at the print position, a Tab moves the
    // position to its column of the line. Ends the line: x goes to 0, y down by one line.
    void Print(std::initializer_list<PrintItem> items);
    // A straight line in the current line width; the print position goes to its end.
    void Line(double x1, double y1, double x2, double y2);
    // A picture at its natural size with its top left corner at (x, y). A null image draws
    // nothing.
    void PaintPicture(const QImage& image, double x, double y);
    void NewPage();
    // Ends the document and hands it to the target (PrintError on failure; false when the
    // user dropped it). The printer then starts a new document.
    bool EndDoc();

private:
    PrintPage& page();
    PrinterTarget& target_;
    Orientation orientation_ = Orientation::Portrait;
    PrintDocument doc_;
    bool started_ = false;
};

}  // namespace kesta::print
