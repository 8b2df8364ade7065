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
#include <QTreeView>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "calc/framework/list_columns.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/heading_wrap.h"

namespace kesta::calc {

namespace {

// A child of a container along one axis: [start, end) along it, [crossStart, crossEnd) across.
struct Extent {
    int start = 0, end = 0;
    int crossStart = 0, crossEnd = 0;
};

enum class Role {
    Keeps,       // moves, keeps its length
    Grows,       // takes its share of the room, as far as it has use for it
    Stretches,   // a line: its far end follows the growing controls that end within it
    KeepsToEnd,  // keeps to the far edge of the container
};

// How far a line may end short of the edge of a growing control and still follow it, in pixels.
constexpr int LineSlack = 10;
// The count of a chain that runs through the bottom bar: nothing beyond the bar takes a share.
constexpr long long Unbounded = 1LL << 40;
// Room without end: what a trace box has use for, and the room in which a container's contents
// are measured.
constexpr long long Endless = 1LL << 30;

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
//
// Each growing control has use for so much room (its cap). The room is shared out in rounds: a
// growing control takes the room over the most growing controls on one chain through it that
// still take a share, less the most that those already settled take on one chain through it;
// a control whose cap that share covers settles at its cap, and the round is made again for the
// others. No chain takes more than the room: a share is never more than what is left on any
// chain through the control, divided among those that share it there.
class AxisLayout {
public:
    AxisLayout(std::vector<Extent> extents, std::vector<Role> roles, const std::vector<int>& group, long long extra,
               std::vector<long long> caps)
        : e_(std::move(extents)), r_(std::move(roles)), group_(group), extra_(extra), caps_(std::move(caps)) {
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
        settled_.assign(n, false);
        share_.assign(n, 0);
        for (std::size_t round = 0; round <= n; ++round) {
            forgetChains();
            std::vector<std::size_t> settling;
            for (std::size_t i = 0; i < n; ++i)
                if (r_[i] == Role::Grows && !settled_[i] && caps_[i] <= shareNow(i)) settling.push_back(i);
            if (settling.empty()) break;
            for (std::size_t i : settling) settled_[i] = true;
        }
        forgetChains();
        for (std::size_t i = 0; i < n; ++i)
            if (r_[i] == Role::Grows) share_[i] = settled_[i] ? caps_[i] : shareNow(i);
        startShift_.assign(groups, -1);
        endShift_.assign(n, -1);
        busy_[4].assign(groups, false);
        busy_[5].assign(n, false);
    }

    // How far the start moves.
    long long shift(std::size_t i) { return startOf(groupOf(i)); }
    // How much longer it gets.
    long long gain(std::size_t i) { return endOf(i) - shift(i); }
    // How far the farthest far edge moves: the room the children take.
    long long farthest() {
        long long most = 0;
        for (std::size_t i = 0; i < e_.size(); ++i) most = std::max(most, endOf(i));
        return most;
    }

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

    // The chains through a control, measured two ways: 0 counts the growing controls that still
    // take a share, 1 adds up the caps of those settled.
    long long weight(int way, std::size_t i) const {
        if (r_[i] != Role::Grows) return 0;
        if (way == 0) return settled_[i] ? 0 : 1;
        return settled_[i] ? caps_[i] : 0;
    }
    void forgetChains() {
        const std::size_t groups = members_.size(), n = e_.size();
        for (int way = 0; way < 2; ++way) {
            beforeStart_[way].assign(groups, -1);
            afterStart_[way].assign(groups, -1);
            beforeEnd_[way].assign(n, -1);
            afterEnd_[way].assign(n, -1);
            for (std::size_t k = 0; k < 4; ++k) chainBusy_[way][k].assign(k % 2 == 0 ? groups : n, false);
        }
    }
    // The most on a chain that ends at group g's start.
    long long chainBeforeStart(int way, std::size_t g) {
        return once(beforeStart_[way], chainBusy_[way][0], g, 0LL, [&] {
            long long most = toEnd_[g] && way == 0 ? Unbounded : 0;
            for (std::size_t a : pushIn_[g]) most = std::max(most, chainBeforeEnd(way, a));
            return most;
        });
    }
    // The same for a chain that ends at i's far end.
    long long chainBeforeEnd(int way, std::size_t i) {
        return once(beforeEnd_[way], chainBusy_[way][1], i, 0LL, [&] {
            long long most = chainBeforeStart(way, groupOf(i)) + weight(way, i);
            for (std::size_t g : followed_[i]) most = std::max(most, chainBeforeEnd(way, g));
            return most;
        });
    }
    // The same for a chain that starts at group g's start, and one that starts at i's far end.
    long long chainAfterStart(int way, std::size_t g) {
        return once(afterStart_[way], chainBusy_[way][2], g, 0LL, [&] {
            long long most = 0;
            for (std::size_t m : members_[g]) most = std::max(most, weight(way, m) + chainAfterEnd(way, m));
            return most;
        });
    }
    long long chainAfterEnd(int way, std::size_t i) {
        return once(afterEnd_[way], chainBusy_[way][3], i, 0LL, [&] {
            long long most = 0;
            for (std::size_t g : pushOut_[i]) most = std::max(most, chainAfterStart(way, g));
            for (std::size_t l : followers_[i]) most = std::max(most, chainAfterEnd(way, l));
            return most;
        });
    }
    // i's share of the room in this round: what the settled controls leave on the chains through
    // it, over the most controls that share it on one of them.
    long long shareNow(std::size_t i) {
        const long long sharing = chainBeforeStart(0, groupOf(i)) + 1 + chainAfterEnd(0, i);
        if (sharing >= Unbounded) return 0;
        const long long taken = chainBeforeStart(1, groupOf(i)) + chainAfterEnd(1, i);
        return std::max(0LL, extra_ - taken) / sharing;
    }
    long long startOf(std::size_t g) {
        return once(startShift_, busy_[4], g, 0LL, [&] {
            long long most = toEnd_[g] ? extra_ : 0;
            for (std::size_t a : pushIn_[g]) most = std::max(most, endOf(a));
            return most;
        });
    }
    long long endOf(std::size_t i) {
        return once(endShift_, busy_[5], i, shift(i), [&] {
            long long at = shift(i) + (r_[i] == Role::Grows ? share_[i] : 0);
            for (std::size_t g : followed_[i]) at = std::max(at, endOf(g));
            return at;
        });
    }

    std::vector<Extent> e_;
    std::vector<Role> r_;
    std::vector<int> group_;
    long long extra_;
    std::vector<long long> caps_;
    std::vector<std::vector<std::size_t>> members_, pushIn_, pushOut_, followed_, followers_;
    std::vector<bool> toEnd_;
    std::vector<bool> settled_;
    std::vector<long long> share_;
    std::vector<long long> beforeStart_[2], afterStart_[2], beforeEnd_[2], afterEnd_[2];
    std::vector<bool> chainBusy_[2][4];
    std::vector<long long> startShift_, endShift_;
    std::vector<bool> busy_[6];  // what is being worked out: [4] starts, [5] ends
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

void EdgeAnchors::setRoot(QWidget* root) {
    if (root == root_) return;
    root_->removeEventFilter(this);
    root_ = root;
    root_->installEventFilter(this);
    apply();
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

bool EdgeAnchors::holdsGrowable(const QWidget* container) const {
    for (const QObject* o : container->children()) {
        const auto* c = qobject_cast<const QWidget*>(o);
        if (!c || !takesPart(container, c)) continue;
        if (isGrowable(c) || (isContainer(c) && holdsGrowable(c))) return true;
    }
    return false;
}

namespace {

QHeaderView* columnHeader(const QAbstractItemView* v) {
    if (const auto* tree = qobject_cast<const QTreeView*>(v)) return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(v)) return table->horizontalHeader();
    return nullptr;
}

// The height of all of the view's rows together, and of its last row.
std::pair<int, int> rowsHeight(QAbstractItemView* v) {
    const QAbstractItemModel* model = v->model();
    if (!model || model->columnCount(v->rootIndex()) == 0) return {0, 0};
    const int rows = model->rowCount(v->rootIndex());
    if (rows == 0) return {0, 0};
    if (const auto* table = qobject_cast<const QTableView*>(v)) {
        const QHeaderView* side = table->verticalHeader();
        return {side->length(), side->sectionSize(side->logicalIndex(side->count() - 1))};
    }
    // The rows' places as the view lays them out, in the first column it shows.
    int column = 0;
    if (const QHeaderView* h = columnHeader(v))
        while (column < h->count() - 1 && h->isSectionHidden(column)) ++column;
    const QRect first = v->visualRect(model->index(0, column, v->rootIndex()));
    const QRect last = v->visualRect(model->index(rows - 1, column, v->rootIndex()));
    if (first.isNull() || last.isNull()) return {0, 0};
    return {last.top() + last.height() - first.top(), last.height()};
}

// The width the view's columns take together when each shows its heading and its texts whole,
// and at their narrowest. Columns that the list routines lay out are measured by them; the
// others are as wide as they stand, but for a last column that stretches, which needs its heading
// and its texts.
std::pair<int, int> columnsWidth(QAbstractItemView* v) {
    QHeaderView* h = columnHeader(v);
    if (!h) {
        const int widest = v->model() && v->model()->rowCount(v->rootIndex()) > 0 ? std::max(0, v->sizeHintForColumn(0)) : 0;
        return {widest, widest};
    }
    int whole = 0, narrowest = 0;
    if (columnWidths(h, &whole, &narrowest)) return {whole, narrowest};
    int lastShown = -1;
    for (int k = h->count() - 1; k >= 0 && lastShown < 0; --k)
        if (!h->isSectionHidden(h->logicalIndex(k))) lastShown = h->logicalIndex(k);
    for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s)) continue;
        if (h->stretchLastSection() && s == lastShown) {
            int need = std::max(h->minimumSectionSize(), std::max(0, v->sizeHintForColumn(s)));
            if (!h->isHidden() && h->model())
                need = std::max(need, ui::HeadingMeasure(h).oneLineWidth(h->model()->headerData(s, h->orientation()).toString()));
            whole += need;
            narrowest += h->minimumSectionSize();
        } else {
            whole += h->sectionSize(s);
            narrowest += h->sectionSize(s);
        }
    }
    return {whole, narrowest};
}

}  // namespace

EdgeAnchors::Need EdgeAnchors::viewNeed(QWidget* w, const QRect& base) {
    auto* v = qobject_cast<QAbstractItemView*>(w);
    if (!v) return {Endless, Endless};  // a trace box takes what it is given
    watch(v);
    // What its frame, its headings and its caption take, left of the rows and above them.
    const QPoint inner = v->viewport()->pos();
    const int aside = inner.x() + v->frameWidth();
    const int above = inner.y() + v->frameWidth();
    const auto [rows, lastRow] = rowsHeight(v);
    const auto [whole, narrowest] = columnsWidth(v);
    const int bar = v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v);
    // A vertical scroll bar stands beside the columns where the rows cannot all be shown even in
    // all the room the window gained; a horizontal one below the rows where even their narrowest
    // the columns are wider than the list can get.
    const bool down = v->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                      (v->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded && rows + above > base.height() + extra_.height());
    Need need;
    if (whole > 0) need.across = std::max(0, aside + whole + (down ? bar : 0) - base.width());
    const long long widest = base.width() + std::min<long long>(need.across, extra_.width());
    const bool across = v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ||
                        (v->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded && whole > 0 &&
                         narrowest > widest - aside - (down ? bar : 0));
    if (rows > 0) need.down = std::max(0, above + rows + (across ? bar : 0) - base.height());
    // The last pixel or two of the last row under the frame is no row to show.
    if (need.down <= std::max(lastRow, 4) / 4) need.down = 0;
    return need;
}

EdgeAnchors::Need EdgeAnchors::containerNeed(QWidget* c) {
    const auto known = needs_.constFind(c);
    if (known != needs_.constEnd()) return *known;
    needs_.insert(c, Need{});  // a loop of containers (none can be) takes nothing
    const std::vector<Part> kids = parts(c);
    const std::size_t n = kids.size();
    std::vector<QWidget*> widgets(n);
    std::vector<bool> blocks(n);
    std::vector<int> column(n);
    for (std::size_t i = 0; i < n; ++i) {
        widgets[i] = kids[i].w;
        blocks[i] = isGrowable(kids[i].w) || isContainer(kids[i].w);
        column[i] = static_cast<int>(column_.indexOf(kids[i].w));
    }
    Need need;
    for (const bool acrossWay : {true, false}) {
        std::vector<Extent> along(n);
        std::vector<Role> roles(n);
        std::vector<long long> caps(n);
        for (std::size_t i = 0; i < n; ++i) {
            const QRect& b = kids[i].base;
            along[i] = acrossWay ? Extent{b.left(), b.left() + b.width(), b.top(), b.top() + b.height()}
                                 : Extent{b.top(), b.top() + b.height(), b.left(), b.left() + b.width()};
            const Kind line = acrossWay ? Kind::LineAcross : Kind::LineDown;
            roles[i] = kids[i].kind == Kind::Grows ? Role::Grows : kids[i].kind == line ? Role::Stretches : Role::Keeps;
            caps[i] = acrossWay ? kids[i].need.across : kids[i].need.down;
        }
        AxisLayout axis(along, roles, attachedGroups(widgets, along, blocks, column, acrossWay), Endless, caps);
        (acrossWay ? need.across : need.down) = std::min(axis.farthest(), Endless);
    }
    needs_.insert(c, need);
    return need;
}

void EdgeAnchors::watch(QAbstractItemView* v) {
    Entry& e = entries_[v];
    QAbstractItemModel* model = v->model();
    if (e.model == model) return;
    if (e.model) disconnect(e.model, nullptr, this, nullptr);
    e.model = model;
    if (!model) return;
    // What the list holds decides what room it has use for.
    const auto again = [this] {
        if (!applying_) scheduleApply();
    };
    connect(model, &QAbstractItemModel::rowsInserted, this, again);
    connect(model, &QAbstractItemModel::rowsRemoved, this, again);
    connect(model, &QAbstractItemModel::columnsInserted, this, again);
    connect(model, &QAbstractItemModel::columnsRemoved, this, again);
    connect(model, &QAbstractItemModel::modelReset, this, again);
    connect(model, &QAbstractItemModel::layoutChanged, this, again);
    connect(model, &QAbstractItemModel::dataChanged, this, again);
    connect(model, &QAbstractItemModel::headerDataChanged, this, again);
    if (QHeaderView* h = columnHeader(v); h && !e.header) {
        e.header = h;
        connect(h, &QHeaderView::sectionResized, this, again);
    }
}

QRect EdgeAnchors::baseOf(QWidget* w) {
    const QRect now = w->geometry();
    auto it = entries_.find(w);
    if (it == entries_.end()) {
        entries_.insert(w, Entry{now, now, nullptr, nullptr});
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
        if (isGrowable(c)) {
            p.kind = Kind::Grows;
            p.need = viewNeed(c, p.base);
        } else if (isContainer(c) && holdsGrowable(c)) {
            p.kind = Kind::Grows;
            p.need = containerNeed(c);
        } else if (bar_.contains(c)) {
            p.kind = Kind::Bar;
        } else if (const auto* f = qobject_cast<const QFrame*>(c); f && f->frameShape() == QFrame::HLine) {
            p.kind = Kind::LineAcross;
        } else if (f && f->frameShape() == QFrame::VLine) {
            p.kind = Kind::LineDown;
        }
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
    // A list or grid with rows to show takes, below it, the room that hidden controls leave: down
    // to the lowest of them, and no nearer to the first shown control below it than it stood to
    // what lay first below it.
    for (Part& p : out) {
        if (!qobject_cast<QAbstractItemView*>(p.w) || p.need.down <= 0 || p.w->isHidden()) continue;
        const QRect& at = p.base;
        int gap = INT_MAX, hiddenBottom = INT_MIN, shownTop = INT_MAX;
        for (const Part& q : out) {
            const QRect& b = q.base;
            if (q.w == p.w || b.top() < at.top() + at.height() || b.left() >= at.left() + at.width() || at.left() >= b.left() + b.width())
                continue;
            gap = std::min(gap, b.top() - (at.top() + at.height()));
            if (q.w->isHidden())
                hiddenBottom = std::max(hiddenBottom, b.top() + b.height());
            else
                shownTop = std::min(shownTop, b.top());
        }
        if (hiddenBottom == INT_MIN) continue;
        const int bottom = shownTop == INT_MAX ? hiddenBottom : std::min(hiddenBottom, shownTop - gap);
        const long long taken = std::min<long long>(p.need.down, bottom - (at.top() + at.height()));
        if (taken <= 0) continue;
        p.base.setHeight(at.height() + static_cast<int>(taken));
        p.need.down -= taken;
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
    std::vector<long long> caps(n);
    // The widths, on the rows of the design.
    for (std::size_t i = 0; i < n; ++i) {
        const QRect& b = kids[i].base;
        along[i] = {b.left(), b.left() + b.width(), b.top(), b.top() + b.height()};
        roles[i] = kids[i].kind == Kind::Grows         ? Role::Grows
                   : kids[i].kind == Kind::LineAcross ? Role::Stretches
                                                      : Role::Keeps;
        caps[i] = kids[i].need.across;
    }
    AxisLayout across(along, roles, attachedGroups(widgets, along, blocks, column, true), extra.width(), caps);
    std::vector<int> left(n), width(n);
    for (std::size_t i = 0; i < n; ++i) {
        left[i] = kids[i].base.left() + static_cast<int>(across.shift(i));
        width[i] = kids[i].base.width() + static_cast<int>(across.gain(i));
    }
    // The heights, on the columns as they stand now.
    for (std::size_t i = 0; i < n; ++i) {
        const QRect& b = kids[i].base;
        along[i] = {b.top(), b.top() + b.height(), left[i], left[i] + width[i]};
        roles[i] = kids[i].kind == Kind::Grows       ? Role::Grows
                   : kids[i].kind == Kind::LineDown  ? Role::Stretches
                   : kids[i].kind == Kind::Bar       ? Role::KeepsToEnd
                                                     : Role::Keeps;
        caps[i] = kids[i].need.down;
    }
    AxisLayout down(along, roles, attachedGroups(widgets, along, blocks, column, false), extra.height(), caps);
    for (std::size_t i = 0; i < n; ++i) {
        const Part& p = kids[i];
        const QRect target(left[i], p.base.top() + static_cast<int>(down.shift(i)), width[i],
                           p.base.height() + static_cast<int>(down.gain(i)));
        if (p.w->geometry() != target) p.w->setGeometry(target);
        entries_[p.w].applied = p.w->geometry();
        if (isContainer(p.w)) layOut(p.w, target.size() - p.base.size());
    }
}

void EdgeAnchors::apply() {
    if (applying_) return;
    applying_ = true;
    scheduled_ = false;
    extra_ = QSize(std::max(0, root_->width() - design_.width()), std::max(0, root_->height() - design_.height()));
    needs_.clear();
    layOut(root_, extra_);
    needs_.clear();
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
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // A control shown or hidden changes the room that a list beside it may take.
        if (!applying_ && watched != root_ && entries_.contains(static_cast<QWidget*>(watched))) scheduleApply();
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
