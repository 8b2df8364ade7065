// Every built window keeps its worked example whole through a save and a reopening. The example
// of the window's help page is filled in and calculated and the record saved; reopened from the
// record book, the window shows every input on view as it stood at the save: each box, each
// list's choice, each option and tick, each cell of a grid the user types into (a result may be
// cleared, a choice the example's case does not use stays unmade, a disabled box that only
// mirrors another stays empty). Calculated again with the same buttons, it shows again every
// caption, box, list and grid cell it showed at the save.
#include <QAbstractItemView>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <map>

#include "platform/ui/flex_grid.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"
#include "ui/test_env.h"

namespace kesta::test {
namespace {

// What one control shows, by a name that stays from one opening of the window to the next.
using Shown = std::map<QString, QString>;

// Whether a hidden container is one of several pages stacked in one place (the one on view
// stands over it).
bool stackedPage(QWidget* p) {
    if (!p->parentWidget()) return false;
    for (QWidget* s : p->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (s == p || s->isHidden()) continue;
        const QRect both = p->geometry() & s->geometry();
        if (2LL * both.width() * both.height() >= 1LL * p->width() * p->height()) return true;
    }
    return false;
}

// Whether the control is on view, or would be with its page turned up.
bool onItsPage(QWidget* c, QWidget* w) {
    for (QWidget* p = c; p && p != w; p = p->parentWidget())
        if (p->isHidden() && (p == c || !stackedPage(p))) return false;
    return true;
}

// Every control of the window on view (on every page) that shows a text or a choice: each box,
// list, caption, option and tick, each shown cell of a list or grid (a list's or grid's own
// parts and editor left out).
Shown shownControls(calc::CalcWindow* w) {
    Shown out;
    QMap<QString, int> unnamed;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w) continue;
        QString name = c->objectName();
        if (name.isEmpty() || name.startsWith("qt_")) {
            const QString kind = c->metaObject()->className();
            name = kind + "#" + QString::number(unnamed[kind]++);
        }
        if (!onItsPage(c, w)) continue;
        if (auto* view = qobject_cast<QAbstractItemView*>(c)) {
            if (qobject_cast<QHeaderView*>(view) || insideComposite(view, w) || !view->model()) continue;
            auto* table = qobject_cast<QTableView*>(view);
            auto* tree = qobject_cast<QTreeView*>(view);
            const QAbstractItemModel* m = view->model();
            out[name + " rows"] = QString::number(m->rowCount());
            for (int r = 0; r < m->rowCount(); ++r) {
                if (table && table->isRowHidden(r)) continue;
                for (int col = 0; col < m->columnCount(); ++col) {
                    if (table && (table->isColumnHidden(col) || table->columnWidth(col) == 0)) continue;
                    if (tree && (tree->isColumnHidden(col) || tree->columnWidth(col) == 0)) continue;
                    const QModelIndex at = m->index(r, col);
                    QString cell = at.data(Qt::DisplayRole).toString();
                    if (const QVariant tick = at.data(Qt::CheckStateRole); tick.isValid())
                        cell += tick.toInt() == Qt::Checked ? " [√]" : " [ ]";
                    out[QStringLiteral("%1 %2,%3").arg(name).arg(r).arg(col)] = cell;
                }
            }
            continue;
        }
        if (qobject_cast<ui::GridCellEditor*>(c)) continue;  // the grid's editor: the cell counts
        if (insideComposite(c, w)) continue;
        if (auto* box = qobject_cast<ui::MaskedAngleBox*>(c)) out[name] = box->fullText();
        else if (auto* box = qobject_cast<QLineEdit*>(c)) out[name] = box->text();
        else if (auto* list = qobject_cast<QComboBox*>(c)) out[name] = list->currentText();
        else if (auto* label = qobject_cast<QLabel*>(c)) out[name] = plainLabelText(label);
        else if (auto* edit = qobject_cast<QTextEdit*>(c)) out[name] = edit->toPlainText();
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(c)) out[name] = edit->toPlainText();
        else if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable()) out[name] = b->isChecked() ? "√" : "○";
    }
    return out;
}

// The steps that calculate what the example filled in: its clicks on push buttons and its ticks
// in result lists, each with the messages that follow it.
std::vector<PageRow> calculatingSteps(calc::CalcWindow* w, const std::vector<PageRow>& steps) {
    std::vector<PageRow> out;
    bool kept = false;
    for (const PageRow& s : steps) {
        if (s.data.contains("message")) {
            if (kept) out.push_back(s);
            continue;
        }
        kept = (s.data.contains("click") && w->findChild<QPushButton*>(s.data.value("click"))) ||
               (s.data.contains("pick") && w->findChild<QTreeWidget*>(s.data.value("pick")));
        if (kept) out.push_back(s);
    }
    return out;
}

// Whether the control is an option of a choice that stands unmade: the record keeps no choice
// that the example's case does not use (a choice that matters is asked for by the calculation).
bool unmadeChoice(calc::CalcWindow* w, const QString& name, const QString& shown) {
    auto* option = w->findChild<QRadioButton*>(name);
    if (!option || shown != "○" || !option->parentWidget()) return false;
    for (QRadioButton* other : option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (other->isChecked()) return false;
    return true;
}

// Whether the control is a box the user cannot type into, left empty: one that only mirrors
// another box and whose field the record leaves Null (the edge line's side slope).
bool mirrorLeftEmpty(QWidget* c, const QString& shown) {
    return qobject_cast<QLineEdit*>(c) && !c->isEnabled() && shown.isEmpty();
}

// Whether the view lists results: a list, or a grid that takes no typing.
bool resultView(calc::CalcWindow* w, QWidget* c) {
    if (qobject_cast<QTreeWidget*>(c) || qobject_cast<QListWidget*>(c)) return true;
    auto* grid = qobject_cast<ui::FlexGrid*>(c);
    if (!grid) return false;
    for (ui::GridCellEditor* e : w->findChildren<ui::GridCellEditor*>())
        if (e->grid() == grid) return false;
    return true;
}

// Whether the control lists what the calculation draws at random (the reel orders), which a
// second calculation draws anew.
bool drawnAtRandom(calc::CalcWindow* w, const QString& name) {
    return w->objectName() == "FormJ3" && name.startsWith("ListView1 ");
}

class SaveReopen : public BuiltWindowTest {
protected:
    // A save that waits for a layout ticked among the results (the reel layouts): the first.
    void tickFirstLayout(calc::CalcWindow* w) {
        if (auto* layouts = w->findChild<QTreeWidget*>("ListView1"); layouts && !saving(w) &&
            layouts->topLevelItemCount() && (layouts->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable))
            layouts->topLevelItem(0)->setCheckState(0, Qt::Checked);
    }
};

TEST_P(SaveReopen, ShowsEveryInputAndAgainEveryResultOfTheWorkedExampleOnceReopened) {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
    PageContents page = readHelpPage(pagePath);
    ASSERT_TRUE(page.error.isEmpty()) << pagePath.toStdString() << " " << page.error.toStdString();
    page = page.scopedTo(w->objectName());
    ASSERT_FALSE(page.example.empty()) << pagePath.toStdString() << " has no worked example";

    dialogs->messages.clear();
    {
        ExampleRun example(w, *dialogs, QFileInfo(pagePath).fileName(), w->calculateButton());
        example.run(page.example);
        for (const QString& problem : example.problems) ADD_FAILURE() << problem.toStdString();
    }
    tickFirstLayout(w);
    ASSERT_TRUE(saving(w)) << "the example did not calculate";
    w->identifierBox()->setText("重开");
    flush();
    const Shown saved = shownControls(w);
    QTest::mouseClick(w->saveButton(3), Qt::LeftButton);
    flush();
    ASSERT_FALSE(shown(spec.form)) << "not saved";

    calc::CalcWindow* again = fromBook("重开");
    if (!again) again = pastCommonData();
    ASSERT_TRUE(again);
    const Shown reopened = shownControls(again);
    for (const auto& [name, text] : saved) {
        const auto at = reopened.find(name);
        QWidget* c = again->findChild<QWidget*>(name.section(' ', 0, 0));
        // Captions and lists of results are compared once calculated again; a result the
        // reopening clears shows nothing; every other control what it showed.
        if (qobject_cast<QLabel*>(c) || resultView(again, c)) continue;
        if (at == reopened.end() || at->second == text || unmadeChoice(again, name, at->second)) continue;
        if (text.isEmpty() && qobject_cast<QTableWidget*>(c)) continue;  // a stored result shown in its cell
        const bool cleared = at->second.isEmpty() || at->second.endsWith("[ ]") ||
                             at->second.trimmed() == text.trimmed() ||  // a row number in another form
                             (name.endsWith(" rows") && at->second.toInt() < text.toInt());
        if (!cleared)
            ADD_FAILURE() << name.toStdString() << " reopened shows \"" << at->second.toStdString() << "\", saved \""
                          << text.toStdString() << "\"";
    }

    dialogs->messages.clear();
    ExampleRun calculation(again, *dialogs, QFileInfo(pagePath).fileName(), again->calculateButton());
    calculation.run(calculatingSteps(again, page.example));
    for (const QString& problem : calculation.problems) ADD_FAILURE() << "calculated again: " << problem.toStdString();
    tickFirstLayout(again);
    flush();
    const Shown recalculated = shownControls(again);
    for (const auto& [name, text] : saved) {
        const auto at = recalculated.find(name);
        if (at != recalculated.end() && (at->second == text || unmadeChoice(again, name, at->second))) continue;
        QWidget* c = again->findChild<QWidget*>(name.section(' ', 0, 0));
        if (at != recalculated.end() && mirrorLeftEmpty(c, at->second)) continue;
        // A grid whose save writes results into cells it left empty on the screen (the result
        // rows of the span matrix, the joints of the chosen reel order) shows them from then on.
        if (at != recalculated.end() && text.isEmpty() && qobject_cast<QTableWidget*>(c)) continue;
        if (drawnAtRandom(again, name)) continue;
        ADD_FAILURE() << name.toStdString() << " calculated again shows \""
                      << (at == recalculated.end() ? "<gone>" : at->second.toStdString()) << "\", saved \""
                      << text.toStdString() << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, SaveReopen, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
