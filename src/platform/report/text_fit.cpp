#include "platform/report/text_fit.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/print/outline_text.h"
#include "platform/print/printer.h"

namespace kesta::report {

namespace {

// The text without the blanks at its end.
QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) --end;
    return text.left(end);
}

}  // namespace

std::vector<QString> breakLines(const QString& text, double points, double width, const TextMeasure& measure) {
    std::vector<QString> lines;
    // Where a line may end: after a word (with the blanks after it), or between two characters.
    std::vector<qsizetype> words, graphemes;
    QTextBoundaryFinder wordFinder(QTextBoundaryFinder::Line, text);
    for (qsizetype b = wordFinder.toNextBoundary(); b > 0; b = wordFinder.toNextBoundary()) words.push_back(b);
    QTextBoundaryFinder graphemeFinder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype b = graphemeFinder.toNextBoundary(); b > 0; b = graphemeFinder.toNextBoundary()) graphemes.push_back(b);
    // A line from start to end is measured without its trailing blanks.
    qsizetype start = 0;
    auto fits = [&](qsizetype end) {
        return measure.advance(withoutTrailingBlanks(text.mid(start, end - start)), points) <= width;
    };
    // The characters a line holds, guessed from the text's mean advance, to start the search.
    const double whole = measure.advance(text, points);
    const double perCharacter = text.isEmpty() ? 1.0 : std::max(1e-9, whole / static_cast<double>(text.size()));
    // The last of the ends from[0] .. to[-1] (in order) at which the line from start fits: the
    // search starts at the guess and steps from it; -1 when not even the first fits.
    auto lastFitting = [&](const std::vector<qsizetype>& ends, std::size_t from, std::size_t to) -> std::ptrdiff_t {
        if (from >= to) return -1;
        const auto guess = start + static_cast<qsizetype>(width / perCharacter);
        const auto first = ends.begin() + static_cast<std::ptrdiff_t>(from);
        std::size_t i = static_cast<std::size_t>(std::upper_bound(first, ends.begin() + static_cast<std::ptrdiff_t>(to), guess) - ends.begin());
        i = std::clamp(i, from + 1, to) - 1;
        if (fits(ends[i])) {
            while (i + 1 < to && fits(ends[i + 1])) ++i;
            return static_cast<std::ptrdiff_t>(i);
        }
        while (i > from) {
            --i;
            if (fits(ends[i])) return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    };
    auto add = [&](qsizetype end) {
        const QString line = text.mid(start, end - start).trimmed();
        if (!line.isEmpty()) lines.push_back(line);
        start = end;
    };
    std::size_t word = 0;  // the first word end after start
    while (start < text.size()) {
        while (word < words.size() && words[word] <= start) ++word;
        const std::ptrdiff_t w = lastFitting(words, word, words.size());
        if (w >= 0) {
            add(words[static_cast<std::size_t>(w)]);
            continue;
        }
        // Not even the first word fits: it is broken between its characters (one at least a
        // line); what is left of it begins the next line.
        const auto g0 = static_cast<std::size_t>(
            std::upper_bound(graphemes.begin(), graphemes.end(), start) - graphemes.begin());
        const auto g1 = static_cast<std::size_t>(
            std::upper_bound(graphemes.begin(), graphemes.end(), words[word]) - graphemes.begin());
        const std::ptrdiff_t g = lastFitting(graphemes, g0, g1);
        add(graphemes[g < 0 ? g0 : static_cast<std::size_t>(g)]);
    }
    return lines;
}

int linesRoom(double height, double lineHeight) {
    if (lineHeight <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor(height / lineHeight)));
}

std::vector<QString> TextMeasure::lines(const QString& text, double points, double width) const {
    return breakLines(text, points, width, *this);
}

bool TextMeasure::oneLine(const QString& text, double points, double width) const {
    return advance(withoutTrailingBlanks(text), points) <= width;
}

BoxFit fitInBox(const QString& text, double points, double least, double width, double height,
                const TextMeasure& measure) {
    BoxFit fit;
    least = std::min(least, points);
    const bool blanksAtEnds = text.trimmed().size() != text.size();
    // On one line of the box at a size: whole, or without the blanks at its ends.
    auto onOneLine = [&](double size) {
        return measure.advance(text, size) <= width || (blanksAtEnds && measure.oneLine(text, size, width));
    };
    double start = points;
    // Where the box holds one line at every size, a text that does not stand on it at the least
    // size stands on it at no larger one (a text is no narrower at a larger size).
    if (!text.isEmpty() && least < points && linesRoom(height, measure.lineHeight(least)) == 1 && !onOneLine(least))
        start = least;
    for (double size = start;; size = std::max(least, size - 0.5)) {
        fit.points = size;
        fit.lineHeight = measure.lineHeight(size);
        if (text.isEmpty()) return fit;
        if (measure.advance(text, size) <= width) {
            fit.lines = {text};
            return fit;
        }
        const int room = linesRoom(height, fit.lineHeight);
        if (size > least && room == 1) {
            // One line: the text, wider than it, fits it only without blanks at its ends.
            if (blanksAtEnds && measure.oneLine(text, size, width)) {
                const QString line = text.trimmed();
                if (!line.isEmpty()) fit.lines = {line};
                return fit;
            }
            continue;
        }
        fit.lines = measure.lines(text, size, width);
        if (size <= least) return fit;
        const bool fitsWidth = std::all_of(fit.lines.begin(), fit.lines.end(),
                                           [&](const QString& l) { return measure.advance(l, size) <= width; });
        if (fitsWidth && fit.lines.size() <= static_cast<std::size_t>(room)) return fit;
    }
}

QFont reportFont(const Font& font) {
    QFont f(print::printFontFamily());
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * TwipsPerPoint))));
    f.setBold(font.bold);
    return f;
}

int lineHeightOf(double points) { return static_cast<int>(std::lround(points * TwipsPerPoint * 4.0 / 3.0)); }

namespace {

// The pixel size of the report font at a size (reportFont).
int pixelSize(double points) { return std::max(1, static_cast<int>(std::lround(points * TwipsPerPoint))); }

// Characters whose advances, one by one, add up to at least the advance of a text of them (the
// scripts that are set glyph after glyph, with kerning as the only adjustment): a text with any
// other character (marks, format characters, scripts that join or reorder) is measured whole.
bool addsUp(char32_t c) {
    if (c < 0x20) return false;
    if (c < 0x0300) return c < 0x7F || c >= 0xA0;
    if (c >= 0x0370 && c < 0x0500) return true;  // Greek, Cyrillic
    if (c >= 0x2010 && c < 0x2028) return true;  // dashes, quotes, bullets
    if (c >= 0x2030 && c < 0x205F) return true;
    if (c >= 0x2100 && c < 0x2300) return true;  // letterlike, number forms (Ⅴ), arrows, maths
    if (c >= 0x2460 && c < 0x2700) return true;  // enclosed, box drawing, shapes, symbols
    if (c >= 0x3000 && c < 0x3100) return true;  // CJK punctuation, kana
    if (c >= 0x3400 && c < 0x4DC0) return true;
    if (c >= 0x4E00 && c < 0xA000) return true;  // CJK ideographs
    if (c >= 0xFF01 && c < 0xFFEF) return true;  // full-width forms
    return false;
}

}  // namespace

// A text is measured as it is printed (a character whose glyph has no outline in the font, in
// the font that has one).
struct TextFitter::Measures {
    explicit Measures(const QFont& f) : printed(f), slack(0.1 * f.pixelSize()) { ascii.fill(-1); }
    // The advance of one character alone.
    double advanceOf(char32_t c) {
        if (c < ascii.size() && ascii[c] >= 0) return ascii[c];
        if (c >= ascii.size())
            if (auto it = others.find(c); it != others.end()) return it->second;
        const double a = printed.advance(QString::fromUcs4(&c, 1));
        if (c < ascii.size()) ascii[c] = a;
        else others.emplace(c, a);
        return a;
    }
    print::OutlinedFont printed;
    // Allowed per pair of characters for kerning beyond their advances: far more than any font
    // kerns apart.
    double slack;
    std::array<double, 128> ascii;
    std::unordered_map<char32_t, double> others;
};

// A report's text is measured as printed and broken into lines as Qt lays a text out in the
// font: at word boundaries where a word fits, anywhere within a word that does not.
class TextFitter::Measure : public TextMeasure {
public:
    Measure(TextFitter& fitter, bool bold) : fitter_(fitter), bold_(bold) {}
    double advance(const QString& text, double points) const override {
        return fitter_.measures(points, bold_).printed.advance(text);
    }
    double lineHeight(double points) const override { return lineHeightOf(points); }
    std::vector<QString> lines(const QString& text, double points, double width) const override {
        QTextLayout layout(text, fitter_.measures(points, bold_).printed.font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(width);
        layout.endLayout();
        std::vector<QString> out;
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine line = layout.lineAt(i);
            const QString part = text.mid(line.textStart(), line.textLength()).trimmed();
            if (!part.isEmpty()) out.push_back(part);
        }
        return out;
    }
    bool oneLine(const QString& text, double points, double width) const override {
        const std::vector<QString> l = lines(text, points, width);
        return l.size() <= 1 && (l.empty() || advance(l.front(), points) <= width);
    }

private:
    TextFitter& fitter_;
    bool bold_;
};

TextFitter::TextFitter() = default;
TextFitter::~TextFitter() = default;

TextFitter::Measures& TextFitter::measures(double points, bool bold) {
    std::unique_ptr<Measures>& m = measures_[{pixelSize(points), bold}];
    if (!m) m = std::make_unique<Measures>(reportFont(Font{points, bold}));
    return *m;
}

// Whether the text surely fits the width whole at the font's size: the advances of its
// characters one by one, with room for kerning between each two, add up to no more than it.
bool TextFitter::surelyWhole(const std::string& text, const Font& font, int width) {
    Measures& m = measures(font.points, font.bold);
    double sum = 0;
    int count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        if (i + n > text.size()) return false;
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (!addsUp(c)) return false;
        sum += m.advanceOf(c) + (count > 0 ? m.slack : 0.0);
        if (sum > width) return false;
        ++count;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

FittedText TextFitter::measure(const std::string& text, const Font& font, int width, int height) {
    FittedText fit;
    fit.font = font;
    fit.lineHeight = lineHeightOf(font.points);
    if (text.empty()) return fit;
    if (surelyWhole(text, font, width)) {
        fit.lines = {QString::fromStdString(text).trimmed().toStdString()};
        return fit;
    }
    const BoxFit b = fitInBox(QString::fromStdString(text), font.points, MinFontPoints, width, height,
                              Measure(*this, font.bold));
    fit.font.points = b.points;
    fit.lineHeight = lineHeightOf(b.points);
    for (const QString& line : b.lines) fit.lines.push_back(line.trimmed().toStdString());
    const int lines = static_cast<int>(fit.lines.size());
    if (lines > linesRoom(height, fit.lineHeight)) fit.overflow = lines * fit.lineHeight - height;
    return fit;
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

int TextFitter::overflow(const std::string& text, const Font& font, int width, int height) {
    if (text.empty() || surelyWhole(text, font, width)) return 0;
    return fit(text, font, width, height).overflow;
}

FittedText fitText(const std::string& text, const Font& font, int width, int height) {
    TextFitter fitter;
    return fitter.fit(text, font, width, height);
}

}  // namespace kesta::report
