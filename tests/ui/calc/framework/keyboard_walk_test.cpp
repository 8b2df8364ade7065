// The keyboard of every built calculation window, as a user works it: the window opens with the
// focus on the identifier, so the first keys typed go there; Tab and Enter walk the same round
// of stops; from every input the first button reached that goes on or away is the compute or
// next button, never a save or abandon button; Enter on any stop never saves, abandons or
// closes. The same holds on every page of a window with pages: from the first stop of the page
// on view, the button that goes on comes before any save or abandon button.
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <functional>

#include "common/fsigma_window.h"
#include "common/span_table_window.h"
#include "ui/calc/framework/built_windows.h"

namespace kesta::test {
namespace {

// The name a stop is known by: its own object name or, for a part of a composite control (the
// line edit of an editable list), the composite's.
QString stopName(QWidget* w, QWidget* window) {
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_")) return p->objectName();
    return "<unnamed>";
}

bool savesOrLeaves(const QString& name) { return name.startsWith("Cmd保存") || name.startsWith("Cmd放弃"); }
// The compute button (whatever its caption: "进行计算", "计算 >>") or the next-page button.
bool goesOn(const QString& name) {
    return name.startsWith("Cmd计算") || name.startsWith("Cmd下一步") || name.startsWith("Command_下一步");
}

// A stop as the walk met it (grids make and drop their cell editors as the focus passes).
struct Stop {
    QString name;
    bool pushButton;
};

// The stops that pressing key visits from the focus, once round (bounded: a round that does not
// come back ends after as many steps as the window has widgets); atEachStop runs on every stop
// before the key is pressed there.
std::vector<Stop> walk(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                       const std::function<void(QWidget*)>& atEachStop = {}) {
    std::vector<Stop> seen;
    QPointer<QWidget> start = QApplication::focusWidget();
    const int bound = static_cast<int>(window->findChildren<QWidget*>().size()) + 2;
    for (int i = 0; i < bound; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != window || (i > 0 && f == start)) break;
        seen.push_back({stopName(f, window), qobject_cast<QPushButton*>(f) != nullptr});
        if (atEachStop) atEachStop(f);
        QTest::keyClick(f, key, modifiers);
        QApplication::processEvents();
    }
    return seen;
}

QStringList names(const std::vector<Stop>& stops) {
    QStringList out;
    for (const Stop& s : stops) out << s.name;
    return out;
}

// The first button of the round after position i that goes on or away.
QString firstButtonAfter(const QStringList& round, int i) {
    for (int k = 1; k <= round.size(); ++k) {
        const QString& n = round[(i + k) % round.size()];
        if (goesOn(n) || savesOrLeaves(n)) return n;
    }
    return "<none>";
}

// From every input of the round (a stop that is not a push button), the first button reached
// that goes on or away goes on.
void expectEveryInputGoesOnFirst(const std::vector<Stop>& stops, const std::string& where) {
    const QStringList round = names(stops);
    for (int i = 0; i < round.size(); ++i) {
        if (stops[static_cast<std::size_t>(i)].pushButton) continue;
        const QString reached = firstButtonAfter(round, i);
        EXPECT_TRUE(goesOn(reached)) << where << ": from " << round[i].toStdString() << " Tab reaches "
                                     << reached.toStdString() << " first; round "
                                     << round.join(" → ").toStdString();
    }
}

// Containers that stand at one place with others, shown one at a time (pages), which hold a
// stop: each with the siblings it stands over.
std::vector<std::pair<QWidget*, std::vector<QWidget*>>> pagesOf(calc::CalcWindow* w) {
    std::vector<std::pair<QWidget*, std::vector<QWidget*>>> out;
    const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : children) {
        if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c) ||
            qobject_cast<QAbstractScrollArea*>(c) || qobject_cast<QLabel*>(c) || c == w->commandPanel())
            continue;
        std::vector<QWidget*> others;
        for (QWidget* o : children)
            if (o != c && o->geometry() == c->geometry() && !qobject_cast<QAbstractButton*>(o)) others.push_back(o);
        if (others.empty()) continue;
        c->show();
        for (QWidget* o : others) o->hide();
        if (w->firstTabStop(c)) out.emplace_back(c, others);
    }
    return out;
}

class KeyboardWalk : public BuiltWindowTest {
protected:
    calc::CalcWindow* openActive() {
        calc::CalcWindow* w = open();
        if (!w) return nullptr;
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        flush();
        return w;
    }
};

TEST_P(KeyboardWalk, OpensOnTheIdentifierAndTabAndEnterWalkOneRoundThatGoesOnFirst) {
    calc::CalcWindow* w = openActive();
    ASSERT_TRUE(w);
    // The identifier, or the first stop of a window that shows none (a list of foundations).
    const bool identified = w->identifierBox()->isVisibleTo(w);
    QWidget* first = identified ? w->identifierBox() : w->firstTabStop();
    ASSERT_TRUE(first);
    EXPECT_EQ(QApplication::focusWidget(), first)
        << "opens on " << (QApplication::focusWidget() ? described(QApplication::focusWidget()) : "nothing");
    if (identified) {
        // The first key typed goes into the identifier.
        QTest::keyClicks(QApplication::focusWidget(), "A1");
        EXPECT_EQ(w->identifierBox()->text(), "A1");
    }

    first->setFocus();
    const std::vector<Stop> tabs = walk(w, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first) << "Tab does not come round; round " << names(tabs).join(" → ").toStdString();
    expectEveryInputGoesOnFirst(tabs, "page 1");

    QPointer<calc::CalcWindow> alive(w);
    first->setFocus();
    const std::vector<Stop> enters = walk(w, Qt::Key_Return);
    flush();
    ASSERT_TRUE(alive) << "Enter closed the window";
    EXPECT_TRUE(w->isVisible()) << "Enter left the window";
    EXPECT_EQ(names(enters), names(tabs));
    if (identified) EXPECT_EQ(w->identifierBox()->text(), "A1");
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
}

// The number pad's Enter is the main Enter key: from the identifier it walks the same round.
// Enter with Shift or Ctrl held is no Enter: on no stop does it move the focus, save, leave or
// speak.
TEST_P(KeyboardWalk, TheNumberPadsEnterWalksTheRoundOfTheMainEnterAndAHeldShiftOrCtrlStops) {
    calc::CalcWindow* w = openActive();
    ASSERT_TRUE(w);
    QWidget* first = w->identifierBox()->isVisibleTo(w) ? w->identifierBox() : w->firstTabStop();
    ASSERT_TRUE(first);
    first->setFocus();
    const QStringList enters = names(walk(w, Qt::Key_Return));
    ASSERT_GT(enters.size(), 1);

    QPointer<calc::CalcWindow> alive(w);
    const auto heldEntersStay = [&](QWidget* control) {
        QPointer<QWidget> stop(control);
        const QString at = stopName(control, w);
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::ShiftModifier)},
                                             std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                             std::pair{Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier},
                                             std::pair{Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier}}) {
            if (!stop) return;
            QTest::keyClick(stop, key, modifiers);
            QApplication::processEvents();
            ASSERT_TRUE(alive) << at.toStdString() << ": a held Enter closed the window";
            QWidget* now = QApplication::focusWidget();
            EXPECT_EQ(now ? stopName(now, w) : QString("<nothing>"), at)
                << "a held Enter (" << int(modifiers) << ") moved the focus";
            if (now != stop && stop) stop->setFocus();  // the walk goes on from where it was
        }
    };
    first->setFocus();
    const QStringList padEnters = names(walk(w, Qt::Key_Enter, Qt::KeypadModifier));
    flush();
    ASSERT_TRUE(alive) << "Enter closed the window";
    EXPECT_TRUE(w->isVisible()) << "Enter left the window";
    EXPECT_EQ(padEnters, enters);
    // (Held apart from the walks compared: Shift is a key of its own, which a grid's cell editor
    // takes as typing that clears the results.)
    first->setFocus();
    walk(w, Qt::Key_Return, Qt::NoModifier, heldEntersStay);
    ASSERT_TRUE(alive) << "Enter closed the window";
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
}

// The options and the short lists show and hide inputs: after each choice the round still goes
// on first from every input.
TEST_P(KeyboardWalk, AfterEveryChoiceEveryInputStillGoesOnFirst) {
    calc::CalcWindow* w = openActive();
    ASSERT_TRUE(w);
    std::vector<std::pair<QPointer<QWidget>, int>> choices;  // an option button, or a list and an item
    for (QRadioButton* b : w->findChildren<QRadioButton*>()) choices.emplace_back(b, -1);
    for (calc::ChoiceList* l : w->findChildren<calc::ChoiceList*>())
        if (l->count() <= 4)
            for (int i = 0; i < l->count(); ++i) choices.emplace_back(l, i);
    for (const auto& [control, item] : choices) {
        if (!control || !control->isVisibleTo(w) || !control->isEnabled()) continue;
        const std::string what = stopName(control, w).toStdString() + (item >= 0 ? " " + std::to_string(item) : "");
        if (auto* b = qobject_cast<QRadioButton*>(control.data()))
            b->click();
        else if (auto* l = qobject_cast<calc::ChoiceList*>(control.data()))
            l->choose(l->itemText(item));
        QApplication::processEvents();
        if (QWidget* first = w->firstTabStop()) first->setFocus();
        expectEveryInputGoesOnFirst(walk(w, Qt::Key_Tab), "after " + what);
    }
    dialogs->messages.clear();
}

// Whether a stop takes a value: a box, a list, an option, a grid typed into (a list of results
// takes none).
bool takesInput(QWidget* w) {
    if (auto* box = qobject_cast<QLineEdit*>(w)) return !box->isReadOnly();
    return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
           qobject_cast<QTableView*>(w);
}

// On a page of inputs the button that goes on comes before saving or leaving; from a page of
// results (its stops take no value) Tab goes on toward the saves (enabled, as a result enables
// them): past the results it reaches a button, never an input.
TEST_P(KeyboardWalk, OnEveryPageTheButtonThatGoesOnComesBeforeSavingOrLeaving) {
    calc::CalcWindow* w = openActive();
    ASSERT_TRUE(w);
    for (const auto& [page, others] : pagesOf(w)) {
        page->show();
        for (QWidget* o : others) o->hide();
        // The buttons that go on stand at their places, usable (which of them a page shows or
        // enables is the window's page turn; the order is what is walked here).
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (goesOn(b->objectName()) &&
                std::none_of(others.begin(), others.end(), [b](QWidget* o) { return o->isAncestorOf(b); })) {
                b->show();
                b->setEnabled(true);
            }
        QApplication::processEvents();
        QWidget* first = w->firstTabStop(page);
        ASSERT_TRUE(first);
        bool inputs = false;
        for (QWidget* c : page->findChildren<QWidget*>())
            if (c->isVisibleTo(w) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && takesInput(c)) inputs = true;
        for (int i : {2, 3}) w->saveButton(i)->setEnabled(!inputs);
        first->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const std::vector<Stop> round = walk(w, Qt::Key_Tab);
        ASSERT_FALSE(round.empty());
        const QStringList seen = names(round);
        if (inputs) {
            const QString reached = firstButtonAfter(seen, 0);
            EXPECT_TRUE(goesOn(reached)) << page->objectName().toStdString() << ": from " << seen.front().toStdString()
                                         << " Tab reaches " << reached.toStdString() << " first; round "
                                         << seen.join(" → ").toStdString();
            continue;
        }
        // Past the results, the first stop is a button toward the saves, never an input (the
        // identifier, whose text the next key typed would replace).
        std::size_t past = 0;
        while (past < round.size() && page->findChild<QWidget*>(round[past].name)) ++past;
        ASSERT_LT(past, round.size());
        const QString next = round[past].name;
        EXPECT_TRUE(round[past].pushButton && (goesOn(next) || next.startsWith("Cmd保存")))
            << page->objectName().toStdString() << " (results): from " << seen.front().toStdString() << " Tab reaches "
            << next.toStdString() << "; round " << seen.join(" → ").toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, KeyboardWalk, ::testing::ValuesIn(builtWindows()), builtWindowName);

// The windows beside the calculations where numbers are typed: the f-σ tool, the common span
// table and the common line data. Each opens with the focus on its first box, so that the first
// keys typed go there, and Enter walks the round of Tab, pressing no button: typed numbers never
// run together ("425" Enter "13.2" goes into two boxes).
struct ToolWindow {
    const char* name;
    const char* firstBox;
};

void PrintTo(const ToolWindow& w, std::ostream* os) { *os << w.name; }

class ToolKeyboardWalk : public CalcFixture<calc::CalcWindow>, public ::testing::WithParamInterface<ToolWindow> {
protected:
    ToolKeyboardWalk()
        : CalcFixture({.form = "FormK9", .key = "K9", .table = "K9倾斜档",
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::registerCalcWindows();
                       },
                       .quietRecordBook = true}) {}
    void TearDown() override {
        delete tool;
        CalcFixture::TearDown();
    }

    // The window as the user reaches it, shown and active.
    QWidget* openTool() {
        const QString name = QString::fromUtf8(GetParam().name);
        QWidget* t = nullptr;
        if (name == "Form_fσ") {
            setCommonData(openingCommonData());
            tool = t = new common::FSigmaWindow(*state, "f-σ换算等计算", window.get());
        } else if (name == "Form档距") {
            tool = t = common::SpanTableWindow::create(*state, window.get());
        } else {
            // A calculation that needs the common line data, on a document without it.
            openNew();
            t = shown(name);
        }
        if (!t) return nullptr;
        t->show();
        t->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(t));
        flush();
        return t;
    }

    QPointer<QWidget> tool;
};

TEST_P(ToolKeyboardWalk, OpensOnItsFirstBoxAndEnterWalksTheRoundOfTab) {
    QPointer<QWidget> t = openTool();
    ASSERT_TRUE(t);
    QWidget* first = t->findChild<QWidget*>(QString::fromUtf8(GetParam().firstBox));
    ASSERT_TRUE(first) << GetParam().firstBox;
    EXPECT_EQ(QApplication::focusWidget(), first)
        << "opens on " << (QApplication::focusWidget() ? described(QApplication::focusWidget()) : "nothing");
    first->setFocus(Qt::TabFocusReason);
    const std::vector<Stop> tabs = walk(t, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first) << "Tab does not come round; round " << names(tabs).join(" → ").toStdString();
    ASSERT_GT(tabs.size(), 2u);
    first->setFocus(Qt::TabFocusReason);
    const std::vector<Stop> enters = walk(t, Qt::Key_Return);
    flush();
    ASSERT_TRUE(t) << "Enter closed the window";
    EXPECT_TRUE(t->isVisible()) << "Enter left the window";
    EXPECT_EQ(names(enters), names(tabs));
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, ToolKeyboardWalk,
                         ::testing::Values(ToolWindow{"Form_fσ", "Text_s"}, ToolWindow{"Form档距", "DBGrid"},
                                           ToolWindow{"Form基本", "Text地线型"}),
                         [](const ::testing::TestParamInfo<ToolWindow>& info) {
                             const std::string n = info.param.name;
                             return n == "Form_fσ" ? std::string("FSigma") : n == "Form档距" ? std::string("SpanTable")
                                                                                             : std::string("CommonData");
                         });

// The tab orders that the windows' own descriptions state, from the identifier once round as a
// new calculation opens (hidden and disabled controls skipped; the buttons of an option group
// stand as the group).
class StatedTabOrder : public CalcFixture<calc::CalcWindow>,
                       public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    StatedTabOrder()
        : CalcFixture({.form = QString("Form") + GetParam().first, .key = GetParam().first,
                       .registerWindows = [] {
                           common::registerCommonWindows();
                           common::registerSpanAndToolWindows();
                           calc::registerCalcWindows();
                       },
                       .quietRecordBook = true}) {}
};

QStringList groupsCollapsed(const QStringList& round) {
    QStringList out;
    for (QString n : round) {
        if (n.startsWith("Option") && n.endsWith(')')) n = n.left(n.lastIndexOf('('));
        if (out.isEmpty() || out.back() != n) out << n;
    }
    return out;
}

TEST_P(StatedTabOrder, IsTheOrderTheWindowStates) {
    setCommonData(openingCommonData());
    openNew();
    calc::CalcWindow* w = pastCommonData();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->identifierBox()->setFocus();
    const QStringList round = groupsCollapsed(names(walk(w, Qt::Key_Tab)));
    EXPECT_EQ(round.join(" "), QString::fromUtf8(GetParam().second));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StatedTabOrder,
    ::testing::Values(
        // The four-point erection: the first page, then the page buttons before saving and
        // abandoning (the lower pages come after those; "<< 上一步" and saving are disabled).
        std::pair{"I6", "Text编号 Option_抱杆 Option_制动 Option_吊绳 Combo抱杆 ComboMT Combo塔形 Combo_μ Combo_N滑车 "
                        "Text_b Text_c Text_d Text_e Text_z Text_g Text_a Text_i Text_s Text_n Text_f Text_r Text_m "
                        "Cmd下一步 Cmd放弃(1) Cmd放弃(2)"},
        // The rock anchor: the result box and φ after saving and abandoning.
        std::pair{"E8", "Text编号 Option_岩石 Option_锚杆 Text_d Text_p Text_σ Text_h Text_τ1 Text_τ2 Text_α Text_m "
                        "Text_γ Text_k2 Text_K Cmd计算 Cmd放弃(1) Cmd放弃(2) Text_T Text_φ"},
        // The state equation: its result box is skipped.
        std::pair{"N6", "Text编号 Text_L Text_e Text_s Combo_α Text_w1 Text_t1 Text_σ1 Text_W2 Text_t2 Cmd计算 "
                        "Cmd放弃(1) Cmd放弃(2)"}),
    [](const ::testing::TestParamInfo<std::pair<const char*, const char*>>& info) {
        return std::string(info.param.first);
    });

}  // namespace
}  // namespace kesta::test
