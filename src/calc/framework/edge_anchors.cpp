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
#include <cstring>

namespace kesta::calc {

EdgeAnchors::EdgeAnchors(QWidget* root, QSize designSize) : QObject(root), root_(root), design_(designSize) {
    root_->installEventFilter(this);
}

bool EdgeAnchors::isGrowable(const QWidget* w) const {
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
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

// Whether other reaches further right than w, beside it (their rows overlap).
bool liesRightOf(const QRect& other, const QRect& w) {
    return other.top() <= w.bottom() && other.bottom() >= w.top() && other.x() > w.x() &&
           other.x() + other.width() > w.x() + w.width();
}
// Whether other reaches further down than w, under it (their columns overlap).
bool liesBelow(const QRect& other, const QRect& w) {
    return other.left() <= w.right() && other.right() >= w.left() && other.y() > w.y() &&
           other.y() + other.height() > w.y() + w.height();
}

QRect grown(const QRect& base, bool right, bool bottom, QSize extra) {
    return QRect(base.topLeft(), base.size() + QSize(right ? extra.width() : 0, bottom ? extra.height() : 0));
}

}  // namespace

// Every child that takes part, each with the way it would grow if its container grew: the way
// its kind (or, for a container, what it holds) allows and nothing of the container lies beyond.
std::vector<EdgeAnchors::Part> EdgeAnchors::parts(QWidget* parent) {
    std::vector<Part> out;
    for (QObject* o : parent->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || !takesPart(parent, c)) continue;
        Part p;
        p.w = c;
        p.grows = isGrowable(c);
        p.holds = !p.grows && isContainer(c);
        p.base = p.grows || p.holds ? baseOf(c) : c->geometry();
        out.push_back(p);
    }
    for (Part& p : out) {
        if (!p.grows && !p.holds) continue;
        const Reach inner = p.grows ? Reach{true, true} : reach(p.w);
        p.way = inner;
        for (const Part& q : out) {
            if (q.w == p.w) continue;
            if (liesRightOf(q.base, p.base)) p.way.right = false;
            if (liesBelow(q.base, p.base)) p.way.bottom = false;
        }
    }
    return out;
}

EdgeAnchors::Reach EdgeAnchors::reach(QWidget* parent) {
    Reach r;
    for (const Part& p : parts(parent)) {
        r.right = r.right || p.way.right;
        r.bottom = r.bottom || p.way.bottom;
    }
    return r;
}

void EdgeAnchors::layOut(QWidget* parent, QSize extra) {
    std::vector<Part> kids = parts(parent);
    // Growths that would make two controls meet that did not meet at the design are given up,
    // the width first: a control beyond the corner of a widget that grows both ways, or two
    // widgets growing into each other.
    for (bool changed = true; changed;) {
        changed = false;
        for (Part& p : kids) {
            if (!p.way.right && !p.way.bottom) continue;
            for (const Part& q : kids) {
                if (q.w == p.w || q.base.intersects(p.base)) continue;
                if (!grown(p.base, p.way.right, p.way.bottom, extra).intersects(grown(q.base, q.way.right, q.way.bottom, extra)))
                    continue;
                if (p.way.right) p.way.right = false;
                else p.way.bottom = false;
                changed = true;
                break;
            }
        }
    }
    for (const Part& p : kids) {
        if (!p.grows && !p.holds) continue;
        const QRect target = grown(p.base, p.way.right, p.way.bottom, extra);
        if (p.w->geometry() != target) p.w->setGeometry(target);
        entries_[p.w].applied = p.w->geometry();
        if (p.holds) layOut(p.w, target.size() - p.base.size());
    }
}

void EdgeAnchors::apply() {
    if (applying_) return;
    applying_ = true;
    scheduled_ = false;
    const QSize extra(std::max(0, root_->width() - design_.width()), std::max(0, root_->height() - design_.height()));
    layOut(root_, extra);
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
