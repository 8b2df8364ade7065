// The report font and the fitting of a text into its box, measured with the font's own
// metrics in a coordinate system of twips (one pixel of the font is one twip). Layout,
// painting and the checks of a laid-out page all measure through these. The fitting itself
// (fitInBox) is the one that the reports and the record sheet share.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/report/report.h"

namespace kesta::report {

// ---- the one fitting of a text into a box ------------------------------------------------

// How a text is measured where it is fitted: its advance as it is printed at a size (points),
// the distance between its lines at that size, in the units of the box, and where it breaks
// into lines.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double advance(const QString& text, double points) const = 0;
    virtual double lineHeight(double points) const = 0;
    // The text broken into lines for a width at a size, each without the blanks at its ends
    // (breakLines unless the measure breaks lines as it lays them out itself).
    virtual std::vector<QString> lines(const QString& text, double points, double width) const;
    // Whether the text, broken so, stands on one line no wider than width (breakLines puts it
    // on one when it fits without the blanks at its end).
    virtual bool oneLine(const QString& text, double points, double width) const;
};

struct BoxFit {
    std::vector<QString> lines;
    double points = 0;
    double lineHeight = 0;
};

// The lines of a text no wider than width at a size: broken at word boundaries where a word
// fits, anywhere between two characters within a word that does not (a character wider than
// the width stands alone on its line); the blanks at either end of a line are dropped, and so
// are lines left empty.
std::vector<QString> breakLines(const QString& text, double points, double width, const TextMeasure& measure);

// Fits a text into a box width wide and height high: at the size given, on one line, when the
// whole text fits the width; else its lines (TextMeasure::lines) at the first size, by half
// points down to least, at which they fit the width and the height (one line always fits the
// height).
// At least, when even they do not, all its lines: the box takes as many more lines as the text
// needs, so that no character is lost. An empty text has no line.
BoxFit fitInBox(const QString& text, double points, double least, double width, double height,
                const TextMeasure& measure);

// The most lines of a size that a box of that height holds as fitted (one at the least).
int linesRoom(double height, double lineHeight);

// ---- the reports' fonts and measures -----------------------------------------------------

// The report font at a size. Every report prints in the one CJK family the program makes sure
// of (print::printFontFamily), whatever family its definition names, so that a page looks the
// same on every machine.
QFont reportFont(const Font& font);

// The distance between two lines of a text of the given size, twips.
int lineHeightOf(double points);

struct FittedText {
    std::vector<std::string> lines;
    Font font;
    int lineHeight = 0;
    // How much taller than the box the lines stand where the box had to take more lines
    // (fitInBox); 0 when they fit it.
    int overflow = 0;
};

// The fitting of a text into its box (fitInBox, down to MinFontPoints) in the report font.
FittedText fitText(const std::string& text, const Font& font, int width, int height);

// fitText with memory: a text met again in the same font and box is not measured again, and
// the fonts and their metrics are made once per size. The memory holds at most MostRemembered
// texts (it starts afresh when full), so a long report keeps no more than a short one. One
// fitter serves one layout run (one thread).
class TextFitter {
public:
    static constexpr std::size_t MostRemembered = 1 << 14;

    TextFitter();
    ~TextFitter();
    // The result stays valid until the next call.
    const FittedText& fit(const std::string& text, const Font& font, int width, int height);
    // How much taller than its box the text's lines stand as fit gives them (0 when they fit),
    // found without measuring the text where the advances of its characters one by one show
    // that it fits whole.
    int overflow(const std::string& text, const Font& font, int width, int height);
    std::size_t remembered() const { return fitted_.size(); }

private:
    struct Measures;
    class Measure;
    Measures& measures(double points, bool bold);
    FittedText measure(const std::string& text, const Font& font, int width, int height);
    bool surelyWhole(const std::string& text, const Font& font, int width);

    std::map<std::pair<int, bool>, std::unique_ptr<Measures>> measures_;  // by pixel size and weight
    std::unordered_map<std::string, FittedText> fitted_;
    std::string key_;
};

}  // namespace kesta::report
