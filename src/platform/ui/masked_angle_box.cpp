/*
 * Keeps a line edit's text inside a fixed mask by handling the editing keys itself instead of
 * leaving them to QLineEdit. Keys and input-method commits go through typeChars or cleared,
 * assigned texts through fits and fitted, and each path ends in put. filled_ runs parallel to
 * maskText_ and records which positions were entered, since a typed zero looks the same as the
 * prompt. It is updated before put, so a listener of changed() already sees the new entered()
 * state.
 */
#include "platform/ui/masked_angle_box.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <algorithm>

namespace kesta::ui {

namespace {
const QChar Prompt = u'0';
}

MaskedAngleBox::MaskedAngleBox(common::AngleMask mask, QWidget* parent)
    : QLineEdit(parent),
      mask_(mask),
      maskText_(QString::fromStdString(common::MaskText(mask))),
      untouched_(QString::fromStdString(common::UntouchedText(mask))),
      filled_(maskText_.size(), false) {
    // Dropped text would be inserted without passing through typeChars.
    setAcceptDrops(false);
    QLineEdit::setText(untouched_);
    setCursorPosition(0);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (fits(t)) emit changed();
    });
    // Edits that bypass the keys (the context menu's paste or delete) are brought back into
    // the mask.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (fits(t)) {
            for (int i = 0; i < filled_.size(); ++i) filled_[i] = !isLiteral(i);
            return;
        }
        // put uses setText, which does not emit textEdited, so this handler is not entered again.
        const QString f = fitted(t, &filled_);
        put(f, cursorPosition());
    });
}

bool MaskedAngleBox::isLiteral(int pos) const {
    return pos >= 0 && pos < maskText_.size() && maskText_[pos] != u'#' && maskText_[pos] != u'&';
}

bool MaskedAngleBox::accepts(int pos, QChar c) const {
    if (pos < 0 || pos >= maskText_.size()) return false;
    if (maskText_[pos] == u'#') return c >= u'0' && c <= u'9';
    // A position holds one UTF-16 unit, so half of a surrogate pair is refused.
    if (maskText_[pos] == u'&') return c.isPrint() && !c.isSurrogate();
    return false;
}

bool MaskedAngleBox::fits(const QString& text) const {
    if (text.size() != maskText_.size()) return false;
    for (int i = 0; i < text.size(); ++i)
        if (isLiteral(i) ? text[i] != maskText_[i] : !accepts(i, text[i])) return false;
    return true;
}

// Overlays the digits of text on the untouched text from the left, skipping whatever is not a
// digit. In the two-digit mask "7" gives "70°00′00″", not seven degrees. Digits beyond the last
// position are dropped, and a leading "-" is kept only where the mask begins with "&".
QString MaskedAngleBox::fitted(const QString& text, QList<bool>* filled) const {
    QList<bool> marks(maskText_.size(), false);
    QString out = untouched_;
    int at = 0;
    if (maskText_[0] == u'&' && text.startsWith(u'-')) {
        marks[at] = true;
        out[at++] = u'-';
    }
    for (QChar c : text) {
        if (c < u'0' || c > u'9') continue;
        while (at < out.size() && maskText_[at] != u'#') ++at;
        if (at >= out.size()) break;
        marks[at] = true;
        out[at++] = c;
    }
    if (filled) *filled = marks;
    return out;
}

void MaskedAngleBox::setFullText(const QString& text) {
    if (fits(text)) {
        // A text that fits counts as entered throughout, even one of zeros only.
        for (int i = 0; i < filled_.size(); ++i) filled_[i] = !isLiteral(i);
        put(text, 0);
        return;
    }
    const QString f = fitted(text, &filled_);
    put(f, 0);
}

bool MaskedAngleBox::entered() const { return filled_.contains(true); }

double MaskedAngleBox::radians() const {
    return common::MaskedAngleRadians(text().toStdString(), mask_);
}

void MaskedAngleBox::put(const QString& text, int caret) {
    QLineEdit::setText(text);
    setCursorPosition(std::clamp(caret, 0, static_cast<int>(text.size())));
}

// Changes filled_ at once but only returns the new text, so the caller has to pass the result to
// put. Literals within the range are left alone, which keeps the length constant.
QString MaskedAngleBox::cleared(int from, int to) {
    QString t = text();
    for (int i = std::max(from, 0); i < to && i < t.size(); ++i)
        if (!isLiteral(i)) {
            t[i] = Prompt;
            filled_[i] = false;
        }
    return t;
}

void MaskedAngleBox::typeChars(const QString& chars) {
    QString t = text();
    int pos = cursorPosition();
    if (hasSelectedText()) {
        // A selection is cleared first and typing starts at its left end, wherever the caret was.
        pos = selectionStart();
        t = cleared(pos, pos + selectionLength());
    }
    for (QChar c : chars) {
        int at = pos;
        while (at < t.size() && isLiteral(at)) ++at;
        // The first character refused ends the run; those before it stay. Past the last position
        // accepts is false, so a full box takes nothing more.
        if (!accepts(at, c)) break;
        t[at] = c;
        filled_[at] = true;
        pos = at + 1;
    }
    while (pos < t.size() && isLiteral(pos)) ++pos;
    // The caret has moved past literals: "4530" typed at 0 in the two-digit mask fills positions
    // 0, 1, 3 and 4 and leaves the caret at 6, after the ′.
    put(t, pos);
}

void MaskedAngleBox::keyPressEvent(QKeyEvent* event) {
    const int pos = cursorPosition();
    if (event->matches(QKeySequence::Paste)) {
        // Only digits are pasted, so "12°34′" arrives as 1234 and a sign is dropped.
        QString digits;
        for (QChar c : QApplication::clipboard()->text())
            if (c >= u'0' && c <= u'9') digits += c;
        typeChars(digits);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (hasSelectedText()) {
            QApplication::clipboard()->setText(selectedText());
            const int from = selectionStart();
            put(cleared(from, from + selectionLength()), from);
        }
        event->accept();
        return;
    }
    // Swallowed, so that QLineEdit's own history cannot change the text without filled_.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (hasSelectedText()) {
            const int from = selectionStart();
            put(cleared(from, from + selectionLength()), from);
        } else if (event->key() == Qt::Key_Backspace) {
            // Steps back over literals to the nearest editable position: with the caret at 3 in
            // "45°30′00″" it passes the ° and clears the 5, giving "40°30′00″" with the caret at
            // 1.
            int at = pos - 1;
            while (at >= 0 && isLiteral(at)) --at;
            if (at >= 0) put(cleared(at, at + 1), at);
        } else {
            int at = pos;
            while (at < text().size() && isLiteral(at)) ++at;
            if (at < text().size()) put(cleared(at, at + 1), at);
        }
        event->accept();
        return;
    case Qt::Key_Right:
    case Qt::Key_Left:
        QLineEdit::keyPressEvent(event);
        // With Shift held the caret stays where QLineEdit put it, because setCursorPosition would
        // drop the selection being extended.
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            int p = cursorPosition();
            if (event->key() == Qt::Key_Right)
                while (p < text().size() && isLiteral(p)) ++p;
            else
                while (p > 0 && p < text().size() && isLiteral(p)) --p;
            setCursorPosition(p);
        }
        return;
    default: break;
    }
    const QString typed = event->text();
    // Control combinations and keys without printable text, such as Tab, fall through to
    // QLineEdit.
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        typeChars(typed);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MaskedAngleBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu over the box does not leave it.
    if (mask_ != common::AngleMask::Signed || event->reason() == Qt::PopupFocusReason) return;
    // A negative angle keeps its "-", and a "+" already in place needs no second put.
    if (radians() < 0 || text().startsWith(u'+')) return;
    // The sign place alone changes; whether it counts as entered stays as it was.
    QString t = text();
    t[0] = u'+';
    put(t, cursorPosition());
}

void MaskedAngleBox::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is used; text still being composed is not shown in the box.
    const QString commit = event->commitString();
    if (!commit.isEmpty()) typeChars(commit);
    event->accept();
}

}  // namespace kesta::ui
