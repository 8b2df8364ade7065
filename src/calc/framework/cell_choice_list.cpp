#include "calc/framework/cell_choice_list.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace kesta::calc {

CellChoiceList::CellChoiceList(ui::GridCellEditor* editor, const QStringList& items)
    : ChoiceList(editor->grid()->parentWidget(), items), editor_(editor) {
    // Its entries are Chinese: what an input method commits is typed into the list as a key's
    // text is (the start of an entry chooses it).
    setAttribute(Qt::WA_InputMethodEnabled);
}

void CellChoiceList::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Alt with an arrow is the list's own (Alt+Down opens it).
    if (arrow && !(event->modifiers() & Qt::AltModifier)) {
        event->accept();
        ui::FlexGrid* grid = editor_->grid();
        const std::optional<ui::GridCell> to = editor_->arrowTarget(key, grid->row(), grid->col());
        if (to && to->row >= 1 && to->row < grid->rows() && to->col >= 0 && to->col < grid->cols() &&
            !grid->isFixed(to->row, to->col)) {
            // Leaving the cell writes the list back and hands the focus to the grid; entering
            // the new one gives it to the editor or list that edits that cell.
            grid->setCurrentCell(to->row, to->col);
            if (QApplication::focusWidget() == grid) editor_->openOnCurrentCell();
            return;
        }
        emit clearRequested();
        return;
    }
    if (key == Qt::Key_Escape && !view()->isVisible()) emit clearRequested();
    const int before = currentIndex();
    ChoiceList::keyPressEvent(event);
    if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) typedOnto(before, event->text());
}

void CellChoiceList::inputMethodEvent(QInputMethodEvent* event) {
    const int before = currentIndex();
    ChoiceList::inputMethodEvent(event);
    typedOnto(before, event->commitString());
}

void CellChoiceList::typedOnto(int before, const QString& typed) {
    if (typed.isEmpty() || !typed.at(0).isPrint() || before < 0 || currentIndex() != before) return;
    if (itemText(before).startsWith(typed)) emit activated(before);
}

bool CellChoiceList::focusNextPrevChild(bool next) {
    // Backwards the focus goes to what stands before the grid, not back to the grid (which
    // would place the list on its cell again).
    if (!next && hasFocus()) editor_->grid()->takeFocusQuietly();
    return ChoiceList::focusNextPrevChild(next);
}

}  // namespace kesta::calc
