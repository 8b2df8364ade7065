/*
 * Builds the start-up window in code, paints its emblem and brings the several ways of going on
 * together in one closing. The button, the timer and the event filter call unloadOnce(), which
 * asks the window to close; the close box in the title reaches closeEvent() directly. There
 * unloaded_ is set, the timer stopped and closed() emitted, so a second request finds the flag and
 * does nothing more. Program in startup.cpp answers the signal by creating and showing the main
 * window.
 */
#include "shell/splash_window.h"
#include "platform/ui/placement.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace kesta {

namespace {

// Counted from the end of the constructor, where the timer starts, not from the first showing.
constexpr int SplashTimeoutMs = 10000;

// The emblem: a lattice tower carrying two circuits, drawn rather than loaded.
QPixmap drawEmblem(const QSize& size, qreal ratio) {
    // The pixmap holds size · ratio device pixels, and the ratio set on it lets the painter go on
    // working in units of size: 150 x 190 at ratio 2 gives 300 x 380 pixels, drawn with
    // coordinates up to 150 and 190.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents; the fill also leaves the corners outside the rounded
    // sky clear, so the frame's colour shows there.
    pixmap.fill(Qt::transparent);

    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();

    // Sky.
    QLinearGradient sky(0, 0, 0, h);
    sky.setColorAt(0.0, QColor(0xd9, 0xe8, 0xf7));
    sky.setColorAt(1.0, QColor(0xf7, 0xfa, 0xfd));
    p.setPen(QPen(QColor(0xb6, 0xc8, 0xdc), 1));
    p.setBrush(sky);
    // The half-unit inset keeps the 1-wide border, which is centred on its path, wholly inside the
    // pixmap.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 8, 8);

    // Ground.
    p.setPen(QPen(QColor(0x8a, 0x9a, 0x7a), 1.5));
    p.drawLine(QPointF(10, h - 14), QPointF(w - 10, h - 14));

    // All measures follow from the size, with y growing downwards. For 150 x 190: cx 75, base 176,
    // waist 87.4, top 22.8, and the half widths there 33, 10.5 and 5.25.
    const qreal cx = w / 2;
    const qreal base = h - 14;
    const qreal waist = h * 0.46;
    const qreal top = h * 0.12;
    const qreal baseHalf = w * 0.22;
    const qreal waistHalf = w * 0.07;
    const qreal topHalf = w * 0.035;

    const QColor steel(0x2b, 0x4f, 0x7e);
    // Without this the sky gradient would still be the brush, and drawPath would fill the tower's
    // outline with it.
    p.setBrush(Qt::NoBrush);

    // Legs and body.
    p.setPen(QPen(steel, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath outline;
    outline.moveTo(cx - baseHalf, base);
    outline.lineTo(cx - waistHalf, waist);
    outline.lineTo(cx - topHalf, top);
    outline.lineTo(cx, top - h * 0.05);
    outline.lineTo(cx + topHalf, top);
    outline.lineTo(cx + waistHalf, waist);
    outline.lineTo(cx + baseHalf, base);
    p.drawPath(outline);

    // Lattice bracing: crossed diagonals between the panel levels.
    p.setPen(QPen(steel, 1.1));
    // Half the width of the body at height y, linear between base and waist and again between
    // waist and top. Both branches give waistHalf at the waist, so bracing and legs meet there. In
    // the 150 x 190 emblem, y = 142.332 gives 10.5 + 22.5 · 0.62 = 24.45.
    auto halfAt = [&](qreal y) {
        if (y >= waist) return waistHalf + (baseHalf - waistHalf) * (y - waist) / (base - waist);
        return topHalf + (waistHalf - topHalf) * (y - top) / (waist - top);
    };
    // Must run from the ground up, as neighbours are taken in pairs: 176, 142.3, 114.0, 87.4, 55.1
    // and 22.8 for a height of 190.
    const qreal levels[] = {base, base - (base - waist) * 0.38, base - (base - waist) * 0.70, waist,
                            waist - (waist - top) * 0.5, top};
    // Six levels make five panels. Each panel gets its two diagonals and a bar at its upper edge,
    // so the ground level has no bar.
    for (std::size_t i = 0; i + 1 < std::size(levels); ++i) {
        const qreal y0 = levels[i];
        const qreal y1 = levels[i + 1];
        const qreal a = halfAt(y0);
        const qreal b = halfAt(y1);
        p.drawLine(QPointF(cx - a, y0), QPointF(cx + b, y1));
        p.drawLine(QPointF(cx + a, y0), QPointF(cx - b, y1));
        p.drawLine(QPointF(cx - b, y1), QPointF(cx + b, y1));
    }

    // Cross-arms, insulator strings and the conductors they carry.
    const qreal armY[] = {top + (waist - top) * 0.25, top + (waist - top) * 0.72};
    const qreal armHalf[] = {w * 0.36, w * 0.30};
    for (int k = 0; k < 2; ++k) {
        const qreal y = armY[k];
        const qreal half = armHalf[k];
        // The struts below the arm start at its tips and end 7 lower, at the half width the body
        // has at the arm itself.
        const qreal body = halfAt(y);
        p.setPen(QPen(steel, 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx - half, y), QPointF(cx + half, y));
        p.setPen(QPen(steel, 1.0));
        p.drawLine(QPointF(cx - half, y), QPointF(cx - body, y + 7));
        p.drawLine(QPointF(cx + half, y), QPointF(cx + body, y + 7));

        for (int side : {-1, 1}) {
            // The string hangs 3 in from the tip of the arm: with half = 54 on the upper arm, x is
            // 24 on the left and 126 on the right.
            const qreal x = cx + side * (half - 3);
            const qreal drop = 11;
            p.setPen(QPen(QColor(0x6b, 0x4a, 0x2a), 1.0));
            p.drawLine(QPointF(x, y), QPointF(x, y + drop));
            p.setBrush(QColor(0xa0, 0x6a, 0x3a));
            for (int d = 0; d < 3; ++d) p.drawEllipse(QPointF(x, y + 3 + d * 3), 2.4, 1.1);
            // Cleared again because the open wire paths below would otherwise be filled with the
            // colour of the discs.
            p.setBrush(Qt::NoBrush);

            // Conductor: sagging away from the clamp on both sides.
            p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1.1));
            const QPointF clamp(x, y + drop);
            const qreal edge = side < 0 ? 2 : w - 2;
            QPainterPath wire;
            wire.moveTo(edge, clamp.y() - 6);
            // The control point lies midway and 10 below the clamp, which pulls the curve under
            // both of its ends and gives the sag.
            wire.quadTo(QPointF((edge + clamp.x()) / 2, clamp.y() + 10), clamp);
            p.drawPath(wire);
        }
    }

    // Earth wire from the peak.
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 0.9));
    const QPointF peak(cx, top - h * 0.05);
    QPainterPath earth;
    earth.moveTo(2, peak.y() - 2);
    // Two curves joined at the peak, each with its control point 8 below it, so the wire sags on
    // both sides of the tower.
    earth.quadTo(QPointF(cx / 2, peak.y() + 8), peak);
    earth.quadTo(QPointF(cx + cx / 2, peak.y() + 8), QPointF(w - 2, peak.y() - 2));
    p.drawPath(earth);

    return pixmap;
}

}  // namespace

// A fixed window of the dialog kind with its title and close box only: window managers offer
// no minimise or maximise button on it.
SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Once closed, the window is deleted by Qt, so nobody may keep a plain pointer to it; Program
    // holds it in a QPointer, which then turns null.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("KESTA"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);

    fraMainFrame_ = new QFrame(this);
    fraMainFrame_->setObjectName(QStringLiteral("fraMainFrame"));
    fraMainFrame_->setFrameShape(QFrame::StyledPanel);
    fraMainFrame_->setFrameShadow(QFrame::Sunken);
    // A child widget does not paint its background by itself; without this the Window colour set
    // below would not show.
    fraMainFrame_->setAutoFillBackground(true);
    {
        QPalette pal = fraMainFrame_->palette();
        pal.setColor(QPalette::Window, QColor(0xfd, 0xfe, 0xff));
        fraMainFrame_->setPalette(pal);
    }
    outer->addWidget(fraMainFrame_);

    auto* frameLayout = new QHBoxLayout(fraMainFrame_);
    frameLayout->setContentsMargins(18, 18, 18, 14);
    frameLayout->setSpacing(20);

    imgLogo_ = new QLabel(fraMainFrame_);
    imgLogo_->setObjectName(QStringLiteral("imgLogo"));
    const QSize emblemSize(150, 190);
    // At least two device pixels per unit, so the emblem keeps its detail on an ordinary screen; a
    // screen with a higher ratio gets its own.
    const qreal ratio = std::max<qreal>(2.0, qApp ? qApp->devicePixelRatio() : 1.0);
    imgLogo_->setPixmap(drawEmblem(emblemSize, ratio));
    imgLogo_->setFixedSize(emblemSize);
    frameLayout->addWidget(imgLogo_, 0, Qt::AlignTop);

    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    frameLayout->addLayout(right, 1);

    auto* lblTitle = new QLabel(QStringLiteral("KESTA"), fraMainFrame_);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    {
        QFont f = lblTitle->font();
        f.setPointSize(34);
        f.setBold(true);
        f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
        lblTitle->setFont(f);
        QPalette pal = lblTitle->palette();
        pal.setColor(QPalette::WindowText, QColor(0x1f, 0x3d, 0x66));
        lblTitle->setPalette(pal);
    }
    right->addSpacing(10);
    right->addWidget(lblTitle);

    auto* lblSubtitle = new QLabel(QStringLiteral("架空电力线路施工计算"), fraMainFrame_);
    lblSubtitle->setObjectName(QStringLiteral("lblSubtitle"));
    {
        QFont f = lblSubtitle->font();
        f.setPointSize(13);
        lblSubtitle->setFont(f);
        QPalette pal = lblSubtitle->palette();
        pal.setColor(QPalette::WindowText, QColor(0x3a, 0x4a, 0x5c));
        lblSubtitle->setPalette(pal);
    }
    right->addWidget(lblSubtitle);

    auto* rule = new QFrame(fraMainFrame_);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    right->addSpacing(8);
    right->addWidget(rule);
    right->addSpacing(4);

    lblVersion_ = new QLabel(QStringLiteral("版本 2.0 (2009年9月修订版)"), fraMainFrame_);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    lblVersion_->setTextFormat(Qt::PlainText);
    right->addWidget(lblVersion_);
    right->addStretch(1);

    cmdContinue_ = new QPushButton(QStringLiteral("继续 >>"), fraMainFrame_);
    cmdContinue_->setObjectName(QStringLiteral("Command_继续"));
    cmdContinue_->setMinimumWidth(96);
    cmdContinue_->setDefault(true);
    right->addWidget(cmdContinue_, 0, Qt::AlignRight | Qt::AlignBottom);
    connect(cmdContinue_, &QPushButton::clicked, this, [this] { unloadOnce(); });

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(SplashTimeoutMs);
    connect(timer1_, &QTimer::timeout, this, [this] { unloadOnce(); });

    // The window sees every key first, whichever of its controls has the focus.
    installEventFilter(this);
    // Has to come after the last child is created: a widget added later would not be in this list,
    // and its keys would not pass through eventFilter().
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    setFixedSize(540, 270);
    cmdContinue_->setFocus();
    timer1_->start();
}

SplashWindow::~SplashWindow() = default;

// Centres the window at its first showing only; if it is hidden and shown again it stays where the
// user left it.
void SplashWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (placed_) return;
    placed_ = true;
    ui::centreOnScreen(this);
}

// Sees the events of the window and its child widgets before they do. Returning true ends an event
// here, false lets it go on to its widget.
bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        unloadOnce();
        // The key is consumed, so Space or Enter does not also press the button that has the
        // focus.
        return true;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton) break;
        // A release on the button is not matched and goes on to it, where it becomes a click. The
        // text labels are not listed either, but they ignore the mouse, and Qt then offers the
        // event to their parent, the frame.
        if (watched == fraMainFrame_ || watched == imgLogo_ || watched == this) {
            auto* w = static_cast<QWidget*>(watched);
            // Pressing, dragging off the widget and letting go there does not count as a click.
            if (w->rect().contains(me->position().toPoint())) {
                unloadOnce();
                return true;
            }
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::unloadOnce() {
    // Covers a request that arrives between the closing and the deferred deletion of the window.
    if (unloaded_) return;
    close();
}

void SplashWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (unloaded_) return;
    // Set before the signal goes out, so a slot that closes the window again cannot cause a second
    // closed().
    unloaded_ = true;
    timer1_->stop();
    emit closed();
}

}  // namespace kesta
