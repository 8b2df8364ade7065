// Every window stands on a small screen: a 1366 × 768 laptop at 150 % has a logical screen of
// 911 × 512 pixels, lower than a calculation window's design. Opened normally and maximised, each
// window stands within the screen with its frame, every control of it stands where the window can
// be scrolled to, and every stop of its tab order comes into view when the focus reaches it, by
// Tab from the first and by the program (as a check's message puts it there).
//
// The headless platform takes its screen from a configuration when the application starts, so the
// windows are measured in a child run of this program on that screen.
#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "platform/ui/placement.h"
#include "support/fixtures.h"
#include "ui/calc/framework/built_windows.h"
#include "ui/calc/framework/child_runs.h"

namespace kesta::test {
namespace {

// Set (to 1) in the child run, which stands on the small screen.
constexpr const char* SmallScreenVariable = "KESTA_SMALL_SCREEN";
constexpr const char* ScreenFixture = "screens/laptop_150_percent.json";
const QSize SmallScreen(911, 512);

bool onView(const QWidget* c, const QWidget* window) { return c->isVisibleTo(window) && c->width() > 0 && c->height() > 0; }

// The part of the window through which its controls are seen: the scroll area's viewport where
// the window scrolls, else the whole window.
QRect viewOf(QWidget* w) {
    if (const ui::WindowScroll* s = ui::WindowScroll::of(w)) {
        const QWidget* port = s->area()->viewport();
        return QRect(port->mapTo(w, QPoint(0, 0)), port->size());
    }
    return w->rect();
}

// Whether c is seen in the window: whole, or as much of it as the view holds.
bool inView(QWidget* w, QWidget* c) {
    const QRect view = viewOf(w);
    const QRect at(c->mapTo(w, QPoint(0, 0)), c->size());
    const QRect seen = at & view;
    return seen.width() >= std::min(at.width(), view.width()) && seen.height() >= std::min(at.height(), view.height());
}

std::string rectText(const QRect& r) {
    return QString("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// What the window's controls stand on, and those of its controls that the check looks at.
std::vector<QWidget*> controlsOf(QWidget* w) {
    QWidget* on = ui::WindowScroll::contentsOf(w);
    std::vector<QWidget*> out;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->window() == w && on->isAncestorOf(c) && onView(c, w) && !insideComposite(c, w)) out.push_back(c);
    return out;
}

bool takesTab(const QWidget* c) {
    return c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !c->focusProxy();
}

void flushEvents() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Every control of the window as it shows now can be reached.
void expectReachable(QWidget* w) {
    SCOPED_TRACE(w->objectName().toStdString() + (w->isMaximized() ? " maximised" : " normal"));
    flushEvents();
    // (A picture of it where one is asked for.)
    if (const QString shots = qEnvironmentVariable("KESTA_SHOTS"); !shots.isEmpty())
        w->grab().save(shots + "/small-" + w->objectName() + (w->isMaximized() ? "-max" : "") + ".png");
    const QRect area = w->screen()->availableGeometry();
    EXPECT_EQ(area.size(), SmallScreen);
    EXPECT_TRUE(area.contains(w->frameGeometry())) << "frame " << rectText(w->frameGeometry()) << " on " << rectText(area);
    // Every control stands where the window scrolls to (the record book lays the edges of its
    // panes and bars under the window's right border, by up to a border's width).
    constexpr int UnderBorder = 8;
    QWidget* on = ui::WindowScroll::contentsOf(w);
    const std::vector<QWidget*> controls = controlsOf(w);
    for (QWidget* c : controls) {
        const QRect at(c->mapTo(on, QPoint(0, 0)), c->size());
        if (!on->rect().adjusted(0, 0, UnderBorder, 0).contains(at))
            ADD_FAILURE() << described(c) << " at " << rectText(at) << " beyond " << rectText(on->rect());
    }
    // Each stop comes into view when the program gives it the focus...
    std::vector<QWidget*> stops;
    for (QWidget* c : controls)
        if (takesTab(c)) stops.push_back(c);
    for (QWidget* c : stops) {
        c->setFocus(Qt::OtherFocusReason);
        flushEvents();
        if (c->hasFocus() && !inView(w, c))
            ADD_FAILURE() << described(c) << " focused at " << rectText(QRect(c->mapTo(w, QPoint(0, 0)), c->size()))
                          << " out of view " << rectText(viewOf(w));
    }
    // ... and as Tab reaches it from the first.
    if (stops.empty()) return;
    stops.front()->setFocus(Qt::TabFocusReason);
    flushEvents();
    for (std::size_t i = 0; i < stops.size() + 2; ++i) {
        QWidget* f = QApplication::focusWidget();
        if (!f || f->window() != w) break;
        if (!inView(w, f))
            ADD_FAILURE() << described(f) << " reached by Tab at " << rectText(QRect(f->mapTo(w, QPoint(0, 0)), f->size()))
                          << " out of view " << rectText(viewOf(w));
        QTest::keyClick(f, Qt::Key_Tab);
        flushEvents();
    }
}

// ---- the child run -------------------------------------------------------------------------------

std::vector<BuiltWindow> smallScreenWindows() {
    return qEnvironmentVariableIsSet(SmallScreenVariable) ? builtWindows() : std::vector<BuiltWindow>{};
}

// A fixture whose main window is placed anew on the real screen (the shell fixture hands the
// windows a larger one).
template <class Base>
class OnRealScreen : public Base {
protected:
    using Base::Base;
    void SetUp() override {
        Base::SetUp();
        if (this->HasFatalFailure()) return;
        ui::screenSizeProvider = nullptr;
        this->start().OpenDocument(this->path);
        ASSERT_TRUE(this->state->DocumentOpen);
        this->window->setRecordsMode(false);
        this->window->show();
    }
};

using OnSmallScreen = OnRealScreen<BuiltWindowTest>;
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OnSmallScreen);

TEST_P(OnSmallScreen, EveryControlCanBeReached) {
    for (const bool maximised : {false, true}) {
        setCommonData(openingCommonData());
        openNew();
        flush();
        if (QWidget* view = shown("Form基本2")) {
            if (maximised) view->showMaximized();
            expectReachable(view);
        }
        calc::CalcWindow* w = pastCommonData();
        ASSERT_TRUE(w);
        if (maximised) w->showMaximized();
        else w->showNormal();
        expectReachable(w);
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != window.get() && t->isVisible()) t->close();
        flush();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, OnSmallScreen, ::testing::ValuesIn(smallScreenWindows()), builtWindowName);

using OtherWindowsOnSmallScreen = OnRealScreen<OtherWindowsTest>;
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OtherWindowsOnSmallScreen);

// The windows laid out by Qt's layouts take the desktop's font, and grow with it: at every
// interface font a desktop gives.
TEST_P(OtherWindowsOnSmallScreen, EveryControlCanBeReached) {
    for (const double points : {9.0, 10.0, 11.0, 12.0}) {
        SCOPED_TRACE(QString("interface font %1 pt").arg(points).toStdString());
        const InterfaceFont font(points);
        visitOtherWindows([](QWidget* w) {
            expectReachable(w);
            // A window the user can size, maximised too.
            if (w->minimumSize() != w->maximumSize()) {
                w->showMaximized();
                expectReachable(w);
                w->showNormal();
            }
        });
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, OtherWindowsOnSmallScreen,
                         ::testing::ValuesIn(otherWindowsRun(SmallScreenVariable)));

// ---- the run on the small screen -------------------------------------------------------------------

TEST(SmallScreen, EveryWindowCanBeReachedWhole) {
    expectChildRunPasses("Windows/OnSmallScreen.*:Windows/OtherWindowsOnSmallScreen.*",
                         {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", SmallScreenVariable},
                         {"QT_QPA_PLATFORM=offscreen:configfile=" + fixturePath(ScreenFixture), std::string(SmallScreenVariable) + "=1"});
}

}  // namespace
}  // namespace kesta::test
