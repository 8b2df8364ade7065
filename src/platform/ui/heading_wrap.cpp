#include "platform/ui/heading_wrap.h"

#include <QHash>
#include <QHeaderView>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace kesta::ui {

namespace {

constexpr int Unbreakable = INT_MAX / 4;

// The face a section's text is drawn in: bold where the header highlights the sections of the
// current cell.
QFont faceOf(const QHeaderView* header) {
    QFont f = header->font();
    if (header->highlightSections()) f.setBold(true);
    return f;
}

QStyleOptionHeader optionOf(const QHeaderView* header, const QFontMetrics& fm, const QString& text) {
    QStyleOptionHeader o;
    o.initFrom(header);
    o.orientation = header->orientation();
    o.textAlignment = header->defaultAlignment();
    o.fontMetrics = fm;
    o.text = text;
    return o;
}

}  // namespace

HeadingMeasure::HeadingMeasure(const QHeaderView* header) : header_(header), font_(faceOf(header)) {
    faceKey_ = faceOf(header).key() + QLatin1Char('/') + QString::number(font_.lineSpacing()) + QLatin1Char('/');
    // What a section leaves for its text, as the style lays a section out.
    QStyleOptionHeader o = optionOf(header, font_, QString());
    o.rect = QRect(0, 0, 1000, 1000);
    const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &o, header);
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, &o, header);
    across_ = std::max(1000 - label.width(), 2 * margin);
    // A sort indicator takes its mark and a margin beside the text.
    if (header->isSortIndicatorShown())
        sortRoom_ = header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, &o, header) + margin;
    const QStyleOptionHeader line = optionOf(header, font_, QStringLiteral("Ag"));
    const int height = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &line, QSize(), header).height();
    down_ = std::max(height - font_.height(), 1000 - label.height());
}

int HeadingMeasure::oneLineWidth(const QString& heading) const {
    const QStyleOptionHeader o = optionOf(header_, font_, heading);
    const int styled = header_->style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), header_).width();
    return std::max(styled, font_.size(0, heading).width() + across_) + sortRoom_;
}

int HeadingMeasure::textHeight(const QString& heading, int width) const {
    const QRect r = font_.boundingRect(QRect(0, 0, std::max(1, width), INT_MAX / 2), Qt::AlignCenter | Qt::TextWordWrap,
                                       heading);
    return r.width() > width ? Unbreakable : r.height();
}

int HeadingMeasure::narrowestWidth(const QString& heading, int lines) const {
    // The search measures the heading wrapped at a dozen widths; what it found for a face, a
    // number of lines and a heading stands while the program runs (a list or grid opened again
    // lays the same headings out).
    static QHash<QString, int> found;
    const QString key = faceKey_ + QString::number(lines) + QLatin1Char('/') + heading;
    int text = found.value(key, -1);
    if (text < 0) {
        const int most = lines * font_.lineSpacing();
        int low = 1;
        int high = font_.size(0, heading).width() + 1;
        while (low < high) {
            const int mid = low + (high - low) / 2;
            if (textHeight(heading, mid) <= most)
                high = mid;
            else
                low = mid + 1;
        }
        text = high;
        if (found.size() > 4096) found.clear();
        found.insert(key, text);
    }
    return std::min(text + across_ + sortRoom_, oneLineWidth(heading));
}

int HeadingMeasure::sectionHeight(const QString& heading, int width) const {
    return std::min(textHeight(heading, width - across_ - sortRoom_), Unbreakable) + down_;
}

int cellTextMargin(const QWidget* view) {
    return 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 2;
}

int HeadingMeasure::oneLineHeight() const { return textHeight(QStringLiteral("Ag"), INT_MAX / 4) + down_; }

}  // namespace kesta::ui
