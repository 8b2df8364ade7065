/*
 * Limits typed, pasted and input-method text by checking the room left before QLineEdit receives
 * it, while text set by the program bypasses these handlers.
 */
#include "common/common_data_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>

namespace kesta::common {

// With a limit of 10, 8 characters present and 3 selected, 5 may be added. The result is negative
// when the program has set a longer text.
int TypedLengthEdit::room() const {
    return maxTyped_ - static_cast<int>(text().size()) + static_cast<int>(selectedText().size());
}

void TypedLengthEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        const int free = room();
        if (free > 0) insert(QApplication::clipboard()->text().left(free));
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (!typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier)) {
        if (room() < typed.size()) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TypedLengthEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    if (!commit.isEmpty() && room() < commit.size()) {
        QInputMethodEvent cut(event->preeditString(), event->attributes());
        // The clamp to 0 matters because QString::left with a negative count returns the whole
        // string.
        cut.setCommitString(commit.left(std::max(0, room())), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&cut);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}


}  // namespace kesta::common
