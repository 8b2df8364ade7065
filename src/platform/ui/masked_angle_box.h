// The masked angle box: an angle typed as degrees, minutes and seconds ("45°30′00″") into fixed
// digit positions between the literals °, ′ and ″, every unfilled position showing the prompt
// "0". The box always holds its full text, literals and prompt zeros included. A signed box
// shows its sign on leaving: "+" in the sign place for an angle that is not negative (zero
// included, a zero typed with "-" too), so it begins with "-" or "+".
#pragma once

#include <QLineEdit>

#include "platform/numbers/masked_angle.h"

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
    // Whether a digit position holds what was typed or assigned rather than its prompt: a
    // zero typed over the prompt zero enters the box although its text stays the same. A box
    // that opened untouched, was assigned an empty text or had everything typed cleared again
    // is not entered.
    bool entered() const;

signals:
    // The text changed, by typing or by setFullText.
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool isLiteral(int pos) const;
    bool accepts(int pos, QChar c) const;
    bool fits(const QString& text) const;
    // The text fitted into the mask; filled, when given, gets the positions that received a
    // character of it.
    QString fitted(const QString& text, QList<bool>* filled = nullptr) const;
    // Puts text (already fitting the mask) into the box with the caret at caret.
    void put(const QString& text, int caret);
    // Types characters at the caret, each into the next position that takes it.
    void typeChars(const QString& chars);
    // The text with the prompt in every editable position of [from, to); those positions
    // count as not entered from now on.
    QString cleared(int from, int to);

    common::AngleMask mask_;
    QString maskText_;
    QString untouched_;
    // Per position: it holds a typed or assigned character (literals never do).
    QList<bool> filled_;
};

}  // namespace kesta::ui
