#include "platform/ui/fitted_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

namespace kesta::ui {

namespace {
// Narrower than this a text is no longer read easily; it is cut there rather than squeezed more.
constexpr int NarrowestStretch = 70;
}  // namespace

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

QFont FittedLabel::shownFont() const {
    QFont f = font();
    const int room = contentsRect().width() - 2 * margin();
    const int needed = QFontMetrics(f).horizontalAdvance(text());
    if (text().isEmpty() || room <= 0 || needed <= room) return f;
    // The advance scales with the stretch only nearly (each glyph's advance is rounded), so the
    // first guess is checked and narrowed until it fits.
    for (int stretch = std::max(NarrowestStretch, 100 * room / needed); stretch >= NarrowestStretch; --stretch) {
        f.setStretch(stretch);
        if (QFontMetrics(f).horizontalAdvance(text()) <= room) return f;
    }
    return f;
}

void FittedLabel::paintEvent(QPaintEvent* event) {
    const QFont shown = shownFont();
    if (shown.stretch() == font().stretch()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    drawFrame(&p);
    p.setFont(shown);
    const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&p, r, QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(), text(),
                          foregroundRole());
}

}  // namespace kesta::ui
