// The masked angle box: an angle typed as degrees, minutes and seconds ("45°30′00″") into fixed
// digit positions between the literals °, ′ and ″, every unfilled position showing the prompt
// "0". The box always holds its full text, literals and prompt zeros included.
#pragma once

#include <QLineEdit>

#include "common/routines/masked_angle.h"

namespace kesta::ui {

class MaskedAngleBox : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedAngleBox(common::AngleMask mask = common::AngleMask::TwoDigit, QWidget* parent = nullptr);

    common::AngleMask mask() const { return mask_; }
    // The whole text, e.g. "45°30′00″" (9 characters; 10 for the three-digit and signed masks).
    QString fullText() const { return text(); }
    // Assigns a text. One that does not fit the mask gives its digits to the digit positions in
    // order (the rest "0"); an empty text gives the untouched text.
    void setFullText(const QString& text);
    // The angle of the full text in radians.
    double radians() const;

signals:
    // The text changed, by typing or by setFullText.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool isLiteral(int pos) const;
    bool accepts(int pos, QChar c) const;
    bool fits(const QString& text) const;
    QString fitted(const QString& text) const;
    // Puts text (already fitting the mask) into the box with the caret at caret.
    void put(const QString& text, int caret);
    // Types characters at the caret, each into the next position that takes it.
    void typeChars(const QString& chars);
    // The text with the prompt in every editable position of [from, to).
    QString cleared(int from, int to) const;

    common::AngleMask mask_;
    QString maskText_;
    QString untouched_;
};

}  // namespace kesta::ui
