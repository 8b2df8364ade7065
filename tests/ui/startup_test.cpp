// The program's start: the splash window, then the main window with the command-line document.
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

#include "platform/ui/placement.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"
#include "shell/startup.h"
#include "session/guarded_application.h"
#include "shell_fixture.h"

using namespace kesta;
using kesta::test::ShellTest;

TEST_F(ShellTest, StartShowsTheSplashThenTheMainWindowWithTheDocument) {
    const QString path = makeDocument("工程 一.qzd");
    Program program;
    // The path arrives split at its blank when it was not quoted.
    program.Main(path.split(' '));
    EXPECT_TRUE(program.state().TraceEnabled);
    EXPECT_EQ(program.state().CommandLineArg, path);
    ASSERT_TRUE(program.splash());
    EXPECT_TRUE(program.splash()->isVisible());
    EXPECT_FALSE(program.mainWindow());
    auto* cont = program.splash()->findChild<QPushButton*>("Command_继续");
    ASSERT_TRUE(cont);
    QTest::mouseClick(cont, Qt::LeftButton);
    ASSERT_TRUE(program.mainWindow());
    EXPECT_TRUE(program.mainWindow()->isVisible());
    EXPECT_TRUE(program.state().DocumentOpen);
    EXPECT_EQ(program.state().CurrentDocumentPath, path);
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(ShellTest, StartWithoutArgumentsOpensNoDocument) {
    Program program;
    program.Main({});
    EXPECT_TRUE(program.state().CommandLineArg.isEmpty());
    QTest::keyClick(program.splash(), Qt::Key_Space);
    ASSERT_TRUE(program.mainWindow());
    EXPECT_FALSE(program.state().DocumentOpen);
    EXPECT_EQ(program.mainWindow()->windowTitle(), "KESTA");
}

TEST_F(ShellTest, StartOnASmallScreenEnds) {
    ui::screenSizeProvider = [] { return QSize(800, 480); };
    Program program;
    bool ended = false;
    QObject::connect(&program, &Program::ended, [&] { ended = true; });
    program.Main({});
    QTest::mouseClick(program.splash()->findChild<QPushButton*>("Command_继续"), Qt::LeftButton);
    EXPECT_TRUE(ended);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "屏幕太小");
    EXPECT_FALSE(program.mainWindow()->isVisible());
}

// The program's names serve its settings; a display name would be appended by the window system
// to every title ("KESTA - <document> — KESTA"), so none is set.
TEST(ApplicationIdentity, NamesTheSettingsAndLeavesTheTitlesAlone) {
    setApplicationIdentity();
    EXPECT_EQ(QCoreApplication::organizationName(), "Selwick");
    EXPECT_EQ(QCoreApplication::applicationName(), "kesta");
    // Without a display name of its own the application reports its name here.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "kesta");
}
