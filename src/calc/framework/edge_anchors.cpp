#include "calc/framework/edge_anchors.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/ui/flex_grid.h"

namespace kesta::calc {

namespace {

// A child of a container along one axis: [start, end) along it, [crossStart, crossEnd) across.
struct Extent {
    int start = 0, end = 0;
    int crossStart = 0, crossEnd = 0;
};

enum class Role {
    Keeps,       // moves, keeps its length
    Grows,       // takes its share of the room
    Stretches,   // a line: its far end follows the growing controls that end within it
    KeepsToEnd,  // keeps to the far edge of the container
};

// How far a line may end short of the edge of a growing control and still follow it, in pixels.
constexpr int LineSlack = 10;
// The count of a chain that runs through the bottom bar: nothing beyond the bar takes a share.
constexpr long long Unbounded = 1LL << 40;

// Whether a comes before b along an axis (see AxisLayout).
bool before(const Extent& a, const Extent& b) {
    return a.end <= b.start && a.start < b.start && a.crossStart < b.crossEnd && b.crossStart < a.crossEnd;
}

// The shifts and gains of a container's children along one axis (see the header's rule). The
// children of one group (a caption and the control it names) start together. A child comes
// before another when it ends at or before the other's start (and starts before it) and their
// cross extents overlap; a line comes after the growing controls whose far edges fall within
// its length. Every chain of these relations runs towards larger starts, so they form no loop;
// the guards below only keep degenerate geometry (controls narrower than the slacks) from
// recursing.
class AxisLayout {
public:
    AxisLayout(std::vector<Extent> extents, std::vector<Role> roles, const std::vector<int>& group, int extra)
        : e_(std::move(extents)), r_(std::move(roles)), group_(group), extra_(extra) {
        const std::size_t n = e_.size();
        const std::size_t groups = group_.empty() ? 0 : static_cast<std::size_t>(*std::max_element(group_.begin(), group_.end())) + 1;
        members_.assign(groups, {});
        for (std::size_t i = 0; i < n; ++i) members_[group_[i]].push_back(i);
        pushIn_.assign(groups, {});
        pushOut_.assign(n, {});
        followed_.assign(n, {});
        followers_.assign(n, {});
        for (std::size_t b = 0; b < n; ++b)
            for (std::size_t a = 0; a < n; ++a) {
                if (a == b) continue;
                if (group_[a] != group_[b] && before(e_[a], e_[b])) {
                    pushIn_[group_[b]].push_back(a);
                    pushOut_[a].push_back(static_cast<std::size_t>(group_[b]));
                }
                if (r_[b] == Role::Stretches && r_[a] == Role::Grows && e_[a].end > e_[b].start &&
                    e_[a].end <= e_[b].end + LineSlack) {
                    followed_[b].push_back(a);
                    followers_[a].push_back(b);
                }
            }
        toEnd_.assign(groups, false);
        for (std::size_t i = 0; i < n; ++i)
            if (r_[i] == Role::KeepsToEnd) toEnd_[group_[i]] = true;
        beforeStart_.assign(groups, -1);
        startShift_.assign(groups, -1);
        afterStart_.assign(groups, -1);
        beforeEnd_.assign(n, -1);
        afterEnd_.assign(n, -1);
        endShift_.assign(n, -1);
        for (std::size_t k = 0; k < 6; ++k) busy_[k].assign(k == 0 || k == 2 || k == 4 ? groups : n, false);
    }

    // How far the start moves.
    int shift(std::size_t i) { return startOf(groupOf(i)); }
    // How much longer it gets.
    int gain(std::size_t i) { return endOf(i) - shift(i); }

private:
    // One value worked out once: cache[i] from compute(), and `looping` where the work comes back
    // to itself (degenerate geometry only).
    template <class T, class F>
    static T once(std::vector<T>& cache, std::vector<bool>& busy, std::size_t i, T looping, F compute) {
        if (cache[i] >= 0) return cache[i];
        if (busy[i]) return looping;
        busy[i] = true;
        const T value = compute();
        busy[i] = false;
        return cache[i] = value;
    }
    std::size_t groupOf(std::size_t i) const { return static_cast<std::size_t>(group_[i]); }
    // What i counts on a chain.
    long long weight(std::size_t i) const { return r_[i] == Role::Grows ? 1 : 0; }

    // The most growing controls on a chain that ends at group g's start.
    long long chainBeforeStart(std::size_t g) {
        return once(beforeStart_, busy_[0], g, 0LL, [&] {
            long long most = toEnd_[g] ? Unbounded : 0;
            for (std::size_t a : pushIn_[g]) most = std::max(most, chainBeforeEnd(a));
            return most;
        });
    }
    // The same for a chain that ends at i's far end.
    long long chainBeforeEnd(std::size_t i) {
        return once(beforeEnd_, busy_[1], i, 0LL, [&] {
            long long most = chainBeforeStart(groupOf(i)) + weight(i);
            for (std::size_t g : followed_[i]) most = std::max(most, chainBeforeEnd(g));
            return most;
        });
    }
    // The same for a chain that starts at group g's start, and one that starts at i's far end.
    long long chainAfterStart(std::size_t g) {
        return once(afterStart_, busy_[2], g, 0LL, [&] {
            long long most = 0;
            for (std::size_t m : members_[g]) most = std::max(most, weight(m) + chainAfterEnd(m));
            return most;
        });
    }
    long long chainAfterEnd(std::size_t i) {
        return once(afterEnd_, busy_[3], i, 0LL, [&] {
            long long most = 0;
            for (std::size_t g : pushOut_[i]) most = std::max(most, chainAfterStart(g));
            for (std::size_t l : followers_[i]) most = std::max(most, chainAfterEnd(l));
            return most;
        });
    }
    // i's share of the room: the room over the most growing controls on a chain through it.
    int share(std::size_t i) {
        const long long chain = chainBeforeStart(groupOf(i)) + 1 + chainAfterEnd(i);
        return chain >= Unbounded ? 0 : static_cast<int>(extra_ / chain);
    }
    int startOf(std::size_t g) {
        return once(startShift_, busy_[4], g, 0, [&] {
            int most = toEnd_[g] ? static_cast<int>(extra_) : 0;
            for (std::size_t a : pushIn_[g]) most = std::max(most, endOf(a));
            return most;
        });
    }
    int endOf(std::size_t i) {
        return once(endShift_, busy_[5], i, shift(i), [&] {
            int at = shift(i) + (r_[i] == Role::Grows ? share(i) : 0);
            for (std::size_t g : followed_[i]) at = std::max(at, endOf(g));
            return at;
        });
    }

    std::vector<Extent> e_;
    std::vector<Role> r_;
    std::vector<int> group_;
    long long extra_;
    std::vector<std::vector<std::size_t>> members_, pushIn_, pushOut_, followed_, followers_;
    std::vector<bool> toEnd_;
    std::vector<long long> beforeStart_, afterStart_, beforeEnd_, afterEnd_;
    std::vector<int> startShift_, endShift_;
    std::vector<bool> busy_[6];  // what is being worked out, for each of the six values
};

// Which children start together along an axis, each as its group's number. Along the width:
// what hangs just below a list, grid, page or frame within its columns (a frame of its results,
// a button under it), and a caption just above a control that names nothing beside it (a list's
// heading). Down the height: what stands just right of a control within its rows (a unit after
// its box, the next box of a row), and a caption just left of a control (a box's caption).
// "Just" is up to 10 pixels away. Along the width the skeleton's identifier row and command panel
// start together too. Two children one of which comes before the other along the axis never
// start together, nor do their groups.
std::vector<int> attachedGroups(const std::vector<QWidget*>& kids, const std::vector<Extent>& e, const std::vector<bool>& blocks,
                                const std::vector<int>& column, bool across) {
    const std::size_t n = kids.size();
    std::vector<bool> label(n);
    for (std::size_t i = 0; i < n; ++i) label[i] = qobject_cast<const QLabel*>(kids[i]);
    // b follows a just across the axis (below it along the width, right of it down the height).
    const auto follows = [&](std::size_t a, std::size_t b) {
        const int gap = e[b].crossStart - e[a].crossEnd;
        return a != b && gap >= -2 && gap <= 10;
    };
    const auto shares = [&](std::size_t a, std::size_t b) {
        const int shared = std::min(e[a].end, e[b].end) - std::max(e[a].start, e[b].start);
        return 2 * shared >= std::min(e[a].end - e[a].start, e[b].end - e[b].start);
    };
    const auto within = [&](std::size_t a, std::size_t b) { return e[b].start >= e[a].start - 4 && e[b].end <= e[a].end + 4; };
    // A caption names a control just right of it that shares half its rows (along the width,
    // where the extents run across the rows).
    const auto namesBeside = [&](std::size_t l) {
        for (std::size_t k = 0; k < n; ++k) {
            if (k == l || label[k]) continue;
            const int gap = e[k].start - e[l].end;
            const int shared = std::min(e[l].crossEnd, e[k].crossEnd) - std::max(e[l].crossStart, e[k].crossStart);
            if (gap >= -2 && gap <= 10 && 2 * shared >= std::min(e[l].crossEnd - e[l].crossStart, e[k].crossEnd - e[k].crossStart))
                return true;
        }
        return false;
    };

    std::vector<std::size_t> parent(n);
    std::vector<std::vector<std::size_t>> members(n);
    for (std::size_t i = 0; i < n; ++i) {
        parent[i] = i;
        members[i] = {i};
    }
    const auto root = [&](std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    };
    const auto join = [&](std::size_t a, std::size_t b) {
        a = root(a);
        b = root(b);
        if (a == b) return;
        for (std::size_t x : members[a])
            for (std::size_t y : members[b])
                if (before(e[x], e[y]) || before(e[y], e[x])) return;
        parent[b] = a;
        members[a].insert(members[a].end(), members[b].begin(), members[b].end());
        members[b].clear();
    };
    for (std::size_t a = 0; a < n; ++a) {
        const bool heading = across && label[a] && !namesBeside(a);
        for (std::size_t b = 0; b < n; ++b) {
            if (!follows(a, b)) continue;
            const bool hangs = across ? blocks[a] && !label[b] && within(a, b) : !label[a] && within(a, b);
            const bool names = label[a] && !label[b] && shares(a, b) && (!across || heading);
            if (hangs || names) join(a, b);
        }
    }
    // The identifier row and the command panel below it, its caption first.
    if (across) {
        std::vector<std::size_t> order;
        for (int rank = 0; rank < 3; ++rank)
            for (std::size_t i = 0; i < n; ++i)
                if (column[i] == rank) order.push_back(i);
        for (std::size_t k = 1; k < order.size(); ++k) join(order[0], order[k]);
    }
    std::vector<int> group(n, -1), number(n, -1);
    int next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = root(i);
        if (number[r] < 0) number[r] = next++;
        group[i] = number[r];
    }
    return group;
}

}  // namespace

EdgeAnchors::EdgeAnchors(QWidget* root, QSize designSize) : QObject(root), root_(root), design_(designSize) {
    root_->installEventFilter(this);
}

bool EdgeAnchors::isGrowable(const QWidget* w) {
    return qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w);
}

void EdgeAnchors::setBottomBar(const QList<QWidget*>& frames) {
    bar_.clear();
    for (QWidget* f : frames) bar_.push_back(f);
}

void EdgeAnchors::setCommandColumn(const QList<QWidget*>& column) {
    column_.clear();
    for (QWidget* c : column) column_.push_back(c);
}

// A page, frame or group box whose children stand where the window put them: the program's own
// classes count by the Qt class they are made from; Qt's composite widgets and laid-out widgets
// are left alone.
bool EdgeAnchors::isContainer(const QWidget* w) {
    if (w->layout()) return false;
    const QMetaObject* m = w->metaObject();
    while (m && std::strncmp(m->className(), "Q", 1) != 0) m = m->superClass();
    if (!m) return false;
    const char* name = m->className();
    return !std::strcmp(name, "QWidget") || !std::strcmp(name, "QFrame") || !std::strcmp(name, "QGroupBox");
}

// A grid's cell editor: the grid lays it over the cell being edited.
bool EdgeAnchors::isFloating(const QWidget* w) { return qobject_cast<const ui::GridCellEditor*>(w); }

bool EdgeAnchors::takesPart(const QWidget* parent, const QWidget* child) const {
    if (child->isWindow() || isFloating(child)) return false;
    return !parent->layout() || parent->layout()->indexOf(const_cast<QWidget*>(child)) < 0;
}

// A grid that shows all of its rows as the window fitted it to them: they fill its height (with
// room for its horizontal scroll bar, when it may have one) within a quarter of a row, or it has
// no vertical scroll bar and they all fit in it.
bool EdgeAnchors::fittedToRows(const QWidget* w, int height) {
    const auto* grid = qobject_cast<const QTableView*>(w);
    if (!grid || !grid->model() || grid->model()->rowCount() == 0) return false;
    int content = 2 * grid->frameWidth() + grid->verticalHeader()->length();
    if (!grid->horizontalHeader()->isHidden()) content += grid->horizontalHeader()->sizeHint().height();
    const int slack = std::max(grid->verticalHeader()->sectionSize(grid->model()->rowCount() - 1), 4) / 4;
    if (grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && content <= height + slack) return true;
    const int bar = grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    return std::abs(content - height) <= slack || (bar > 0 && std::abs(content + bar - height) <= slack);
}

bool EdgeAnchors::growsDown(QWidget* w) {
    const QRect base = baseOf(w);
    Entry& e = entries_[w];
    if (atDesign_) e.fitted = fittedToRows(w, base.height());
    return !e.fitted;
}

EdgeAnchors::Reach EdgeAnchors::reach(const QWidget* container) {
    Reach r;
    for (const QObject* o : container->children()) {
        const auto* c = qobject_cast<const QWidget*>(o);
        if (!c || !takesPart(container, c)) continue;
        Reach inner;
        if (isGrowable(c)) {
            inner.across = true;
            inner.down = growsDown(const_cast<QWidget*>(c));
        } else if (isContainer(c)) {
            inner = reach(c);
        }
        r.across = r.across || inner.across;
        r.down = r.down || inner.down;
    }
    return r;
}

QRect EdgeAnchors::baseOf(QWidget* w) {
    const QRect now = w->geometry();
    auto it = entries_.find(w);
    if (it == entries_.end()) {
        entries_.insert(w, Entry{now, now, fittedToRows(w, now.height())});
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
        if (now.height() != e.applied.height()) {
            e.base.setHeight(now.height());
            e.fitted = fittedToRows(w, now.height());
        }
        e.applied = now;
    }
    return e.base;
}

QRect EdgeAnchors::designGeometry(QWidget* w) { return entries_.contains(w) ? baseOf(w) : w->geometry(); }

void EdgeAnchors::setDesignGeometry(QWidget* w, const QRect& r) {
    const auto it = entries_.find(w);
    if (it == entries_.end()) {
        w->setGeometry(r);
        return;
    }
    it->base = r;
    it->applied = w->geometry();
    apply();
}

std::vector<EdgeAnchors::Part> EdgeAnchors::parts(QWidget* parent) {
    std::vector<Part> out;
    for (QObject* o : parent->children()) {
        auto* c = qobject_cast<QWidget*>(o);
        if (!c || !takesPart(parent, c)) continue;
        Part p;
        p.w = c;
        p.base = baseOf(c);
        if (isGrowable(c)) p.way = {true, growsDown(c)};
        else if (isContainer(c)) p.way = reach(c);
        if (p.way.across || p.way.down) p.kind = Kind::Grows;
        else if (bar_.contains(c)) p.kind = Kind::Bar;
        else if (const auto* f = qobject_cast<const QFrame*>(c); f && f->frameShape() == QFrame::HLine) p.kind = Kind::LineAcross;
        else if (f && f->frameShape() == QFrame::VLine) p.kind = Kind::LineDown;
        out.push_back(p);
    }
    // What stands within the rows of the bar keeps to the bottom with it.
    for (Part& p : out) {
        if (p.kind != Kind::Keeps) continue;
        for (const Part& b : out)
            if (b.kind == Kind::Bar && bar_.contains(b.w) && p.base.top() >= b.base.top() && p.base.bottom() <= b.base.bottom()) {
                p.kind = Kind::Bar;
                break;
            }
    }
    return out;
}

void EdgeAnchors::layOut(QWidget* parent, QSize extra) {
    const std::vector<Part> kids = parts(parent);
    const std::size_t n = kids.size();
    std::vector<QWidget*> widgets(n);
    std::vector<bool> blocks(n);  // lists, grids, pages and frames
    std::vector<int> column(n);  // the place in the skeleton's command column, or -1
    for (std::size_t i = 0; i < n; ++i) {
        widgets[i] = kids[i].w;
        blocks[i] = isGrowable(kids[i].w) || isContainer(kids[i].w);
        column[i] = static_cast<int>(column_.indexOf(kids[i].w));
    }
    std::vector<Extent> along(n);
    std::vector<Role> roles(n);
    // The widths, on the rows of the design.
    for (std::size_t i = 0; i < n; ++i) {
        const QRect& b = kids[i].base;
        along[i] = {b.left(), b.left() + b.width(), b.top(), b.top() + b.height()};
        roles[i] = kids[i].way.across                 ? Role::Grows
                   : kids[i].kind == Kind::LineAcross ? Role::Stretches
                                                      : Role::Keeps;
    }
    AxisLayout across(along, roles, attachedGroups(widgets, along, blocks, column, true), extra.width());
    std::vector<int> left(n), width(n);
    for (std::size_t i = 0; i < n; ++i) {
        left[i] = kids[i].base.left() + across.shift(i);
        width[i] = kids[i].base.width() + across.gain(i);
    }
    // The heights, on the columns as they stand now.
    for (std::size_t i = 0; i < n; ++i) {
        const QRect& b = kids[i].base;
        along[i] = {b.top(), b.top() + b.height(), left[i], left[i] + width[i]};
        roles[i] = kids[i].way.down                  ? Role::Grows
                   : kids[i].kind == Kind::LineDown  ? Role::Stretches
                   : kids[i].kind == Kind::Bar       ? Role::KeepsToEnd
                                                     : Role::Keeps;
    }
    AxisLayout down(along, roles, attachedGroups(widgets, along, blocks, column, false), extra.height());
    for (std::size_t i = 0; i < n; ++i) {
        const Part& p = kids[i];
        const QRect target(left[i], p.base.top() + down.shift(i), width[i], p.base.height() + down.gain(i));
        if (p.w->geometry() != target) p.w->setGeometry(target);
        entries_[p.w].applied = p.w->geometry();
        if (isContainer(p.w)) layOut(p.w, target.size() - p.base.size());
    }
}

void EdgeAnchors::apply() {
    if (applying_) return;
    applying_ = true;
    scheduled_ = false;
    const QSize extra(std::max(0, root_->width() - design_.width()), std::max(0, root_->height() - design_.height()));
    atDesign_ = extra == QSize(0, 0);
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
