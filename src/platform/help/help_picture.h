// The help picture "Pic_help" that windows carry: a small question-mark picture with the tip
// "显示帮助(F1)"; a click on it does what F1 does.
#pragma once

#include <QLabel>

namespace kesta::help {

class HelpPicture : public QLabel {
    Q_OBJECT
public:
    explicit HelpPicture(QWidget* parent, int side = 24);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// Makes F1 in the window open the help topic of its context id; the window's help picture
// (when it has one) does the same.
void installHelpKey(QWidget* window, int contextId);

}  // namespace kesta::help
