// The report font and the fitting of a text into its box, measured with the font's own
// metrics in a coordinate system of twips (one pixel of the font is one twip). Layout,
// painting and the checks of a laid-out page all measure through these.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/report/report.h"

namespace kesta::report {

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
};

// Breaks the text into lines no wider than width at the font's size; where they do not fit
// height (one line always does), tries the sizes below in half points down to MinFontPoints.
// When even that does not fit, the lines at MinFontPoints that fit height are kept.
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
    std::size_t remembered() const { return fitted_.size(); }

private:
    struct Measures;
    Measures& measures(double points, bool bold);
    FittedText measure(const std::string& text, const Font& font, int width, int height);

    std::map<std::pair<int, bool>, std::unique_ptr<Measures>> measures_;  // by pixel size and weight
    std::unordered_map<std::string, FittedText> fitted_;
    std::string key_;
};

}  // namespace kesta::report
