/*
 * Checks the help viewer against pages written to a temporary folder: where the folder lies, which
 * page an index or topic request shows, which links are followed, and what is reported when no
 * page exists. The fixture points the program-wide help folder at its own directory before each
 * test and puts the default back afterwards. Tests find the window among the application's
 * top-level widgets and judge it by its plain text.
 */
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "platform/help/help.h"
#include "test_env.h"

namespace {

QWidget* helpWindow() {
    // Visibility counts: a window that is closed but not yet destroyed must not pass for an open
    // one.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow" && w->isVisible()) return w;
    return nullptr;
}

// Gives an empty string when there is no window or browser, so a text check fails instead of
// crashing.
QString shownText() {
    QWidget* window = helpWindow();
    if (!window) return {};
    auto* browser = window->findChild<QTextBrowser*>();
    return browser ? browser->toPlainText() : QString();
}

void writePage(const QString& path, const QString& body) {
    QFile file(path);
    // A failure here returns from this helper only; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<html><head><meta charset=\"utf-8\"></head><body>" + body + "</body></html>").toUtf8());
}

class Help : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        kesta::help::setHelpFolder(folder.path() + "/");
    }
    void TearDown() override {
        if (QWidget* window = helpWindow()) window->close();
        // Deferred deletions wait for an event loop and none runs between tests, so they are
        // delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kesta::help::setHelpFolder(QString());
    }
    QTemporaryDir folder;
};

TEST_F(Help, TheFolderIsNextToTheProgramUnlessSetOtherwise) {
    kesta::help::setHelpFolder(QString());
    EXPECT_EQ(kesta::help::helpFolder(), QCoreApplication::applicationDirPath() + "/help/");
    // Given without its final slash, which the getter must add; SetUp passes one that has it.
    kesta::help::setHelpFolder(folder.path());
    EXPECT_EQ(kesta::help::helpFolder(), folder.path() + "/");
}

TEST_F(Help, ShowsTheIndexAndTopicsInOneWindow) {
    writePage(folder.path() + "/index.html", "帮助目录");
    writePage(folder.path() + "/70.html", "主窗口的帮助");
    kesta::test::ScriptedDialogsScope dialogs;

    kesta::help::showIndex(nullptr);
    QWidget* window = helpWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "KESTA 帮助");
    EXPECT_FALSE(window->isModal());
    EXPECT_TRUE(shownText().contains("帮助目录")) << shownText().toStdString();

    kesta::help::showTopic(nullptr, 70);
    EXPECT_EQ(helpWindow(), window);  // the same window, now on the topic
    EXPECT_TRUE(shownText().contains("主窗口的帮助")) << shownText().toStdString();

    kesta::help::showTopic(nullptr, 12345);  // no page of its own: the index
    EXPECT_EQ(helpWindow(), window);
    EXPECT_TRUE(shownText().contains("帮助目录")) << shownText().toStdString();
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(Help, FollowsLinksInsideTheHelpFolderOnly) {
    writePage(folder.path() + "/index.html",
              "目录 <a href=\"70.html\">主窗口</a> <a href=\"https://example.invalid/x\">外部</a>");
    writePage(folder.path() + "/70.html", "主窗口的帮助");
    QTemporaryDir outside;
    writePage(outside.path() + "/other.html", "别处");
    kesta::help::showIndex(nullptr);
    ASSERT_NE(helpWindow(), nullptr);
    auto* browser = helpWindow()->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);

    const QUrl index = browser->source();
    for (const QUrl& link : {QUrl("https://example.invalid/x"), QUrl::fromLocalFile(outside.path() + "/other.html")}) {
        // Emitting the signal stands for a click, without having to hit the link's place on
        // screen.
        emit browser->anchorClicked(link);
        EXPECT_EQ(browser->source(), index) << link.toString().toStdString();
    }
    // Relative, as the href in the index has it, so it must be resolved against the help folder.
    emit browser->anchorClicked(QUrl("70.html"));
    EXPECT_TRUE(shownText().contains("主窗口的帮助")) << shownText().toStdString();
}

TEST_F(Help, MissingHelpIsReportedAndNoWindowOpens) {
    const struct {
        const char* name;
        std::function<void()> show;
    } cases[] = {
        {"index", [] { kesta::help::showIndex(nullptr); }},
        {"topic", [] { kesta::help::showTopic(nullptr, 70); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew on each pass, so the count of one message holds for each case by itself.
        kesta::test::ScriptedDialogsScope dialogs;
        c.show();
        EXPECT_EQ(helpWindow(), nullptr);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        const auto& shown = dialogs->messages.front();
        EXPECT_EQ(shown.title, "帮助");
        EXPECT_EQ(shown.icon, kesta::ui::Icon::Critical);
        EXPECT_EQ(shown.buttons, kesta::ui::Buttons::Ok);
        // The topic case expects index.html too, not 70.html: the index is the last page tried.
        EXPECT_EQ(shown.text, " 找不到帮助文件“" + folder.path() + "/index.html”,请重新安装程序! ");
    }
}

TEST_F(Help, ATopicWithoutTheIndexStillShows) {
    writePage(folder.path() + "/70.html", "主窗口的帮助");
    kesta::test::ScriptedDialogsScope dialogs;
    kesta::help::showTopic(nullptr, 70);
    EXPECT_TRUE(shownText().contains("主窗口的帮助"));
    EXPECT_TRUE(dialogs->messages.empty());
}

}  // namespace
