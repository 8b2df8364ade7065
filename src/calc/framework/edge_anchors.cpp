#include "calc/framework/edge_anchors.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "calc/framework/calc_window.h"

namespace kesta::calc {

EdgeAnchors::EdgeAnchors(QWidget* root, QSize designSize) : QObject(root), root_(root), design_(designSize) {
    root_->installEventFilter(this);
}

void EdgeAnchors::addGrowable(QWidget* w) {
    if (!w) return;
    growable_.insert(w);
    connect(w, &QObject::destroyed, this, [this, w] { growable_.remove(w); });
}

bool EdgeAnchors::isGrowable(const QWidget* w) const {
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || growable_.contains(w);
}

// A page, frame or group box whose children stand where the window put them: the program's own
// classes count by the Qt class they are made from (a sketch made from a QWidget holds labels
// only, so it never grows); Qt's composite widgets and laid-out widgets are left alone.
bool EdgeAnchors::isContainer(const QWidget* w) {
    if (w->layout()) return false;
    const QMetaObject* m = w->metaObject();
    while (m && std::strncmp(m->className(), "Q", 1) != 0) m = m->superClass();
    if (!m) return false;
    const char* name = m->className();
    return !std::strcmp(name, "QWidget") || !std::strcmp(name, "QFrame") || !std::strcmp(name, "QGroupBox");
}

bool EdgeAnchors::takesPart(const QWidget* parent, const QWidget* child) const {
    if (child->isWindow()) return false;
    return !parent->layout() || parent->layout()->indexOf(const_cast<QWidget*>(child)) < 0;
}

QRect EdgeAnchors::baseOf(QWidget* w) {
    const QRect now = w->geometry();
    auto it = entries_.find(w);
    if (it == entries_.end()) {
        entries_.insert(w, Entry{now, now});
        w->installEventFilter(this);
        connect(w, &QObject::destroyed, this, [this, w] { entries_.remove(w); });
        return now;
    }
    Entry& e = *it;
    if (now != e.applied) {
        // The window's code placed it again: what it changed is the new design.
        if (now.x() != e.applied.x()) e.base.moveLeft(now.x());
        if (now.y() != e.applied.y()) e.base.moveTop(now.y());
        if (now.width() != e.applied.width()) e.base.setWidth(now.width());
        if (now.height() != e.applied.height()) e.base.setHeight(now.height());
        e.applied = now;
    }
    return e.base;
}

namespace {

bool nearEdge(int edge, int end) { return std::abs(edge - end) <= px(EdgeAnchors::EdgeMarginTwips); }

}  // namespace

EdgeAnchors::Reach EdgeAnchors::reach(QWidget* parent, QSize design) {
    Reach r;
    for (QObject* o : parent->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || !takesPart(parent, c)) continue;
        const bool grows = isGrowable(c);
        if (!grows && !isContainer(c)) continue;
        const QRect b = baseOf(c);
        const bool atRight = nearEdge(design.width(), b.x() + b.width());
        const bool atBottom = nearEdge(design.height(), b.y() + b.height());
        const Reach inner = grows ? Reach{true, true} : reach(c, b.size());
        r.right = r.right || (atRight && inner.right);
        r.bottom = r.bottom || (atBottom && inner.bottom);
    }
    return r;
}

void EdgeAnchors::layOut(QWidget* parent, QSize design, QSize extra) {
    for (QObject* o : parent->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || !takesPart(parent, c)) continue;
        const bool grows = isGrowable(c);
        const bool holds = !grows && isContainer(c);
        if (!grows && !holds) continue;
        const QRect b = baseOf(c);
        const bool atRight = nearEdge(design.width(), b.x() + b.width());
        const bool atBottom = nearEdge(design.height(), b.y() + b.height());
        const Reach inner = grows ? Reach{true, true} : reach(c, b.size());
        const QSize grow(atRight && inner.right ? extra.width() : 0, atBottom && inner.bottom ? extra.height() : 0);
        const QRect target(b.topLeft(), b.size() + grow);
        if (c->geometry() != target) c->setGeometry(target);
        entries_[c].applied = c->geometry();
        if (holds) layOut(c, b.size(), grow);
    }
}

void EdgeAnchors::apply() {
    if (applying_) return;
    applying_ = true;
    scheduled_ = false;
    const QSize extra(std::max(0, root_->width() - design_.width()), std::max(0, root_->height() - design_.height()));
    layOut(root_, design_, extra);
    applying_ = false;
}

void EdgeAnchors::scheduleApply() {
    if (scheduled_) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        if (scheduled_) apply();
    });
}

bool EdgeAnchors::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize:
        if (watched == root_) {
            apply();
            break;
        }
        [[fallthrough]];
    case QEvent::Move:
        if (!applying_ && watched != root_) {
            auto* w = static_cast<QWidget*>(watched);
            const auto it = entries_.constFind(w);
            if (it != entries_.constEnd() && w->geometry() != it->applied) scheduleApply();
        }
        break;
    case QEvent::ChildAdded:
        if (static_cast<QChildEvent*>(event)->child()->isWidgetType()) scheduleApply();
        break;
    default:
        break;
    }
    return false;
}

}  // namespace kesta::calc
