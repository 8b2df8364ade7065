// Gives the room of a window that is larger than its design size to what can use it. The rule
// works container by container: the window itself, and each page, frame or group box that the
// window's code placed without a layout, with its children where the code put them. Hidden
// children take part as shown ones do, so that showing one never moves the others.
//
// - A list, a grid or a trace box grows right and down, a list or a grid only as far as it has
//   use for the room: down while it has rows it cannot show (with room for its horizontal scroll
//   bar where its columns cannot all stand in it), across while its columns cannot stand whole in
//   it (each at its declared width, its heading on one line and its rows' texts whole, beside its
//   vertical scroll bar where it has one). What it has no use for stays with the controls beside
//   it and below it. A list or grid with rows it cannot show also takes the room of the hidden
//   controls just below it (a diagram shown only for some results), at any size, down to the
//   lowest of them and no nearer to the first shown control below than it stood at design. The
//   rule follows what the list holds: rows or columns that come or go, texts that change and a
//   control shown or hidden lay the window out again.
// - A page, frame or group box that holds one of them (at any depth) grows as far as its contents
//   have use for the room: what they take of endless room, shared by the same rule; what it
//   gained is then its contents' room. Boxes, buttons, captions, frames of boxes and drawings
//   keep their size: a sketch or a diagram is drawn, and its letters placed, for its design size.
// - Widths first. What lies to the right of a control (its left at or beyond the control's right
//   edge, their rows overlapping) moves right by the control's own move and the width it gained,
//   so that what stands beyond that moves on with it. Then heights, the same way down: what lies
//   below a control (its top at or beyond the control's bottom, their columns overlapping as
//   they stand after the widths) moves down by the control's move and the height it gained.
// - Sharing: growing controls one to the right of the other share the added width. A chain runs
//   from a control to what lies to its right, and on through whatever stands there. The room is
//   shared in rounds: each growing control is offered the container's added width, less what the
//   controls already settled take on the chains through it, divided by the most growing controls
//   still sharing on one chain through it; one that has use for no more than that settles at
//   what it has use for, and the round is made again for the others. Two lists side by side that
//   can use any room gain half each; one that needs only a little takes that and the other the
//   rest; a list with nothing beside it gains what it can use, as does a list below the two.
//   Heights are shared the same way down. So no chain gains more than its container did, nothing
//   leaves its container, and no control comes to cover another that it did not cover at design.
// - What belongs together moves together. Along the width, what hangs just below a list, grid,
//   page or frame within its columns (a frame of its results, a button under it) moves right
//   with it, and so does a list's heading (a caption just above a control that names nothing
//   beside it); so do the skeleton's identifier row and the command panel below it. Down the
//   height, what stands just right of a control within its rows (a unit after its box, the next
//   box of a row) moves down with it, and so does a box's caption (just left of it). "Just" is
//   up to 10 pixels; two controls one of which lies beyond the other that way never move
//   together. Boxes stacked in a column do not move together: each keeps to its caption.
// - A separator line (a QFrame drawn as a horizontal or vertical line) stretches along its
//   length as far as the edges of the growing controls that end within its length (or up to 10
//   pixels past its end) moved: the line under a grid stays as long as the grid, a line across
//   the window reaches as near the window's new edge as it did.
// - The bottom command bar (the skeleton's two frames placed on a container, and whatever stands
//   within their rows there) keeps to the bottom of its container.
// - At the design size (or smaller) every widget stands where the declaration put it, but for a
//   list that takes the room of hidden controls below it.
//
// Not laid out: what Qt's composite widgets and layouts place, windows, and a grid's floating
// cell editor, which the grid lays over its current cell itself.
//
// The geometry a window's code sets on a widget later (a grid fitted to its rows, a page placed
// anew, a box moved by an option) becomes that widget's design geometry from then on: of the four
// values only those that the code changed are taken, so a code that keeps the current width keeps
// the design width and not the grown one. A code that moves a control by what the user does on
// it, in the terms of what the user sees, goes through designGeometry and setDesignGeometry.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QAbstractItemModel;
class QAbstractItemView;
class QHeaderView;
class QWidget;

namespace kesta::calc {

class EdgeAnchors : public QObject {
    Q_OBJECT
public:
    // root is the window, designSize its client size at design.
    EdgeAnchors(QWidget* root, QSize designSize);

    // Lays the widgets out for the window's current size (the window's resizing does it by
    // itself).
    void apply();

    QSize designSize() const { return design_; }
    // Lays out what stands on root from now on (the canvas a window's controls moved into, where
    // the window scrolls on a screen too small for it), and lays it out at once.
    void setRoot(QWidget* root);
    // Whether w is of a kind that grows: a list, a grid or a text box of many lines (the one-line
    // trace "Text_Debug" of one pixel stays where it is).
    static bool isGrowable(const QWidget* w);
    // The frames of the bottom command bar: wherever they stand on a container of the rule, they
    // keep to its bottom.
    void setBottomBar(const QList<QWidget*>& frames);
    // The skeleton's identifier row and command panel: where they stand on one container, they
    // move right together.
    void setCommandColumn(const QList<QWidget*>& column);
    // Where w stands in the design (as the declaration or the window's code put it); where it
    // stands now when the rule does not lay it out.
    QRect designGeometry(QWidget* w);
    // Puts w at r of the design and lays the window out again at once: for a window's code that
    // moves a control by what the user does on it (a splitter dragged), in the terms of the
    // design.
    void setDesignGeometry(QWidget* w, const QRect& r);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QRect base;     // where the declaration (or the window's code) put it
        QRect applied;  // where it was put last
        QPointer<QAbstractItemModel> model;  // a list's rows, watched
        QPointer<QHeaderView> header;        // and its columns
    };
    // What a child of a container is to the rule.
    enum class Kind {
        Keeps,       // keeps its size and moves
        Grows,       // a list, grid or trace box, or a container that holds one
        LineAcross,  // a horizontal separator line
        LineDown,    // a vertical separator line
        Bar,         // the bottom command bar, or what stands in its rows
    };
    // How much more room a growing control has use for, across and down.
    struct Need {
        long long across = 0;
        long long down = 0;
    };
    struct Part {
        QWidget* w = nullptr;
        QRect base;
        Kind kind = Kind::Keeps;
        Need need;  // for Grows
    };

    static bool isContainer(const QWidget* w);
    static bool isFloating(const QWidget* w);
    bool takesPart(const QWidget* parent, const QWidget* child) const;
    bool holdsGrowable(const QWidget* container) const;
    QRect baseOf(QWidget* w);
    // The room a list, grid or trace box standing at base has use for: a list or grid down as far
    // as its rows need, across as far as its columns need for their headings on one line and
    // their texts whole.
    Need viewNeed(QWidget* w, const QRect& base);
    // The room a container has use for: what its contents take of endless room.
    Need containerNeed(QWidget* c);
    // Lays the window out again when what the list holds changes.
    void watch(QAbstractItemView* v);
    std::vector<Part> parts(QWidget* parent);
    void layOut(QWidget* parent, QSize extra);
    void scheduleApply();

    QWidget* root_;
    QSize design_;
    QHash<const QWidget*, Entry> entries_;
    QList<QPointer<QWidget>> bar_;
    QList<QPointer<QWidget>> column_;
    QSize extra_;  // what the window has beyond its design size
    QHash<const QWidget*, Need> needs_;  // the containers' needs, while the window is laid out
    bool applying_ = false;
    bool scheduled_ = false;
};

}  // namespace kesta::calc
