// Numbers beyond the range of numbers, below it and a text that is no number, typed key by key
// into every box, editable list and grid cell of every built calculation window: the program
// stays up (no handler lets an exception out: the guards that would stop one count it),
// "进行计算" ends with a message (or with results that are all numbers), and no result shows
// "nan" or "inf". After each text every button of the window is pressed while the text stands
// as typed (as a stored record's text stands in a box before it is ever left), the save and
// abandon buttons excepted; then the text is typed again and "进行计算" clicked, the box left
// as a click on it leaves it.
//
// Boxes on pages or frames that the window keeps hidden at this moment (the later pages of the
// erection wizards, the boxes of another choice) are shown for the typing and hidden again after
// it: the wizards' page buttons check the page before they move on, so they are no way there
// for a window that has just opened.
//
// The second check reaches every page as the user does, through the worked example of the
// window's help page, and there presses every button after an unusable number in each box in
// turn: each press that goes otherwise than with the box's own number says why with a message.
#include <QAbstractItemView>
#include <QFileInfo>
#include <algorithm>
#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

#include "platform/ui/data_grid.h"
#include "platform/ui/flex_grid.h"
#include "platform/ui/masked_angle_box.h"
#include "session/guarded_application.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/help/example_run.h"
#include "ui/help/help_page.h"
#include "ui/test_env.h"

namespace kesta::test {
namespace {

// The hostile texts, and whether each overflows.
struct Hostile {
    const char* text;
    bool overflows;
};
constexpr Hostile HostileTexts[] = {
    {"1e999", true},
    {"-1e999", true},
    {"1e-999", false},  // below the smallest double: reads as 0
    {"nan", false},     // no number at all
};

// A place the user types into: a box or editable list (row < 0), or a grid cell.
struct TypingPlace {
    QPointer<QWidget> control;
    int row = -1, col = -1;
    std::string name() const {
        if (!control) return "<gone>";
        std::string s = described(control);
        if (row >= 0) s += " cell " + std::to_string(row) + "," + std::to_string(col);
        return s;
    }
};

bool isGridEditor(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (qobject_cast<ui::GridCellEditor*>(p)) return true;
    return false;
}

// Every place of the window that takes typing, in creation order: its line edits (the hidden
// trace excepted), its editable lists, and the cells of its grids in which an editor opens.
std::vector<TypingPlace> typingPlaces(calc::CalcWindow* w) {
    std::vector<TypingPlace> out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w) continue;
        if (auto* list = qobject_cast<QComboBox*>(c)) {
            if (list->isEditable() && list->isEnabled()) out.push_back({list});
            continue;
        }
        if (auto* box = qobject_cast<QLineEdit*>(c)) {
            if (box == w->traceBox() || box->isReadOnly() || !box->isEnabled() || isGridEditor(box)) continue;
            if (insideComposite(box, w)) continue;  // a list's or spin box's own line
            out.push_back({box});
            continue;
        }
        if (auto* grid = qobject_cast<ui::FlexGrid*>(c)) {
            // Every row of the first two data columns and the first two rows of every column:
            // the rows of a grid differ in meaning, its further columns repeat the first ones.
            for (int r = 1; r < grid->rows(); ++r)
                for (int col = 1; col < grid->cols(); ++col) {
                    if (grid->isColumnHidden(col) || grid->columnWidth(col) == 0 || grid->isRowHidden(r)) continue;
                    if (col <= 2 || r <= 2) out.push_back({grid, r, col});
                }
            continue;
        }
        if (auto* grid = qobject_cast<ui::DataGrid*>(c)) {
            // The line in which a new row is typed, every column.
            for (int col = 0; col < grid->columnCount(); ++col)
                if (!grid->isColumnHidden(col)) out.push_back({grid, grid->rowCount() - 1, col});
        }
    }
    return out;
}

// A text as a result shows a non-finite number.
bool showsNonFinite(const QString& text) {
    static const QRegularExpression nonFinite(QStringLiteral("(?<![A-Za-z])(nan|inf|infinity)(?![A-Za-z])"),
                                              QRegularExpression::CaseInsensitiveOption);
    return nonFinite.match(text).hasMatch();
}

// The steps a user takes in a window after typing a hostile text: the typing, the presses of its
// buttons, the way back to the window.
class HostileFixture : public BuiltWindowTest {
protected:
    void SetUp() override {
        BuiltWindowTest::SetUp();
        // A window that opens and waits (an import's span table, a picker, a progress dialog)
        // is closed at once, as a user who changes his mind.
        watch.setInterval(1);
        QObject::connect(&watch, &QTimer::timeout, [] {
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        watch.start();
    }
    void TearDown() override {
        watch.stop();
        BuiltWindowTest::TearDown();
    }

    // Shows what hides the place (its pages, frames, the control itself), as typing into it
    // needs; returns what it showed.
    static std::vector<QPointer<QWidget>> reveal(QWidget* c, QWidget* window) {
        std::vector<QPointer<QWidget>> shownNow;
        for (QWidget* p = c; p && p != window; p = p->parentWidget())
            if (p->isHidden()) shownNow.emplace_back(p);
        for (auto it = shownNow.rbegin(); it != shownNow.rend(); ++it) (*it)->show();
        flush();
        return shownNow;
    }

    // Types text into the place key by key, as a user does: into the box after selecting and
    // deleting what it holds; into a grid cell through the editor that opens on it. Each key
    // goes to the widget that has the focus. False when the place takes no typing now.
    static bool typeInto(const TypingPlace& place, const QString& text) {
        QWidget* c = place.control;
        if (!c || !c->isVisible() || !c->isEnabled()) return false;
        // Keys and the focus go to the window in front (a closed dialog may have left none).
        if (QApplication::activeWindow() != c->window()) {
            c->window()->activateWindow();
            (void)QTest::qWaitForWindowActive(c->window(), 1000);
        }
        QLineEdit* line = nullptr;
        if (auto* list = qobject_cast<QComboBox*>(c)) {
            list->setFocus();
            line = list->lineEdit();
        } else if (auto* box = qobject_cast<QLineEdit*>(c)) {
            box->setFocus();
            line = box;
        } else if (auto* grid = qobject_cast<ui::FlexGrid*>(c)) {
            // The cell made current, then the grid entered: its editor opens there.
            if (QWidget* away = c->window()->findChild<QWidget*>("Text编号")) away->setFocus();
            flush();
            grid->setCurrentCell(place.row, place.col);
            grid->setFocus();
            flush();
            line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        } else if (auto* table = qobject_cast<QTableWidget*>(c)) {
            table->setFocus();
            table->setCurrentCell(place.row, place.col);
            table->edit(table->currentIndex());
            flush();
            line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        }
        flush();
        if (!line || line->isReadOnly() || !line->isVisible()) return false;
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        for (QChar ch : text) {
            QWidget* to = QApplication::focusWidget();
            if (ch.unicode() < 0x80)
                QTest::keyClick(to ? to : line, ch.toLatin1());
            else  // a character no key of its own types
                QTest::sendKeyEvent(QTest::Click, to ? to : line, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        return true;
    }

    // Every text the window shows as a result (its read-only boxes, labels, lists and grid
    // cells) that shows a non-finite number. The boxes the user types into keep what he typed,
    // and so may the cells of a grid.
    static QStringList nonFiniteResults(calc::CalcWindow* w) {
        QStringList out;
        auto look = [&](QWidget* c, const QString& text) {
            for (const Hostile& h : HostileTexts)
                if (text.trimmed() == QLatin1String(h.text)) return;
            if (showsNonFinite(text)) out << QString::fromStdString(described(c)) + " \"" + text + "\"";
        };
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->window() != w || c == w->traceBox()) continue;
            if (auto* box = qobject_cast<QLineEdit*>(c)) {
                if (box->isReadOnly()) look(c, box->text());
            } else if (auto* l = qobject_cast<QLabel*>(c)) {
                look(c, l->text());
            } else if (auto* t = qobject_cast<QTableWidget*>(c)) {
                for (int r = 0; r < t->rowCount(); ++r)
                    for (int col = 0; col < t->columnCount(); ++col)
                        if (t->item(r, col)) look(c, t->item(r, col)->text());
            } else if (auto* t = qobject_cast<QTreeWidget*>(c)) {
                for (QTreeWidgetItemIterator it(t); *it; ++it)
                    for (int col = 0; col < t->columnCount(); ++col) look(c, (*it)->text(col));
            } else if (auto* l = qobject_cast<QListWidget*>(c)) {
                for (int i = 0; i < l->count(); ++i) look(c, l->item(i)->text());
            }
        }
        return out;
    }

    // The buttons a user may press here that leave the window open: every shown, enabled
    // button, option and check box but the save and abandon buttons, which close it.
    static std::vector<QPointer<QAbstractButton>> pressableButtons(calc::CalcWindow* w) {
        std::vector<QPointer<QAbstractButton>> out;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (b->window() != w || !b->isVisible() || !b->isEnabled()) continue;
            if (b == w->saveButton(2) || b == w->saveButton(3) || b == w->abandonButton(1) || b == w->abandonButton(2))
                continue;
            out.emplace_back(b);
        }
        return out;
    }

    // A click on the button, as the user gives it (an option or check box on its mark: the
    // centre of a wide one with a short caption takes no click).
    static void press(QAbstractButton* b) {
        const bool marked = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
        QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(8, b->height() / 2) : QPoint());
        flush();
    }

    // The button's click handler run from the event loop while the focus stays where it is
    // (as it runs for a button that takes no focus).
    static void pressInPlace(QAbstractButton* b) {
        QMetaObject::invokeMethod(b, &QAbstractButton::click, Qt::QueuedConnection);
        flush();
    }

    // After a button that went back to the common data ("<< 上一步"): on to the window again,
    // as the user does with "下一步 >>".
    void backToWindow(QPointer<calc::CalcWindow>& w) {
        if (w && w->isVisible()) return;
        calc::CalcWindow* again = pastCommonData();
        if (again) again->showNormal();
        w = again;
        flush();
    }

    // Closes the windows that a button opened beside the calculation window (a tool window).
    void closeOthers(calc::CalcWindow* w) {
        bool closed = false;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w && t != window.get() && t->isVisible() && !t->inherits("QMenu")) {
                t->close();
                closed = true;
            }
        if (closed) flush();
    }

    QTimer watch;
};

class HostileTyping : public HostileFixture {};

TEST_P(HostileTyping, KeepsTheProgramUpAndAnswersWithAMessage) {
    QPointer<calc::CalcWindow> w = open();
    ASSERT_TRUE(w);
    const std::vector<TypingPlace> places = typingPlaces(w);
    ASSERT_FALSE(places.empty());
    // Each grid with a cell editor took the typing in a cell at least.
    QHash<QWidget*, int> typedInto;
    for (const TypingPlace& place : places) {
        for (const Hostile& hostile : HostileTexts) {
            if (!w || !place.control) break;
            SCOPED_TRACE(place.name() + " \"" + hostile.text + "\"");
            const QString text = QString::fromLatin1(hostile.text);
            const std::vector<QPointer<QWidget>> revealed = reveal(place.control, w);
            int stopped = stoppedExceptions();
            // Each step lets no exception out of a handler (the guards stop and count any).
            auto noneLetOut = [&](const std::string& step) {
                EXPECT_EQ(stoppedExceptions(), stopped) << "a handler let an exception out " << step;
                stopped = stoppedExceptions();
            };
            // "进行计算" ends with a message (or with results, all of them numbers), where the
            // window offers it now (a wizard's comes with its last page).
            auto calculate = [&](bool byClick, const char* when) {
                if (!w->calculateButton()->isVisible() || !w->calculateButton()->isEnabled()) return;
                SCOPED_TRACE(when);
                const std::size_t before = dialogs->messages.size();
                if (byClick) press(w->calculateButton());
                else pressInPlace(w->calculateButton());
                ASSERT_TRUE(w) << "the window closed on 进行计算";
                noneLetOut("on 进行计算");
                const bool answered = dialogs->messages.size() > before;
                const bool computed = w->saveButton(2)->isEnabled();
                if (hostile.overflows) {
                    EXPECT_TRUE(answered || computed || w->spec().runtimeErrorText.isEmpty())
                        << "进行计算 ended without a message";
                }
                for (const QString& r : nonFiniteResults(w)) ADD_FAILURE() << "after 进行计算: " << r.toStdString();
            };

            const bool typedIn = typeInto(place, text);
            noneLetOut("while typing");
            if (typedIn) {
                ++typedInto[place.control];
                // While the box holds the text as typed (as it holds a stored record's text):
                // "进行计算", then every other button.
                calculate(false, "the text as typed");
                ASSERT_TRUE(w);
                for (const QPointer<QAbstractButton>& b : pressableButtons(w)) {
                    if (!w || !b || b == w->calculateButton() || !b->isVisible() || !b->isEnabled()) continue;
                    const std::string pressed = described(b);
                    pressInPlace(b);
                    backToWindow(w);
                    closeOthers(w);
                    ASSERT_TRUE(w) << "the window is gone after " << pressed;
                    noneLetOut("on " + pressed);
                    for (const QString& r : nonFiniteResults(w))
                        ADD_FAILURE() << "after " << pressed << ": " << r.toStdString();
                }
                // Out of the box to "进行计算", as a click on it moves the focus (the box
                // rewrites its text on leaving).
                if (place.control && place.control->isVisible()) {
                    typeInto(place, text);
                    noneLetOut("while typing again");
                    calculate(true, "the text as left");
                    ASSERT_TRUE(w);
                }
            }
            for (auto& p : revealed)
                if (p) p->hide();
            flush();
        }
    }
    for (ui::GridCellEditor* e : w->findChildren<ui::GridCellEditor*>())
        EXPECT_GT(typedInto.value(e->grid()), 0) << described(e->grid()) << " took no typing";
}

INSTANTIATE_TEST_SUITE_P(Windows, HostileTyping, ::testing::ValuesIn(builtWindows()), builtWindowName);

// Every button of every page of the window, pressed with a number it cannot use in a box of the
// page on view: the window is filled as a user fills it, with the worked example of its help
// page, and on every page the example reaches (before it turns the page, and before its last
// "进行计算") each box in turn is given "1e999", "-1e999" and "1e-999" while every button of the
// page is pressed. No press lets an exception out of its handler, and a press that goes
// otherwise than with the box's own number (so one that reads the box) says why with a message:
// the window's run-time message or the box's own check, never silence. A box that a press left
// (a window the press opened takes the focus, and an unusable number is no longer kept on
// leaving) is typed again before the next press.
class HostileButtons : public HostileFixture {
protected:
    // What a press did: whether a message showed, whether the window changed, and whether the
    // box was rewritten (left as a window the press opened took the focus, or set by the press).
    struct Outcome {
        bool message = false;
        bool changed = false;
        bool rewritten = false;
    };

    // The page on view: the names of the boxes, lists and buttons it shows.
    static QString pageOf(calc::CalcWindow* w) {
        if (!w || !w->isVisible()) return QStringLiteral("<hidden>");
        QStringList names;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->window() != w || !c->isVisible() || isGridEditor(c) || c == w->traceBox()) continue;
            auto* box = qobject_cast<QLineEdit*>(c);
            if ((box && !box->isReadOnly()) || qobject_cast<QComboBox*>(c) || qobject_cast<QAbstractButton*>(c))
                names << c->objectName();
        }
        names.sort();
        return names.join(' ');
    }

    // What the window shows besides the boxes typed into: its page, whether it can save, its
    // results (read-only boxes, labels) and its lists and grids.
    static QString shownState(calc::CalcWindow* w) {
        QString s = pageOf(w);
        if (!w || !w->isVisible()) return s;
        s += w->saveButton(2)->isEnabled() ? "|save" : "|nosave";
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if (c->window() != w || !c->isVisible() || c == w->traceBox() || isGridEditor(c)) continue;
            if (auto* box = qobject_cast<QLineEdit*>(c)) {
                if (box->isReadOnly() && !insideComposite(box, w)) s += '|' + box->text();
            } else if (auto* l = qobject_cast<QLabel*>(c)) {
                s += '|' + l->text();
            } else if (auto* v = qobject_cast<QAbstractItemView*>(c); v && v->model()) {
                const QAbstractItemModel* m = v->model();
                s += QStringLiteral("|%1x%2").arg(m->rowCount()).arg(m->columnCount());
                for (int r = 0; r < std::min(m->rowCount(), 200); ++r)
                    for (int col = 0; col < m->columnCount(); ++col) s += ',' + m->index(r, col).data().toString();
            }
        }
        return s;
    }

    // The buttons of the page a user presses: shown and enabled push buttons, and the save
    // buttons, pressed whenever a press before them enabled them; abandon, which closes the
    // window, comes last of all.
    static std::vector<QPointer<QAbstractButton>> pageButtons(calc::CalcWindow* w) {
        std::vector<QPointer<QAbstractButton>> out;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            const bool save = b == w->saveButton(2) || b == w->saveButton(3);
            if (b->window() != w || !b->isVisible() || (!b->isEnabled() && !save)) continue;
            if (qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b)) continue;
            if (b == w->abandonButton(1) || b == w->abandonButton(2)) continue;
            out.emplace_back(b);
        }
        return out;
    }

    static QAbstractButton* captioned(calc::CalcWindow* w, const QString& caption) {
        for (QAbstractButton* b : pageButtons(w))
            if (b->text().contains(caption)) return b;
        return nullptr;
    }

    // The window back where the box is on view (known pages in the order the example reached
    // them): back from the common data, then "<< 上一步" or "下一步 >>" towards the page swept,
    // a few presses at most.
    bool returnTo(QPointer<calc::CalcWindow>& w, const TypingPlace& place, const QString& page) {
        for (int i = 0; i < 4; ++i) {
            backToWindow(w);
            closeOthers(w);
            if (!w || !place.control) return false;
            if (place.control->isVisible()) return true;
            const auto at = [&](const QString& p) { return std::find(pages.begin(), pages.end(), p) - pages.begin(); };
            QAbstractButton* step = captioned(w, at(pageOf(w)) < at(page) ? "下一步" : "上一步");
            if (!step) return false;
            pressInPlace(step);
        }
        return w && place.control && place.control->isVisible();
    }

    // Presses the button with the box holding its text (typed again where a press left it).
    Outcome pressWith(QPointer<calc::CalcWindow>& w, QAbstractButton* b, const TypingPlace& place, const QString& text,
                      const QString& page) {
        if (boxText(place) != text) {
            typeInto(place, text);
            // (Typing again cleared the results: save is no longer there to press.)
            if (!b->isEnabled()) return {false, false, true};
        }
        const QString before = shownState(w);
        const std::size_t messages = dialogs->messages.size();
        const int stopped = stoppedExceptions();
        pressInPlace(b);
        Outcome out{dialogs->messages.size() > messages, shownState(w) != before, boxText(place) != text};
        EXPECT_EQ(stoppedExceptions(), stopped) << "a handler let an exception out on " << described(b);
        if (!returnTo(w, place, page)) ADD_FAILURE() << "after " << described(b) << " the window is not back on its page";
        return out;
    }

    static QString boxText(const TypingPlace& place) {
        if (auto* list = qobject_cast<QComboBox*>(place.control.data())) return list->currentText();
        if (auto* box = qobject_cast<QLineEdit*>(place.control.data())) return box->text();
        return QString();
    }

    // Every button of the page pressed after each hostile text in each box of the page.
    void sweep(QPointer<calc::CalcWindow>& w) {
        const QString page = pageOf(w);
        pages.push_back(page);
        SCOPED_TRACE("page " + page.toStdString());
        std::vector<TypingPlace> boxes;
        // (An angle box takes digits only, and the identifier is no number.)
        for (const TypingPlace& p : typingPlaces(w))
            if (p.row < 0 && p.control->isVisible() && !qobject_cast<ui::MaskedAngleBox*>(p.control.data()) &&
                p.control->objectName() != "Text编号")
                boxes.push_back(p);
        const std::vector<QPointer<QAbstractButton>> buttons = pageButtons(w);
        // Once round with the example's numbers, so that each press meets what the presses
        // before it leave.
        if (!boxes.empty())
            for (const auto& b : buttons)
                if (w && b && b->isVisible() && b->isEnabled()) pressWith(w, b, boxes.front(), boxText(boxes.front()), page);
        for (const TypingPlace& place : boxes) {
            if (!w || !place.control || !place.control->isVisible()) continue;
            const QString own = boxText(place);
            // The presses with the box's own number typed, twice: the second round starts
            // where each round with a text in this box ends.
            std::vector<Outcome> withOwn(buttons.size());
            for (int round = 0; round < 2; ++round) {
                typeInto(place, own);
                for (std::size_t i = 0; i < buttons.size(); ++i)
                    if (w && buttons[i] && buttons[i]->isVisible() && buttons[i]->isEnabled())
                        withOwn[i] = pressWith(w, buttons[i], place, own, page);
            }
            for (const char* hostile : {"1e999", "-1e999", "1e-999"}) {
                const QString text = QString::fromLatin1(hostile);
                SCOPED_TRACE(place.name() + " \"" + hostile + "\"");
                typeInto(place, text);
                for (std::size_t i = 0; i < buttons.size(); ++i) {
                    const QPointer<QAbstractButton>& b = buttons[i];
                    if (!w || !b || !b->isVisible() || !b->isEnabled()) continue;
                    const Outcome got = pressWith(w, b, place, text, page);
                    // A rewritten box changes the window by itself: the press went on.
                    const bool same = got.rewritten || withOwn[i].rewritten ||
                                      (got.message == withOwn[i].message && got.changed == withOwn[i].changed);
                    if (!same && !got.message)
                        ADD_FAILURE() << described(b) << " ended without a message (with \"" << own.toStdString() << "\" it "
                                      << (withOwn[i].message ? "showed a message" : withOwn[i].changed ? "went on" : "did nothing")
                                      << ", now it " << (got.changed ? "changed the window" : "did nothing") << ")";
                }
            }
            if (w && place.control && place.control->isVisible()) {
                typeInto(place, own);
                if (QWidget* away = w->calculateButton()) away->setFocus();
                flush();
            }
        }
    }

    std::vector<QString> pages;
};

TEST_P(HostileButtons, EndEveryUnusableNumberWithAMessage) {
    QPointer<calc::CalcWindow> w = open();
    ASSERT_TRUE(w);
    const QString pagePath = helpDir() + QString::number(w->spec().helpContextId) + ".html";
    PageContents page = readHelpPage(pagePath);
    ASSERT_TRUE(page.error.isEmpty()) << pagePath.toStdString() << " " << page.error.toStdString();
    page = page.scopedTo(QString::fromStdString(GetParam().form));
    const std::vector<PageRow>& steps = page.example;
    ASSERT_FALSE(steps.empty()) << pagePath.toStdString() << " has no worked example";
    // The pages are swept before each turn of the page and before the last "进行计算".
    std::vector<std::size_t> stops;
    std::size_t lastCalculation = steps.size();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const QString name = steps[i].data.value("click");
        if (name.isEmpty()) continue;
        if (name == w->calculateButton()->objectName()) lastCalculation = i;
        auto* b = w->findChild<QPushButton*>(name);
        if (b && b->text().contains("下一步")) stops.push_back(i);
    }
    stops.push_back(lastCalculation);
    for (std::size_t stop : stops) {
        // The window opened afresh and filled by the example up to the stop.
        if (!w) w = open();
        ASSERT_TRUE(w);
        ExampleRun example(w, *dialogs, QFileInfo(pagePath).fileName(), w->calculateButton());
        example.run(std::vector<PageRow>(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(stop)));
        for (const QString& problem : example.problems) ADD_FAILURE() << problem.toStdString();
        ASSERT_TRUE(w);
        sweep(w);
        ASSERT_TRUE(w);
        dialogs->messages.clear();
        if (stop != stops.back()) {
            w->Cmd放弃_Click(2);
            flush();
            w = nullptr;
        }
    }
    // Abandon, with an unusable number standing, closes the window and lets nothing out.
    std::vector<TypingPlace> boxes = typingPlaces(w);
    const int stopped = stoppedExceptions();
    if (!boxes.empty()) typeInto(boxes.back(), "1e999");
    pressInPlace(w->abandonButton(2));
    EXPECT_EQ(stoppedExceptions(), stopped) << "abandon let an exception out";
    EXPECT_FALSE(w && w->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Windows, HostileButtons, ::testing::ValuesIn(builtWindows()), builtWindowName);

}  // namespace
}  // namespace kesta::test
