// The option groups of the windows that have them, worked by keys as a user works them: Tab from
// the identifier meets each group once, at its chosen button; a Space there keeps the choice and
// changes nothing; Down chooses the next button and leaves the window as a click on that button
// does (the group's handler ran); Up goes back. On the laptop screen of 911 × 512 pixels, where
// the windows scroll, the same holds (a child run on that screen).
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include "support/fixtures.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/calc/framework/child_runs.h"

namespace kesta::test {
namespace {

constexpr const char* SmallScreenVariable = "KESTA_OPTION_KEYS_SMALL_SCREEN";

// What a user sees of the window: each control's place in it, shown or not, enabled or not, its
// text and its check.
QStringList seen(QWidget* w) {
    QStringList out;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (c->window() != w || c->objectName().isEmpty() || c->objectName().startsWith("qt_")) continue;
        QString s = c->objectName() + (c->isVisibleTo(w) ? " shown" : " hidden") + (c->isEnabled() ? "" : " disabled");
        if (auto* box = qobject_cast<QLineEdit*>(c)) s += " [" + box->text() + "]";
        if (auto* label = qobject_cast<QLabel*>(c)) s += " [" + label->text() + "]";
        if (auto* button = qobject_cast<QAbstractButton*>(c); button && button->isCheckable())
            s += button->isChecked() ? " on" : " off";
        out << s;
    }
    return out;
}

// What one look at the window shows that the other does not, and the other way round.
QString difference(const QStringList& a, const QStringList& b) {
    QStringList out;
    for (const QString& s : a)
        if (!b.contains(s)) out << "- " + s;
    for (const QString& s : b)
        if (!a.contains(s)) out << "+ " + s;
    return out.join("; ");
}

bool canStop(QRadioButton* b, QWidget* w) { return b->isVisibleTo(w) && b->isEnabled(); }

// The button of the group that Tab stops at: the chosen one, else the first that can take it.
QRadioButton* stopOf(calc::OptionGroup* g, QWidget* w) {
    if (QRadioButton* chosen = g->button(g->chosenIndex()); chosen && canStop(chosen, w)) return chosen;
    for (int i = 1; i <= g->count(); ++i)
        if (canStop(g->button(i), w)) return g->button(i);
    return nullptr;
}

// The next button of the group after b that can be chosen, round from the last to the first.
QRadioButton* nextOf(calc::OptionGroup* g, QRadioButton* b, QWidget* w) {
    int at = 0;
    for (int i = 1; i <= g->count(); ++i)
        if (g->button(i) == b) at = i;
    for (int k = 1; k < g->count(); ++k) {
        QRadioButton* n = g->button((at - 1 + k) % g->count() + 1);
        if (canStop(n, w)) return n;
    }
    return nullptr;
}

void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
    QApplication::processEvents();
}

class OptionGroupKeys : public BuiltWindowTest {
protected:
    void expectOptionKeys();
};

void OptionGroupKeys::expectOptionKeys() {
    calc::CalcWindow* w = open();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    flush();
    std::vector<calc::OptionGroup*> groups;
    for (calc::OptionGroup* g : w->findChildren<calc::OptionGroup*>())
        if (stopOf(g, w)) groups.push_back(g);
    ASSERT_FALSE(groups.empty()) << "no option group on view";

    // The round of Tab from the identifier: each group on view is one stop, its chosen button.
    w->identifierBox()->setFocus(Qt::TabFocusReason);
    std::vector<QWidget*> round;
    for (int i = 0; i < 200; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || (i > 0 && f == w->identifierBox())) break;
        round.push_back(f);
        key(Qt::Key_Tab);
    }
    for (calc::OptionGroup* g : groups) {
        SCOPED_TRACE(g->objectName().toStdString());
        std::vector<QWidget*> met;
        for (QWidget* f : round)
            for (int i = 1; i <= g->count(); ++i)
                if (f == g->button(i)) met.push_back(f);
        ASSERT_EQ(met.size(), 1u) << "the group is " << met.size() << " stops of the round";
        EXPECT_EQ(met.front(), stopOf(g, w)) << described(met.front()) << " is a stop, not the chosen button";
    }

    for (calc::OptionGroup* g : groups) {
        QRadioButton* from = stopOf(g, w);
        if (!from) continue;  // (a choice in another group hid this one)
        QRadioButton* to = nextOf(g, from, w);
        SCOPED_TRACE(described(from));
        // Space on the chosen button: nothing changes.
        if (!from->isChecked()) QTest::mouseClick(from, Qt::LeftButton);
        from->setFocus(Qt::TabFocusReason);
        const QStringList before = seen(w);
        key(Qt::Key_Space);
        EXPECT_TRUE(from->isChecked());
        EXPECT_EQ(difference(seen(w), before).toStdString(), "");
        if (!to) continue;
        // Down chooses the next button, with the focus, as a click on it does.
        key(Qt::Key_Down);
        EXPECT_TRUE(to->isChecked());
        EXPECT_FALSE(from->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), to);
        const QStringList byArrow = seen(w);
        QTest::mouseClick(from, Qt::LeftButton);
        QTest::mouseClick(to, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(difference(byArrow, seen(w)).toStdString(), "") << "the arrow left the window otherwise than a click";
        // Tab goes on from the group and Shift+Tab comes back to the new choice.
        key(Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), from);
        key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), to);
        // Up chooses back.
        key(Qt::Key_Up);
        EXPECT_TRUE(from->isChecked() || !canStop(from, w));
    }
    dialogs->messages.clear();
}

TEST_P(OptionGroupKeys, TabLandsOnTheChoiceSpaceKeepsItAndTheArrowsChooseAsAClickDoes) { expectOptionKeys(); }

// The windows named, on the screen the fixture hands them (or, in the child run, on the small
// screen, where they scroll).
std::vector<BuiltWindow> optionWindows() {
    std::vector<BuiltWindow> out;
    for (const BuiltWindow& b : builtWindows())
        for (const char* k : {"I5", "I6", "I7", "I8", "L6", "L8", "N4", "G14"})
            if (b.key == k) out.push_back(b);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionGroupKeys, ::testing::ValuesIn(optionWindows()), builtWindowName);

class OptionGroupKeysOnSmallScreen : public OptionGroupKeys {
protected:
    void SetUp() override {
        OptionGroupKeys::SetUp();
        ui::screenSizeProvider = nullptr;
    }
};
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OptionGroupKeysOnSmallScreen);

TEST_P(OptionGroupKeysOnSmallScreen, AsOnALargeScreen) {
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().size(), QSize(911, 512));
    expectOptionKeys();
}

INSTANTIATE_TEST_SUITE_P(Windows, OptionGroupKeysOnSmallScreen,
                         ::testing::ValuesIn(qEnvironmentVariableIsSet(SmallScreenVariable) ? optionWindows()
                                                                                            : std::vector<BuiltWindow>{}),
                         builtWindowName);

TEST(OptionGroupKeysSmallScreen, AsOnALargeScreen) {
    expectChildRunPasses("Windows/OptionGroupKeysOnSmallScreen.*", {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", SmallScreenVariable},
                         {"QT_QPA_PLATFORM=offscreen:configfile=" + fixturePath("screens/laptop_150_percent.json"),
                          std::string(SmallScreenVariable) + "=1"});
}

}  // namespace
}  // namespace kesta::test
