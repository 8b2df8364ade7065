// The splash window: its texts, and that every way of closing it unloads it exactly once.
#include <ostream>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "shell/splash_window.h"

namespace kesta {
namespace {

TEST(SplashWindow, ShowsTitleVersionAndButton) {
    auto* splash = new SplashWindow;
    QPointer<SplashWindow> guard(splash);
    splash->show();
    EXPECT_EQ(splash->objectName(), "frmSplash");
    EXPECT_EQ(splash->windowTitle(), "KESTA");
    auto* version = splash->findChild<QLabel*>("lblVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "版本 2.0 (2009年9月修订版)");
    auto* button = splash->findChild<QPushButton*>("Command_继续");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "继续 >>");
    auto* logo = splash->findChild<QLabel*>("imgLogo");
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->pixmap().isNull());
    auto* timer = splash->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 10000);
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_TRUE(timer->isActive());

    // Its title bar has the close box only: a fixed dialog window without minimise or maximise.
    EXPECT_EQ(splash->windowType(), Qt::Dialog);
    EXPECT_FALSE(splash->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(splash->minimumSize(), splash->maximumSize());

    const QRect screen = splash->screen()->geometry();
    EXPECT_EQ(splash->x(), screen.x() + (screen.width() - splash->width()) / 2);
    EXPECT_EQ(splash->y(), screen.y() + (screen.height() - splash->height()) / 2);
    delete guard.data();
}

struct CloseCase {
    const char* name;
    std::function<void(SplashWindow*)> close;
};
// Cases print as their names in test listings.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

void clickOn(SplashWindow* s, const char* name) {
    auto* w = s->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
}

class SplashCloses : public ::testing::TestWithParam<CloseCase> {};

TEST_P(SplashCloses, OnceAndThenGoesAway) {
    auto* splash = new SplashWindow;
    QPointer<SplashWindow> guard(splash);
    splash->show();
    QSignalSpy spy(splash, &SplashWindow::closed);
    auto* timer = splash->findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);

    GetParam().close(splash);
    if (spy.count() == 0) spy.wait(2000);
    ASSERT_FALSE(guard.isNull()) << "deleted at once rather than later";
    EXPECT_EQ(spy.count(), 1);
    EXPECT_FALSE(splash->isVisible());
    EXPECT_FALSE(timer->isActive());

    // Every further way of closing before it is gone does nothing.
    QTest::keyClick(splash, Qt::Key_Space);
    clickOn(splash, "imgLogo");
    clickOn(splash, "Command_继续");
    splash->close();
    EXPECT_EQ(spy.count(), 1);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    delete guard.data();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SplashCloses,
    ::testing::Values(
        CloseCase{"Button", [](SplashWindow* s) { clickOn(s, "Command_继续"); }},
        CloseCase{"KeyOnWindow", [](SplashWindow* s) { QTest::keyClick(s, Qt::Key_A); }},
        CloseCase{"KeyOnChild",
                  [](SplashWindow* s) { QTest::keyClick(s->findChild<QWidget*>("lblVersion"), Qt::Key_Escape); }},
        CloseCase{"EnterOnButton",
                  [](SplashWindow* s) { QTest::keyClick(s->findChild<QWidget*>("Command_继续"), Qt::Key_Return); }},
        CloseCase{"ClickOnLogo", [](SplashWindow* s) { clickOn(s, "imgLogo"); }},
        CloseCase{"ClickOnFrame", [](SplashWindow* s) { clickOn(s, "fraMainFrame"); }},
        CloseCase{"CloseBox", [](SplashWindow* s) { s->close(); }},
        CloseCase{"Timer", [](SplashWindow* s) { s->findChild<QTimer*>("Timer1")->setInterval(1); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A click is the left button's; the right button leaves the window up.
TEST(SplashWindow, RightClickDoesNotClose) {
    auto* splash = new SplashWindow;
    QPointer<SplashWindow> guard(splash);
    splash->show();
    QSignalSpy spy(splash, &SplashWindow::closed);
    QTest::mouseClick(splash->findChild<QWidget*>("imgLogo"), Qt::RightButton, {}, QPoint(3, 3));
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_TRUE(splash->isVisible());
    delete guard.data();
}

}  // namespace
}  // namespace kesta
