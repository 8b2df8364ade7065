// A label of one line that shows its whole text within the width it is given: where its font
// draws the text wider than that, the text is drawn condensed just enough to fit (the status
// panels, whose width is the window's).
#pragma once

#include <QFont>
#include <QLabel>

namespace kesta::ui {

class FittedLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittedLabel(QWidget* parent = nullptr);

    // The font the text is drawn in at the label's present width.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace kesta::ui
