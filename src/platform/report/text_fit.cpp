#include "platform/report/text_fit.h"

#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/print/outline_text.h"
#include "platform/print/printer.h"

namespace kesta::report {

namespace {

// The lines of a text wrapped at width: at word boundaries where a word fits, anywhere
// within a word that does not; the blanks at a break are dropped.
std::vector<std::string> wrap(const QString& text, const QFont& font, double width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
    layout.endLayout();
    std::vector<std::string> lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
        if (!part.isEmpty()) lines.push_back(part.toStdString());
    }
    return lines;
}

bool fitsWidth(const std::vector<std::string>& lines, const print::OutlinedFont& font, double width) {
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return font.advance(QString::fromStdString(l)) <= width; });
}

// The pixel size of the report font at a size (reportFont).
int pixelSize(double points) { return std::max(1, static_cast<int>(std::lround(points * TwipsPerPoint))); }

}  // namespace

QFont reportFont(const Font& font) {
    QFont f(print::printFontFamily());
    f.setPixelSize(pixelSize(font.points));
    f.setBold(font.bold);
    return f;
}

int lineHeightOf(double points) { return static_cast<int>(std::lround(points * TwipsPerPoint * 4.0 / 3.0)); }

// A text is measured as it is printed (a character whose glyph has no outline in the font, in
// the font that has one).
struct TextFitter::Measures {
    explicit Measures(const QFont& f) : printed(f) {}
    print::OutlinedFont printed;
};

TextFitter::TextFitter() = default;
TextFitter::~TextFitter() = default;

TextFitter::Measures& TextFitter::measures(double points, bool bold) {
    std::unique_ptr<Measures>& m = measures_[{pixelSize(points), bold}];
    if (!m) m = std::make_unique<Measures>(reportFont(Font{points, bold}));
    return *m;
}

FittedText TextFitter::measure(const std::string& text, const Font& font, int width, int height) {
    FittedText fit;
    fit.font = font;
    fit.lineHeight = lineHeightOf(font.points);
    if (text.empty()) return fit;
    const QString q = QString::fromStdString(text);
    for (double points = font.points;; points = std::max(MinFontPoints, points - 0.5)) {
        fit.font.points = points;
        fit.lineHeight = lineHeightOf(points);
        const Measures& m = measures(points, font.bold);
        const bool whole = m.printed.advance(q) <= width;
        if (whole)
            fit.lines = {QString(q).trimmed().toStdString()};
        else
            fit.lines = wrap(q, m.printed.font(), width);
        const std::size_t room = std::max<std::size_t>(1, static_cast<std::size_t>(height / fit.lineHeight));
        // The whole text, measured above, is its one line: it needs no second measure.
        const bool measured = whole && fit.lines.front().size() == text.size();
        if (fit.lines.size() <= room && (measured || fitsWidth(fit.lines, m.printed, width))) return fit;
        if (points <= MinFontPoints) {
            fit.lines.resize(std::min(fit.lines.size(), room));
            return fit;
        }
    }
}

const FittedText& TextFitter::fit(const std::string& text, const Font& font, int width, int height) {
    // The key: the box, the size and weight, then the text itself.
    key_.clear();
    const int box[] = {width, height, font.bold ? 1 : 0};
    key_.append(reinterpret_cast<const char*>(box), sizeof box);
    key_.append(reinterpret_cast<const char*>(&font.points), sizeof font.points);
    key_.append(text);
    auto it = fitted_.find(key_);
    if (it == fitted_.end()) {
        if (fitted_.size() >= MostRemembered) fitted_.clear();
        it = fitted_.emplace(key_, measure(text, font, width, height)).first;
    }
    return it->second;
}

FittedText fitText(const std::string& text, const Font& font, int width, int height) {
    TextFitter fitter;
    return fitter.fit(text, font, width, height);
}

}  // namespace kesta::report
