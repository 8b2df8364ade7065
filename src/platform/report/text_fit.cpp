#include "platform/report/text_fit.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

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

bool fitsWidth(const std::vector<std::string>& lines, const QFontMetricsF& metrics, double width) {
    return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) {
        return metrics.horizontalAdvance(QString::fromStdString(l)) <= width;
    });
}

}  // namespace

QFont reportFont(const Font& font) {
    QFont f(print::printFontFamily());
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * TwipsPerPoint))));
    f.setBold(font.bold);
    return f;
}

int lineHeightOf(double points) { return static_cast<int>(std::lround(points * TwipsPerPoint * 4.0 / 3.0)); }

FittedText fitText(const std::string& text, const Font& font, int width, int height) {
    FittedText fit;
    fit.font = font;
    fit.lineHeight = lineHeightOf(font.points);
    if (text.empty()) return fit;
    const QString q = QString::fromStdString(text);
    for (double points = font.points;; points = std::max(MinFontPoints, points - 0.5)) {
        fit.font.points = points;
        fit.lineHeight = lineHeightOf(points);
        const QFont f = reportFont(fit.font);
        const QFontMetricsF metrics(f);
        if (metrics.horizontalAdvance(q) <= width)
            fit.lines = {QString(q).trimmed().toStdString()};
        else
            fit.lines = wrap(q, f, width);
        const std::size_t room = std::max<std::size_t>(1, static_cast<std::size_t>(height / fit.lineHeight));
        if (fit.lines.size() <= room && fitsWidth(fit.lines, metrics, width)) return fit;
        if (points <= MinFontPoints) {
            fit.lines.resize(std::min(fit.lines.size(), room));
            return fit;
        }
    }
}

}  // namespace kesta::report
