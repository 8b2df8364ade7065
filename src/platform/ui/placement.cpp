#include "platform/ui/placement.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace kesta::ui {

std::function<QSize()> screenSizeProvider;

QSize screenSize() {
    if (screenSizeProvider) return screenSizeProvider();
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().size();
    return QSize(1024, 768);
}

QRect availableArea(const QWidget* window) {
    if (screenSizeProvider) return QRect(QPoint(0, 0), screenSizeProvider());
    QScreen* s = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins frameMargins(const QWidget* window) {
    const auto framed = [](const QWidget* w) {
        return w->isVisible() && w->windowHandle() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
    };
    if (window && framed(window)) return window->windowHandle()->frameMargins();
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && framed(w)) return w->windowHandle()->frameMargins();
    return QMargins(4, 21, 4, 4);
}

QSize roomOnScreen(const QWidget* window) {
    const QRect area = availableArea(window);
    const QMargins frame = frameMargins(window);
    return QSize(std::max(1, area.width() - frame.left() - frame.right()),
                 std::max(1, area.height() - frame.top() - frame.bottom()));
}

void keepOnScreen(QWidget* window) {
    const QSize room = roomOnScreen(window);
    window->setMinimumSize(window->minimumSize().boundedTo(room));
    window->resize(window->size().boundedTo(room));
    const QRect area = availableArea(window);
    const QMargins frame = frameMargins(window);
    const int outerWidth = window->width() + frame.left() + frame.right();
    const int outerHeight = window->height() + frame.top() + frame.bottom();
    window->move(std::clamp(window->x(), area.left(), std::max(area.left(), area.left() + area.width() - outerWidth)),
                 std::clamp(window->y(), area.top(), std::max(area.top(), area.top() + area.height() - outerHeight)));
}

void centreOnScreen(QWidget* w) {
    if (QScreen* s = w->screen()) {
        const QRect area = s->geometry();
        w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
    }
}

// ---- the interface font ------------------------------------------------------------------------

void useDesignFontSize(QWidget* window) {
    // A font that states its size alone: every other property is resolved from the desktop's.
    QFont size;
    size.setPointSizeF(DesignPointSize);
    window->setFont(size);
}

// ---- a window larger than the screen -----------------------------------------------------------

namespace {
constexpr const char* ScrollName = "WindowScroll";
// The room left in view around a control scrolled into view.
constexpr int ViewMargin = 8;

// Fills the window with its scroll area, and makes the canvas as large as the viewport and never
// smaller than the design (its least size): a bar takes its room where the other way is too small.
void layOutScroll(const QWidget* window, QScrollArea* area, QWidget* canvas) {
    const QSize room = window->size();
    const QSize design = canvas->minimumSize();
    const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area);
    bool down = design.height() > room.height();
    const bool across = design.width() > room.width() - (down ? bar : 0);
    down = down || design.height() > room.height() - (across ? bar : 0);
    const QSize view(room.width() - (down ? bar : 0), room.height() - (across ? bar : 0));
    area->setGeometry(window->rect());
    canvas->resize(view.expandedTo(design));
}

}  // namespace

WindowScroll* WindowScroll::of(const QWidget* window) {
    return window ? window->findChild<WindowScroll*>(ScrollName, Qt::FindDirectChildrenOnly) : nullptr;
}

QWidget* WindowScroll::contentsOf(QWidget* window) {
    const WindowScroll* s = of(window);
    return s ? s->canvas() : window;
}

WindowScroll* WindowScroll::fit(QWidget* window, QSize design) {
    const QSize room = roomOnScreen(window);
    WindowScroll* scroll = of(window);
    if (!scroll && design.width() <= room.width() && design.height() <= room.height()) return nullptr;
    // Where one way is cut short, the other takes the room of the scroll bar that appears, as
    // far as the screen has it, so that no second bar is needed for the bar's sake.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
    QSize size = window->size();
    if (design.height() > room.height()) size.setWidth(std::max(size.width(), design.width() + bar));
    if (design.width() > room.width()) size.setHeight(std::max(size.height(), design.height() + bar));
    window->setMaximumSize(window->maximumSize().expandedTo(size));
    window->resize(size);
    keepOnScreen(window);
    return scroll ? scroll : new WindowScroll(window, design);
}

WindowScroll::WindowScroll(QWidget* window, QSize design) : QObject(window), window_(window) {
    setObjectName(ScrollName);
    QWidget* focus = window->focusWidget();
    // The tab order as the window's code left it: a widget given a new parent takes a place of
    // its own in the order, so the order is laid again afterwards.
    std::vector<QPointer<QWidget>> order;
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) order.emplace_back(w);
    area_ = new QScrollArea(window);
    area_->setObjectName("ScrolledContents");
    area_->setFrameShape(QFrame::NoFrame);
    area_->setFocusPolicy(Qt::NoFocus);
    area_->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    area_->horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    // (The canvas is sized here: a resizable widget of a scroll area keeps the width of the
    // viewport without its vertical bar, and needs the horizontal bar for it.)
    area_->setWidgetResizable(false);
    canvas_ = new QWidget;
    canvas_->setObjectName("ContentsCanvas");
    canvas_->setMinimumSize(design);
    // A window laid out by Qt's layouts hands its layout to the canvas, with the controls in it.
    if (QLayout* layout = window->layout()) canvas_->setLayout(layout);
    const QObjectList children = window->children();
    for (QObject* o : children)
        if (auto* c = qobject_cast<QWidget*>(o); c && c != area_) adopt(c);
    area_->setWidget(canvas_);
    QWidget* previous = nullptr;
    for (const QPointer<QWidget>& w : order) {
        if (!w || w->window() != window) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    layOutScroll(window_, area_, canvas_);
    area_->show();
    window->installEventFilter(this);
    if (focus && !focus->hasFocus() && window->isActiveWindow()) focus->setFocus(Qt::OtherFocusReason);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && canvas_->isAncestorOf(now)) bringIntoView(now);
    });
}

void WindowScroll::adopt(QWidget* child) {
    // A dialog or a drop-down of the window is a window of its own and stays where it is.
    if (child->isWindow() || child == area_ || child->parentWidget() != window_) return;
    const QRect at = child->geometry();
    const bool hidden = child->isHidden();
    child->setParent(canvas_);
    child->setGeometry(at);
    if (!hidden) child->show();
}

void WindowScroll::bringIntoView(QWidget* w) {
    // The whole control, not only its text cursor (which is all a scroll area's own
    // ensureWidgetVisible brings into view of a text box).
    if (!canvas_->isAncestorOf(w)) return;
    const QRect at(w->mapTo(canvas_, QPoint(0, 0)), w->size());
    const int halfWide = (at.width() + 1) / 2, halfHigh = (at.height() + 1) / 2;
    area_->ensureVisible(at.x() + at.width() / 2, at.y() + at.height() / 2, halfWide + ViewMargin, halfHigh + ViewMargin);
}

bool WindowScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::Resize) {
            layOutScroll(window_, area_, canvas_);
        } else if (event->type() == QEvent::ChildAdded) {
            // Taken once the child is made (it is still being made when it is added).
            QObject* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && child != area_) {
                QPointer<QWidget> w = static_cast<QWidget*>(child);
                QMetaObject::invokeMethod(
                    this, [this, w] {
                        if (w) adopt(w);
                    },
                    Qt::QueuedConnection);
            }
        }
    }
    return false;
}

}  // namespace kesta::ui
