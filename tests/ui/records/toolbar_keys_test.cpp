// The toolbar commands of the main window and the record book by keys alone: every command has a
// key named in its tooltip, each key does what its button does, and a new document's first
// record is made, printed and deleted without the mouse.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeView>

#include "calc/c/c_windows_earthwork.h"
#include "calc/c/pit_volume_window.h"
#include "platform/help/help.h"
#include "records/record_printing.h"
#include "ui/calc/calc_test_fixture.h"
#include "ui/pdf_probe.h"

namespace kesta::test {
namespace {

using calc::c::PitVolumeWindow;
using records::RecordBookWindow;

QString keyText(const char* portable) { return QKeySequence(QString::fromUtf8(portable)).toString(QKeySequence::NativeText); }

QWidget* helpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow" && w->isVisible()) return w;
    return nullptr;
}
QString helpShown() {
    QWidget* h = helpWindow();
    auto* browser = h ? h->findChild<QTextBrowser*>() : nullptr;
    return browser ? browser->toPlainText().trimmed() : QString();
}

class ToolbarKeysTest : public CalcFixture<PitVolumeWindow> {
protected:
    ToolbarKeysTest()
        : CalcFixture({.form = "FormC1", .key = "C1", .table = "C1方坑",
                       .registerWindows = calc::c::registerPitVolumeWindow}) {}

    void SetUp() override {
        CalcFixture::SetUp();
        ASSERT_TRUE(pages.isValid());
        for (const auto& [file, text] : {std::pair{"index.html", "帮助目录"}, std::pair{"70.html", "主窗口的帮助"},
                                         std::pair{"90.html", "记录簿的帮助"}}) {
            QFile f(pages.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>%1</body></html>").arg(text).toUtf8());
        }
        help::setHelpFolder(pages.path() + "/");
    }
    void TearDown() override {
        if (QWidget* h = helpWindow()) h->close();
        help::setHelpFolder(QString());
        CalcFixture::TearDown();
    }

    static QAction* command(QWidget* w, const char* key) {
        for (QToolBar* bar : w->findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->objectName() == key) return a;
        return nullptr;
    }
    // A key pressed as the user presses it, on the widget that has the focus in the window.
    static void press(QWidget* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* at = QApplication::focusWidget();
        if (!at || at->window() != window) at = window;
        QTest::keyClick(at, static_cast<Qt::Key>(key), modifiers);
        flush();
    }
    static void press(QWidget* window, const QKeySequence& keys) {
        const QKeyCombination k = keys[0];
        press(window, k.key(), k.keyboardModifiers());
    }
    // The catalogue's entry reached from the tree's top by the arrow keys alone.
    void walkTreeTo(const QString& entry) {
        QTreeWidget* tree = window->tree();
        tree->setFocus();
        QTreeWidgetItem* target = node(entry);
        ASSERT_TRUE(target);
        for (int i = 0; i < 400 && tree->currentItem() != target; ++i) {
            QTreeWidgetItem* at = tree->currentItem();
            bool above = false;
            for (QTreeWidgetItem* p = target->parent(); p && at; p = p->parent()) above = above || p == at;
            QTest::keyClick(tree, above && !at->isExpanded() ? Qt::Key_Right : Qt::Key_Down);
        }
        ASSERT_EQ(tree->currentItem(), target);
    }

    QTemporaryDir pages;
};

TEST_F(ToolbarKeysTest, EveryToolbarCommandNamesItsKeyInItsTooltip) {
    struct Case {
        const char* key;
        const char* tip;
        const char* keys;
    };
    const Case main[] = {
        {"new", "创建一个空的新计算数据文件", "Ctrl+N"},
        {"open", "打开一个现存的计算数据文件", "Ctrl+O"},
        {"pass", "修改(或添加)文件打开时的密码", "Ctrl+K"},
        {"help", "帮助", "Ctrl+F1"},
        {"OpenTree", "展开所有目录", "Ctrl+Down"},
        {"CloseTree", "合拢所有目录", "Ctrl+Up"},
        {"toRec", "单击计算名称后,程序将从“查看计算结果”窗口进入", "Ctrl+1"},
        {"toNew", "单击计算名称后,程序将从“计算”窗口进入", "Ctrl+2"},
        {"exit", "关闭数据文件并退出程序", "Ctrl+Q"},
    };
    for (const Case& c : main) {
        QAction* a = command(window.get(), c.key);
        ASSERT_TRUE(a) << c.key;
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.tip) + " (" + keyText(c.keys) + ")") << c.key;
    }
    window->setRecordsMode(true);
    window->tree()->setCurrentItem(node("C1"));
    window->OpenSelectedEntry();
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    const Case bookCases[] = {
        {"print1", "打印报表", "Ctrl+Shift+P"},
        {"print3", "打印下表", "Ctrl+P"},
        {"add", "添加新记录并将该行记录数据导入计算窗口", "Ins"},
        {"del", "删除该行记录数据", "Del"},
        {"edit", "进入计算窗口重新计算该行记录数据", "Enter"},
        {"help", "帮助", "Ctrl+F1"},
        {"tree", "返回到计算总目录", "Esc"},
    };
    for (const Case& c : bookCases) {
        QAction* a = command(b, c.key);
        ASSERT_TRUE(a) << c.key;
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(c.tip) + " (" + keyText(c.keys) + ")") << c.key;
    }
    b->close();
    flush();
    // A type whose first print button has a caption of its own names it with the key.
    window->tree()->setCurrentItem(node("K2"));
    window->OpenSelectedEntry();
    flush();
    if (RecordBookWindow* k = book()) {
        EXPECT_EQ(command(k, "print1")->toolTip(), "打印各档参数 (" + keyText("Ctrl+Shift+P") + ")");
        EXPECT_EQ(command(k, "print2")->toolTip(), "打印公共参数 (" + keyText("Ctrl+Alt+P") + ")");
    }
}

TEST_F(ToolbarKeysTest, TheMainWindowsKeysDoWhatItsButtonsDo) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTreeWidget* tree = window->tree();
    tree->setFocus();
    // The mode keys each switch to their own mode, pressed once or twice.
    const std::pair<const char*, bool> modes[] = {{"Ctrl+1", true}, {"Ctrl+1", true}, {"Ctrl+2", false}, {"Ctrl+2", false}, {"Ctrl+1", true}};
    for (const auto& [keys, records] : modes) {
        press(window.get(), QKeySequence(QString::fromUtf8(keys)));
        EXPECT_EQ(command(window.get(), "toRec")->isChecked(), records) << keys;
        EXPECT_EQ(command(window.get(), "toNew")->isChecked(), !records) << keys;
    }
    // Expand all, collapse all: from the tree, with the focus on it.
    press(window.get(), QKeySequence(QStringLiteral("Ctrl+Down")));
    int closed = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->childCount() && !(*it)->isExpanded()) ++closed;
    EXPECT_EQ(closed, 0);
    press(window.get(), QKeySequence(QStringLiteral("Ctrl+Up")));
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
    for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
        EXPECT_FALSE(tree->topLevelItem(0)->child(i)->isExpanded()) << i;
    // Help: F1 the window's own page, Ctrl+F1 the index.
    press(window.get(), Qt::Key_F1);
    EXPECT_EQ(helpShown(), "主窗口的帮助");
    helpWindow()->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    press(window.get(), QKeySequence(QStringLiteral("Ctrl+F1")));
    EXPECT_EQ(helpShown(), "帮助目录");
    helpWindow()->close();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The password dialog.
    QString seen;
    onModal([&](QWidget* m) {
        seen = m->objectName();
        m->close();
    });
    press(window.get(), QKeySequence(QStringLiteral("Ctrl+K")));
    EXPECT_EQ(seen, "Frmpass");
}

// The keys that a command shares with its menu item are served once: Ctrl+O asks for the document
// to open, Ctrl+Q closes the program (an ambiguous key would do nothing). The close is refused
// here, and counted.
TEST_F(ToolbarKeysTest, TheKeysOfTheMenuAndTheToolbarAreServedOnce) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->tree()->setFocus();
    struct CloseCounter : QObject {
        int closes = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Close) return false;
            ++closes;
            e->ignore();
            return true;
        }
    } counter;
    window->installEventFilter(&counter);
    dialogs->fileRequests.clear();
    press(window.get(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(dialogs->fileRequests.size(), 1u);
    press(window.get(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(counter.closes, 1);
    window->removeEventFilter(&counter);
    EXPECT_TRUE(window->isVisible());
}

// The record book's keys are its own window's: with the help window in front of the book, Insert,
// Ctrl+P and Escape typed there leave the book alone (no new calculation, nothing printed, the
// book still open).
TEST_F(ToolbarKeysTest, TheRecordBooksKeysStayInItsWindow) {
    addRecord(1, "C1-01", {{"基坑体积 V(立方米)", "24.0"}});
    std::vector<QString> pressed;
    RecordBookWindow::printHook = [&](RecordBookWindow&, const QString& key) { pressed.push_back(key); };
    RecordBookWindow* b = openBook("C1-01");
    ASSERT_TRUE(b);
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    press(b, Qt::Key_F1);
    QWidget* help = helpWindow();
    ASSERT_TRUE(help);
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Insert), QKeySequence(QKeySequence::Print),
                                     QKeySequence(Qt::Key_Escape)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        if (QWidget* h = helpWindow()) press(h, keys);
        EXPECT_TRUE(pressed.empty());
        EXPECT_FALSE(shown());
        EXPECT_TRUE(book());
    }
}

TEST_F(ToolbarKeysTest, TheRecordBooksKeysDoWhatItsButtonsDo) {
    // A type with both report buttons and no sheet: each key reaches its own button.
    std::vector<QString> pressed;
    RecordBookWindow::printHook = [&](RecordBookWindow&, const QString& key) { pressed.push_back(key); };
    window->setRecordsMode(true);
    window->tree()->setCurrentItem(node("K2"));
    window->OpenSelectedEntry();
    flush();
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    for (const char* keys : {"Ctrl+Shift+P", "Ctrl+Alt+P", "Ctrl+P"}) press(b, QKeySequence(QString::fromUtf8(keys)));
    EXPECT_EQ(pressed, (std::vector<QString>{"print1", "print2"}));  // "打印下表" is hidden for this type
    // Help: F1 the book's own page, Ctrl+F1 the index.
    press(b, Qt::Key_F1);
    EXPECT_EQ(helpShown(), "记录簿的帮助");
    helpWindow()->close();
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    press(b, QKeySequence(QStringLiteral("Ctrl+F1")));
    EXPECT_EQ(helpShown(), "帮助目录");
    helpWindow()->close();
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    press(b, Qt::Key_Escape);
    EXPECT_FALSE(book());
}

TEST_F(ToolbarKeysTest, WithoutADocumentTheDocumentsKeysDoNothing) {
    window->mnuClose_Click();
    flush();
    ASSERT_FALSE(state->DocumentOpen);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const bool records = command(window.get(), "toRec")->isChecked();
    for (const char* keys : {"Ctrl+1", "Ctrl+2", "Ctrl+K", "Ctrl+Down", "Ctrl+Up"}) {
        press(window.get(), QKeySequence(QString::fromUtf8(keys)));
        EXPECT_FALSE(QApplication::activeModalWidget()) << keys;
        EXPECT_EQ(command(window.get(), "toRec")->isChecked(), records) << keys;
    }
}

TEST_F(ToolbarKeysTest, ANewDocumentsFirstRecordIsMadePrintedAndDeletedByKeysAlone) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // A new document: Ctrl+N and the file's name.
    const QString fresh = dir.filePath("新工程.qzd");
    dialogs->fileAnswers = {fresh};
    press(window.get(), QKeySequence(QStringLiteral("Ctrl+N")));
    ASSERT_TRUE(state->DocumentOpen);
    ASSERT_EQ(state->CurrentDocumentPath, fresh);
    // Records mode, the entry by the arrows, Enter: the (empty) record book.
    press(window.get(), QKeySequence(QStringLiteral("Ctrl+1")));
    walkTreeTo("C1");
    QTest::keyClick(window->tree(), Qt::Key_Return);
    flush();
    RecordBookWindow* b = book();
    ASSERT_TRUE(b);
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    EXPECT_EQ(b->list1()->model()->rowCount(), 0);

    // Insert: a new calculation; its boxes typed and left by Enter, then computed and saved by
    // Space on the buttons Tab reaches.
    press(b, Qt::Key_Insert);
    PitVolumeWindow* w = shown();
    ASSERT_TRUE(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(QApplication::focusWidget(), w->identifierBox());
    QTest::keyClicks(QApplication::focusWidget(), "C1-01");
    const std::map<QString, QString> typed = {{"Text_γ", "1.8"}, {"Text_h", "2"}, {"Text_α", "0"}, {"Text_a", "3"}, {"Text_b", "4"}};
    for (int i = 0; i < 60 && QApplication::focusWidget() != w->calculateButton(); ++i) {
        press(w, Qt::Key_Return);
        QWidget* at = QApplication::focusWidget();
        if (at && typed.count(at->objectName())) QTest::keyClicks(at, typed.at(at->objectName()));
    }
    ASSERT_EQ(QApplication::focusWidget(), w->calculateButton());
    press(w, Qt::Key_Space);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(text(w, "Text_v"), "24.0");  // 3 · 4 · 2 with upright sides
    EXPECT_EQ(text(w, "Text_w"), "43.2");  // 24 · 1.8
    for (int i = 0; i < 60 && QApplication::focusWidget() != w->saveButton(2); ++i) press(w, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->saveButton(2));
    press(w, Qt::Key_Space);
    ASSERT_EQ(recordCount(), 1);
    EXPECT_EQ(record("C1-01").at("基坑体积 V(立方米)"), std::optional<std::string>("24.0"));

    // Back in the book, the record selected: Ctrl+P prints its sheet (to a PDF file here).
    b = book();
    ASSERT_TRUE(b);
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    ASSERT_EQ(b->list1()->model()->rowCount(), 1);
    ASSERT_TRUE(command(b, "print3")->isEnabled());
    records::installRecordPrinting();
    const QString pdf = dir.filePath("C1-01.pdf");
    dialogs->pdfAnswers = {pdf};
    press(b, QKeySequence(QKeySequence::Print));
    ASSERT_TRUE(QFile::exists(pdf));
    const QString printed = test::pdfText(pdf);
    EXPECT_TRUE(printed.contains("C1-01")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("24.0")) << printed.toStdString();

    // Delete on the record list, the question answered yes: the record is gone.
    b->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    b->list1()->setFocus();
    dialogs->messages.clear();
    dialogs->answers = {ui::Answer::Yes};
    press(b, Qt::Key_Delete);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(recordCount(), 0);
    EXPECT_EQ(b->list1()->model()->rowCount(), 0);

    // Escape: back to the catalogue.
    press(b, Qt::Key_Escape);
    EXPECT_FALSE(book());
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace kesta::test
