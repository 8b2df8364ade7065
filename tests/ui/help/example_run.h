// The runner of a help page's worked example: it performs the example's steps on the real window
// as a user does (clicks, picks, typing into boxes and grid cells) and compares what the window
// shows with the results the page states. The help pages' own test runs every example with it;
// other tests use an example as a ready way to fill a window with a case that computes.
#pragma once

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "calc/framework/calc_window.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "ui/help/help_page.h"

namespace kesta::test {

inline QString plainLabelText(const QLabel* l) {
    return Qt::mightBeRichText(l->text()) ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
}

// The text a control shows (a row or cell of a list or grid where the step names one); an
// explanation starting "<" where there is none.
inline QString shownText(QWidget* w, const QString& name, const PageRow& step) {
    QWidget* c = w->findChild<QWidget*>(name);
    if (!c) return "<no control " + name + ">";
    const bool hasRow = step.data.contains("row");
    const int row = step.data.value("row").toInt();
    const bool hasCol = step.data.contains("col");
    const int col = step.data.value("col").toInt();
    if (hasRow) {
        QStringList cells;
        if (auto* t = qobject_cast<QTableWidget*>(c)) {
            if (row < 0 || row >= t->rowCount()) return QStringLiteral("<%1 has %2 rows>").arg(name).arg(t->rowCount());
            for (int i = hasCol ? col : 0; i < (hasCol ? col + 1 : t->columnCount()); ++i)
                cells << (t->item(row, i) ? t->item(row, i)->text() : QString());
        } else if (auto* t = qobject_cast<QTreeWidget*>(c)) {
            if (row < 0 || row >= t->topLevelItemCount())
                return QStringLiteral("<%1 has %2 rows>").arg(name).arg(t->topLevelItemCount());
            for (int i = hasCol ? col : 0; i < (hasCol ? col + 1 : t->columnCount()); ++i)
                cells << t->topLevelItem(row)->text(i);
        } else if (auto* l = qobject_cast<QListWidget*>(c)) {
            if (row < 0 || row >= l->count()) return QStringLiteral("<%1 has %2 rows>").arg(name).arg(l->count());
            cells << l->item(row)->text();
        } else {
            return "<" + name + " is no list or grid>";
        }
        return cells.join('\t');
    }
    if (auto* box = qobject_cast<ui::MaskedAngleBox*>(c)) return box->fullText();
    if (auto* box = qobject_cast<QLineEdit*>(c)) return box->text();
    if (auto* list = qobject_cast<QComboBox*>(c)) return list->currentText();
    if (auto* label = qobject_cast<QLabel*>(c)) return plainLabelText(label);
    if (auto* button = qobject_cast<QAbstractButton*>(c)) return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(c)) return frame->title();
    if (auto* edit = qobject_cast<QTextEdit*>(c)) return edit->toPlainText();
    if (auto* edit = qobject_cast<QPlainTextEdit*>(c)) return edit->toPlainText();
    return "<" + name + " shows no text>";
}

// Runs the example's steps on the window, in order: data-click clicks a button, option button
// or check box; data-pick chooses an item of a drop-down list (types it into an editable one);
// data-set types into a box and leaves it (an angle box from its first place, its digits);
// data-cell types a grid cell (data-row, data-col as the grid counts them); data-result compares
// the text a control shows (a list's or grid's row, its columns joined by a tab, or one cell with
// data-col) with the step's value, both without blanks at their ends; data-message expects the
// next message the window showed. Every message is answered with its first button (OK, Yes), and
// one no data-message step expects is a problem. Each problem names the page, the step and what
// the window showed.
class ExampleRun {
public:
    ExampleRun(QWidget* window, ui::ScriptedDialogs& dialogs, QString page, QPushButton* focusAway)
        : w_(window), dialogs_(dialogs), page_(std::move(page)), away_(focusAway) {}

    QStringList problems;
    // Called after each step has been performed and its events have run.
    std::function<void()> afterStep;

    void run(const std::vector<PageRow>& steps) {
        // A window that opens during the example (an import, a picker) would wait for a user:
        // it is closed and the step fails.
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [this] {
            if (QWidget* m = QApplication::activeModalWidget()) {
                opened_ << m->objectName() + " \"" + m->windowTitle() + "\"";
                m->close();
            }
        });
        watch.start();
        seen_ = dialogs_.messages.size();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            step_ = &steps[i];
            index_ = static_cast<int>(i) + 1;
            if (step_->data.contains("message")) {
                expectMessage(step_->data.value("message"));
                continue;
            }
            unexpectedMessages();
            perform();
            settle();
            if (afterStep) afterStep();
        }
        step_ = nullptr;
        unexpectedMessages();
    }

private:
    QString where() const {
        QString s = page_ + " step " + QString::number(index_);
        if (step_) {
            s += " (line " + QString::number(step_->line);
            for (auto it = step_->data.begin(); it != step_->data.end(); ++it)
                s += " data-" + it.key() + "=\"" + it.value() + "\"";
            s += ")";
        }
        return s;
    }
    void problem(const QString& what) { problems << where() + ": " + what; }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const QString& m : opened_) problem("a window opened and waited: " + m);
        opened_.clear();
        for (; seen_ < dialogs_.messages.size(); ++seen_) pending_.push_back(dialogs_.messages[seen_].text.trimmed());
    }
    void unexpectedMessages() {
        for (const QString& m : pending_)
            problem("the window showed the message \"" + m + "\" that no data-message row expects here");
        pending_.clear();
    }
    void expectMessage(const QString& text) {
        if (pending_.empty()) {
            problem("no message was shown");
            return;
        }
        if (pending_.front() != text.trimmed()) problem("the window showed the message \"" + pending_.front() + "\"");
        pending_.erase(pending_.begin());
    }

    template <class T = QWidget>
    T* target(const QString& name) {
        auto* c = w_->findChild<T*>(name);
        if (!c) {
            problem("the window has no such control");
            return nullptr;
        }
        if (!c->isVisibleTo(w_) || !c->isEnabled()) {
            problem(name + (c->isEnabled() ? " is hidden" : " is disabled") + " at this step");
            return nullptr;
        }
        return c;
    }
    void leave(QWidget* c) {
        c->nextInFocusChain()->setFocus();
        QApplication::processEvents();
    }
    static void typeInto(QWidget* box, const QString& text) {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClicks(box, text);
    }

    void perform() {
        const QString value = step_->cell(1);
        if (step_->data.contains("click")) {
            if (auto* b = target<QAbstractButton>(step_->data.value("click"))) {
                // An option or check box is clicked on its mark, as a user does: the centre of a
                // wide one with a short caption lies beyond its text and takes no click.
                const bool marked = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
                QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(8, b->height() / 2) : QPoint());
            }
        } else if (step_->data.contains("pick")) {
            pick(step_->data.value("pick"), value);
        } else if (step_->data.contains("set")) {
            set(step_->data.value("set"), value);
        } else if (step_->data.contains("cell")) {
            typeCell(step_->data.value("cell"), step_->data.value("row").toInt(), step_->data.value("col").toInt(), value);
        } else if (step_->data.contains("result")) {
            const QString shown = shownText(w_, step_->data.value("result"), *step_).trimmed();
            if (shown != value) problem("the window shows \"" + shown + "\", the page \"" + value + "\"");
        } else {
            problem("no step of a known kind (data-click, data-pick, data-set, data-cell, data-message, data-result)");
        }
    }
    void pick(const QString& name, const QString& item) {
        // A list of rows with tick boxes: the row whose first column is the item is ticked.
        if (auto* rows = w_->findChild<QTreeWidget*>(name)) {
            for (int i = 0; i < rows->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = rows->topLevelItem(i);
                if (row->text(0) != item) continue;
                if (!(row->flags() & Qt::ItemIsUserCheckable)) {
                    problem("the row \"" + item + "\" has no tick box");
                    return;
                }
                rows->setCurrentItem(row);
                row->setCheckState(0, Qt::Checked);
                return;
            }
            problem("the list has no row \"" + item + "\"");
            return;
        }
        auto* list = target<QComboBox>(name);
        if (!list) return;
        if (list->isEditable()) {
            setBox(list, list->lineEdit(), item);
        } else if (auto* choice = qobject_cast<calc::ChoiceList*>(list)) {
            if (!choice->choose(item)) problem("the list has no item \"" + item + "\"");
        } else {
            const int i = list->findText(item);
            if (i < 0) {
                problem("the list has no item \"" + item + "\"");
                return;
            }
            list->setCurrentIndex(i);
            emit list->activated(i);
        }
    }
    void set(const QString& name, const QString& text) {
        QWidget* c = target(name);
        if (!c) return;
        if (auto* box = qobject_cast<ui::MaskedAngleBox*>(c)) {
            // Typed from its first place: the digits (and a sign) go into the digit positions.
            box->setFocus();
            QApplication::processEvents();
            box->deselect();
            box->setCursorPosition(0);
            QString typed = text;
            typed.remove(QRegularExpression(QStringLiteral("[°′″'\"]")));
            QTest::keyClicks(box, typed);
            leave(box);
        } else if (auto* box = qobject_cast<QLineEdit*>(c)) {
            setBox(box, box, text);
        } else if (auto* list = qobject_cast<QComboBox*>(c); list && list->isEditable()) {
            setBox(list, list->lineEdit(), text);
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(c)) {
            spin->setFocus();
            spin->selectAll();
            QTest::keyClicks(spin, text);
            leave(spin);
        } else {
            problem(name + " is no box");
        }
    }
    void setBox(QWidget* control, QLineEdit* box, const QString& text) {
        control->setFocus();
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        box->clear();
        QTest::keyClicks(box, text);
        leave(control);
    }
    // The drop-down list the window shows over a grid cell, if any.
    QComboBox* listOverCell(QTableWidget* grid, int row, int col) {
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        const QPoint centre = grid->viewport()->mapToGlobal(cell.center());
        for (QComboBox* list : w_->findChildren<QComboBox*>()) {
            if (!list->isVisible() || list->objectName().isEmpty()) continue;
            if (QRect(list->mapToGlobal(QPoint(0, 0)), list->size()).contains(centre)) return list;
        }
        return nullptr;
    }
    void typeCell(const QString& name, int row, int col, const QString& text) {
        QWidget* c = target(name);
        if (!c) return;
        auto* table = qobject_cast<QTableWidget*>(c);
        if (!table) {
            problem(name + " is no grid");
            return;
        }
        if (row < 0 || col < 0 || row >= table->rowCount() || col >= table->columnCount()) {
            problem(QStringLiteral("the grid has %1 rows and %2 columns").arg(table->rowCount()).arg(table->columnCount()));
            return;
        }
        if (auto* grid = qobject_cast<ui::FlexGrid*>(c)) {
            ui::GridCellEditor* editor = nullptr;
            for (ui::GridCellEditor* e : w_->findChildren<ui::GridCellEditor*>())
                if (e->grid() == grid) editor = e;
            if (!editor) {
                problem("the grid is not typed into");
                return;
            }
            grid->setCurrentCell(row, col);
            grid->setFocus();
            QApplication::processEvents();
            if (!editor->isOpen() || editor->editRow() != row || editor->editCol() != col) {
                // A cell filled by choice shows its list over it: the item is chosen there.
                if (QComboBox* list = listOverCell(grid, row, col)) {
                    pick(list->objectName(), text);
                    away_->setFocus();
                    QApplication::processEvents();
                    return;
                }
                problem("the cell takes no typing");
                return;
            }
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Delete);
            QTest::keyClicks(editor, text);
        } else {
            table->setCurrentCell(row, col);
            table->setFocus();
            QApplication::processEvents();
            if (!table->item(row, col)) table->setItem(row, col, new QTableWidgetItem);
            table->item(row, col)->setText(text);
        }
        // Out of the grid, as the user leaves it for the next step.
        away_->setFocus();
        QApplication::processEvents();
    }

    QWidget* w_;
    ui::ScriptedDialogs& dialogs_;
    QString page_;
    QPushButton* away_;
    const PageRow* step_ = nullptr;
    int index_ = 0;
    std::size_t seen_ = 0;
    std::vector<QString> pending_;
    QStringList opened_;
};

}  // namespace kesta::test
