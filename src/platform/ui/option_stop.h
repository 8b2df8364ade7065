// An option group as one stop of the tab order, as desktops make it: Tab and Enter land on the
// chosen button (the first one shown and enabled where none is chosen), the other buttons of the
// group are reached by the arrows, which change the choice: Down and Right to the next button
// shown and enabled, Up and Left to the one before, round from the last to the first. A Space on
// the button that has the focus chooses it as a click does.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAbstractButton;

namespace kesta::ui {

class OptionStop : public QObject {
    Q_OBJECT
public:
    // buttons: the group's buttons in their order; choose(i) makes button i (0-based) the choice
    // as the group's own click does (its click handler included): an arrow runs it.
    OptionStop(QObject* parent, std::vector<QAbstractButton*> buttons, std::function<void(int)> choose);

    // Gives the group's stop to the chosen button, or to the first that can take it. Runs by
    // itself when a button's check, visibility or enabled state changes.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool canStop(int i) const;
    std::vector<QPointer<QAbstractButton>> buttons_;
    std::function<void(int)> choose_;
};

}  // namespace kesta::ui
