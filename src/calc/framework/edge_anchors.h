// Lets a window that is larger than its design size give the room to what can use it: the lists,
// grids and trace boxes whose right (bottom) edge stands at the design's right (bottom) edge of
// their container grow in width (height) by what the container grew; the pages, frames and group
// boxes that hold such a widget and themselves end at the edge grow too, so that it can follow.
// Everything else keeps the place the window's declaration gave it, and at the design size (or
// smaller) every widget stands exactly where the declaration put it.
//
// The geometry a window's code sets on a widget later (a grid fitted to its rows, a list moved
// by a splitter) becomes that widget's design geometry from then on: of the four values only
// those that the code changed are taken, so a code that keeps the current width keeps the design
// width and not the grown one.
#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSet>
#include <QSize>

class QWidget;

namespace kesta::calc {

class EdgeAnchors : public QObject {
    Q_OBJECT
public:
    // Within this many twips of its container's edge a widget counts as ending at the edge.
    static constexpr int EdgeMarginTwips = 180;

    // root is the window, designSize its client size at design.
    EdgeAnchors(QWidget* root, QSize designSize);

    // Takes this widget (of a kind that does not grow by itself, the trace box) as one that grows.
    void addGrowable(QWidget* w);
    // Lays the anchored widgets out for the window's current size (the window's resizing does it
    // by itself).
    void apply();

    QSize designSize() const { return design_; }
    // Whether w is of a kind that grows: a list, a grid, a text box of many lines, or added.
    bool isGrowable(const QWidget* w) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QRect base;     // where the declaration (or the window's code) put it
        QRect applied;  // where it was put last
    };
    struct Reach {
        bool right = false;
        bool bottom = false;
    };

    static bool isContainer(const QWidget* w);
    bool takesPart(const QWidget* parent, const QWidget* child) const;
    QRect baseOf(QWidget* w);
    Reach reach(QWidget* parent, QSize design);
    void layOut(QWidget* parent, QSize design, QSize extra);
    void scheduleApply();

    QWidget* root_;
    QSize design_;
    QSet<const QWidget*> growable_;
    QHash<const QWidget*, Entry> entries_;
    bool applying_ = false;
    bool scheduled_ = false;
};

}  // namespace kesta::calc
