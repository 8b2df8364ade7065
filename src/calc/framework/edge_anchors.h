// Lets a window that is larger than its design size give the room to what can use it: a list,
// grid or trace box with nothing beyond it grows in width when no other control of its container
// lies to its right (a control whose rows overlap its rows and that reaches further right), and in
// height when none lies below it, by what its container grew; a page, frame or group box that
// holds such a widget grows the same way, so that the widget can follow. Where two growths would
// meet (a control beyond the corner), the widget gives up the width first, then the height, so
// that no control comes to cover another. Everything else keeps the place the window's
// declaration gave it, and at the design size (or smaller) every widget stands exactly where the
// declaration put it.
//
// The geometry a window's code sets on a widget later (a grid fitted to its rows, a list moved
// by a splitter) becomes that widget's design geometry from then on: of the four values only
// those that the code changed are taken, so a code that keeps the current width keeps the design
// width and not the grown one.
#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace kesta::calc {

class EdgeAnchors : public QObject {
    Q_OBJECT
public:
    // root is the window, designSize its client size at design.
    EdgeAnchors(QWidget* root, QSize designSize);

    // Lays the anchored widgets out for the window's current size (the window's resizing does it
    // by itself).
    void apply();

    QSize designSize() const { return design_; }
    // Whether w is of a kind that grows: a list, a grid or a text box of many lines (the one-line
    // trace "Text_Debug" of one pixel stays where it is).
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
    // A child of a container as the rule sees it.
    struct Part {
        QWidget* w = nullptr;
        QRect base;          // its design geometry
        bool grows = false;  // a list, grid or trace box
        bool holds = false;  // a page, frame or group box
        Reach way;           // which way it grows
    };

    static bool isContainer(const QWidget* w);
    bool takesPart(const QWidget* parent, const QWidget* child) const;
    QRect baseOf(QWidget* w);
    std::vector<Part> parts(QWidget* parent);
    Reach reach(QWidget* parent);
    void layOut(QWidget* parent, QSize extra);
    void scheduleApply();

    QWidget* root_;
    QSize design_;
    QHash<const QWidget*, Entry> entries_;
    bool applying_ = false;
    bool scheduled_ = false;
};

}  // namespace kesta::calc
