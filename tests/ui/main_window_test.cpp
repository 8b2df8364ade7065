// The main window: load and exit with the settings, the two states, new/open/close of
// documents with every message, the version and password checks, and the recent list.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <fcntl.h>
#include <optional>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/document.h"
#include "platform/db/recordset.h"
#include "platform/help/help.h"
#include "platform/settings/registry.h"
#include "platform/ui/placement.h"
#include "records/record_sheet.h"
#include "shell_fixture.h"
#include "stored_passwords.h"
#include "support/file_faults.h"
#include "support/fixtures.h"

using namespace kesta;
using kesta::test::ShellTest;
using ui::Answer;
using ui::Icon;

namespace {

// Qt searches all descendants by object name and gives null for an unknown name. The tests use the
// result without a check, so renaming an action in the window crashes the test program here
// instead of failing one expectation.
QAction* action(QWidget* w, const char* name) { return w->findChild<QAction*>(name); }
// The index becomes part of the object name, so 2 looks for the label "Panel2". As with the
// actions, a missing label is a null pointer that is used at once.
QString panel(QWidget* w, int i) { return w->findChild<QLabel*>(QString("Panel%1").arg(i))->text(); }

// The key path is created first, so a setting can be placed before any run of the window has
// stored one. Numbers are written as text too, which lets the tests store values such as "abc"
// where a size is expected.
void putSetting(const QString& name, const QString& value) {
    settings::RegCreateKeyPath(settings::StartupKey, settings::Root::CurrentUser);
    settings::RegSetValueText(settings::StartupKey, name, value, settings::REG_SZ, settings::Root::CurrentUser);
}
// A setting that was never stored reads as empty text, and several tests rely on this to prove
// that nothing was written.
QString getSetting(const QString& name) { return settings::RegGetStartupString(settings::StartupKey, name); }

// A file that cannot be opened gives empty bytes, the same as an empty file. Comparing a missing
// path or a folder before and after therefore always succeeds, so tests that care must check
// existence separately.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The field is chosen by its position: the tests use 0 for the password and 1 for the version. A
// default-made value stores Null. The file is opened by this helper itself, so call it while the
// window does not have the document open.
void setMarkField(const QString& path, int field, const db::Value& v) {
    auto database = db::Database::open(path.toStdString());
    auto rs = database->openRecordset("MARK", db::RecordsetType::Dynaset);
    rs->edit();
    rs->setValue(field, v);
    rs->update();
}

// Opening for writing empties an earlier file first, and the file is closed on return, so the
// bytes are on hand for the next step. A failed ASSERT leaves only this helper; the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The one message of a New whose template is missing or damaged.
void expectTemplateLostMessage(const std::vector<ui::ScriptedDialogs::Shown>& messages) {
    // The count is asserted before the first element is read, since indexing an empty list would
    // crash. On a wrong count only this helper returns, and the caller still runs its remaining
    // checks.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "新建文件出错");
    EXPECT_EQ(messages[0].text, " 文件丢失 , 请重新安装程序! ");
    EXPECT_EQ(messages[0].icon, Icon::Critical);
}

// A database of this engine without "MARK".
void makeDatabaseWithoutMark(const QString& path) {
    // The file is a sound database with one ordinary table, so the lack of "MARK" is the only
    // reason left for refusing it.
    auto d = db::Database::create(path.toStdString());
    db::TableDef t;
    t.name = "其他";
    t.fields = {{"a", db::FieldType::Text, 10, true}};
    d->createTable(t);
}

// Adds rows to a table of a closed document, so that its pages differ from the template's.
void fillTable(const QString& path, const char* table, int rows) {
    auto database = db::Database::open(path.toStdString());
    // All rows go in as one transaction and reach the file together at the commit. Row 3, for
    // example, gets the number 3 and the text "R3".
    database->beginTrans();
    auto rs = database->openRecordset(table);
    for (int i = 1; i <= rows; ++i) {
        rs->addNew();
        rs->setValue("序号", db::Value(i));
        rs->setValue("编号", db::Value(QString("R%1").arg(i).toStdString()));
        rs->update();
    }
    database->commitTrans();
}

// Cancels every password prompt that appears while it lives, and counts them.
struct PromptCanceller {
    // Opening a document blocks in the event loop of the prompt, so the test cannot click after
    // the call. The timer still fires inside that loop and looks for a dialog every 5 ms. Create
    // the object before the call that may prompt.
    PromptCanceller() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // There is no modal widget on most ticks, namely before a prompt appears and after it
            // has closed. Those ticks do nothing.
            if (QWidget* m = QApplication::activeModalWidget()) {
                ++prompts;
                QTest::mouseClick(m->findChild<QPushButton*>("Comcancel"), Qt::LeftButton);
            }
        });
        timer.start();
    }
    // The connected function uses this object through its pointer. As a member, the timer ends
    // with the object, so no tick can reach a counter that is gone.
    QTimer timer;
    int prompts = 0;
};

}  // namespace

TEST_F(ShellTest, FirstRunWithoutDocument) {
    MainWindow& w = start();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(w.objectName(), "Form1");
    EXPECT_EQ(w.windowTitle(), "KESTA");
    EXPECT_EQ(w.tree()->topLevelItemCount(), 0);
    // Close is greyed out without a document, while the actions in the next loop are hidden
    // altogether. The two are checked differently for that reason.
    EXPECT_FALSE(action(&w, "mnuClose")->isEnabled());
    for (const char* k : {"pass", "OpenTree", "CloseTree", "toRec", "toNew", "Sep4", "Sep5"})
        EXPECT_FALSE(action(&w, k)->isVisible()) << k;
    for (const char* k : {"new", "open", "help", "exit"}) EXPECT_TRUE(action(&w, k)->isVisible()) << k;
    EXPECT_EQ(panel(&w, 2), "点击“新建文件”工具栏, 可以创建一个空的新计算数据文件");
    EXPECT_EQ(panel(&w, 3), "点击“打开文件”工具栏, 可以打开一个现存的计算数据文件");
    // Records mode is on at the first run.
    EXPECT_TRUE(w.RecordsMode());
    EXPECT_TRUE(action(&w, "toRec")->isChecked());
    EXPECT_FALSE(action(&w, "toNew")->isChecked());
    // Normal, 3/4 of a 1024 x 768 screen, centred.
    EXPECT_FALSE(w.isMaximized());
    // The width is 1024 * 3/4 = 768 and the height 768 * 3/4 = 576. Centring gives x = (1024 -
    // 768) / 2 = 128 and y = (768 - 576) / 2 = 96.
    EXPECT_EQ(w.geometry(), QRect(128, 96, 768, 576));
    EXPECT_EQ(state->CalcWindowState, 0);
    EXPECT_TRUE(state->CommandLineArg.isEmpty());
    EXPECT_FALSE(state->DocumentOpen);
    // The captions of the menus and toolbar.
    EXPECT_EQ(action(&w, "mnuNew")->text(), "新建文件(&N)...");
    EXPECT_EQ(action(&w, "mnuNew")->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(action(&w, "mnuOpen")->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(action(&w, "mnuExit")->shortcut(), QKeySequence("Ctrl+Q"));
    // The tooltip names the key (the keys themselves are tested with the toolbar's keys).
    EXPECT_TRUE(action(&w, "toRec")->toolTip().startsWith("单击计算名称后,程序将从“查看计算结果”窗口进入 ("));
    EXPECT_EQ(action(&w, "pass")->text(), " 修改密码 ");
}

TEST_F(ShellTest, WindowSizeCorrections) {
    // Screen 1024 x 768 pixels = 15360 x 11520 twips; a third of the width is 5120.
    struct Case {
        // Sizes are stored in twips, 15 to a pixel, and each side is corrected by itself. For
        // "20000" x "6000" the width exceeds 15360 and becomes 768 pixels, while the height stays
        // 6000 / 15 = 400, placed at y = (768 - 400) / 2 = 184. For "5120" x "3840" both sides are
        // exactly a third and stay: 5120 / 15 is cut to 341 and 3840 / 15 is 256.
        const char* width;
        const char* height;
        QRect expected;
    } cases[] = {
        {"20000", "6000", QRect(128, 184, 768, 400)},   // too wide: 3/4
        {"5000", "6000", QRect(128, 184, 768, 400)},    // narrower than a third: 3/4
        {"5120", "3840", QRect(341, 256, 341, 256)},    // exactly a third stays
        {"15360", "11520", QRect(0, 0, 1024, 768)},     // the whole screen: placed at the top left
        {"abc", "", QRect(128, 96, 768, 576)},          // unusable: 3/4
    };
    for (const Case& c : cases) {
        // The size is read while the window loads, so both values must be stored before each
        // start.
        putSetting("WindowWidth", c.width);
        putSetting("WindowHeight", c.height);
        MainWindow& w = start();
        EXPECT_EQ(w.geometry(), c.expected) << c.width << " x " << c.height;
    }
}

TEST_F(ShellTest, SmallScreenEndsWithoutStoringAnything) {
    // The screen size is replaced before the start because the check is made during loading. 640 x
    // 480 lies below the 800 x 600 that the message asks for.
    ui::screenSizeProvider = [] { return QSize(640, 480); };
    putSetting("WindowWidth", "9000");
    start();
    EXPECT_FALSE(loaded);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "屏幕太小");
    EXPECT_EQ(dialogs->messages[0].text, " 必须将屏幕分辨率设置在800×600或以上才可运行本程序 ");
    EXPECT_EQ(dialogs->messages[0].icon, Icon::Warning);
    window->Form_Unload();  // the unload does nothing more after the refusal
    // The width still holds the value put in above, and the records mode has no value at all,
    // although a normal exit stores "True" or "False" for it. Together they show that neither old
    // nor new settings were touched.
    EXPECT_EQ(getSetting("WindowWidth"), "9000");
    EXPECT_EQ(getSetting("ToRec"), "");
}

TEST_F(ShellTest, SettingsSurviveARestart) {
    const QString a = makeDocument("甲 工程.qzd");
    const QString b = makeDocument("b.qzd");
    MainWindow& w = start();
    w.OpenDocument(a);
    w.OpenDocument(b);
    w.Toolbar_ButtonClick("toNew");  // records mode off
    // This state is kept apart from the window's own: it is stored as "formState", while the
    // maximised main window is stored as "WindowState". Both happen to be 2 here.
    state->CalcWindowState = 2;
    w.showMaximized();
    exitProgram();
    EXPECT_EQ(getSetting("WindowState"), "2");
    EXPECT_EQ(getSetting("formState"), "2");
    // The document opened last comes first, so b takes the first place and a the second. The third
    // place was never filled and is stored empty.
    EXPECT_EQ(getSetting("Doc1"), b);
    EXPECT_EQ(getSetting("Doc2"), a);
    EXPECT_EQ(getSetting("Doc3"), "");
    EXPECT_EQ(getSetting("ToRec"), "False");

    MainWindow& again = start();
    EXPECT_EQ(again.recentDocuments(), (QStringList{b, a, ""}));
    // The menu entries are counted from 1, in the order of the list. The third has an empty path
    // and stays hidden, while the separator shows because at least one entry is in use.
    EXPECT_TRUE(action(&again, "mnu_name(1)")->isVisible());
    EXPECT_TRUE(action(&again, "mnu_name(2)")->isVisible());
    EXPECT_FALSE(action(&again, "mnu_name(3)")->isVisible());
    EXPECT_TRUE(action(&again, "mnuSep2")->isVisible());
    EXPECT_FALSE(again.RecordsMode());
    EXPECT_TRUE(action(&again, "toNew")->isChecked());
    EXPECT_EQ(state->CalcWindowState, 2);
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(state->DocumentOpen);  // nothing opens without a command line

    // A recent entry opens its document.
    again.mnu_name_Click(2);
    EXPECT_EQ(state->CurrentDocumentPath, a);
}

TEST_F(ShellTest, NormalWindowStoresItsSizeAndAMinimisedOneOnlyItsState) {
    MainWindow& w = start();
    w.show();
    w.resize(700, 500);
    exitProgram();
    EXPECT_EQ(getSetting("WindowState"), "0");
    // The stored size is in twips: 700 pixels * 15 = 10500 and 500 pixels * 15 = 7500.
    EXPECT_EQ(getSetting("WindowWidth"), "10500");
    EXPECT_EQ(getSetting("WindowHeight"), "7500");
    EXPECT_EQ(getSetting("formState"), "0");
    EXPECT_EQ(getSetting("ToRec"), "True");

    putSetting("formState", "1");  // any value other than 2 gives 0
    MainWindow& again = start();
    EXPECT_EQ(state->CalcWindowState, 0);
    again.showMinimized();
    again.setWindowState(Qt::WindowMinimized);
    // This value is stored after the window has loaded and matches no real size of it. If the exit
    // of a minimised window wrote its width, 12345 would be gone.
    putSetting("WindowWidth", "12345");
    exitProgram();
    // Minimised is stored as 0, the value for a normal window, so the next start does not come up
    // minimised.
    EXPECT_EQ(getSetting("WindowState"), "0");
    EXPECT_EQ(getSetting("WindowWidth"), "12345");
}

TEST_F(ShellTest, ExitWritesTheFileAssociation) {
    start();
    exitProgram();
    // The association files are looked for under the data folder named in the environment, which
    // is where the desktop's own rules place them, so the test follows wherever that variable
    // points.
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    EXPECT_TRUE(QFile::exists(data + "/applications/kesta.desktop"));
    EXPECT_TRUE(QFile::exists(data + "/mime/packages/kesta-qzd.xml"));
}

TEST_F(ShellTest, RecordsModeButtonsFlipOnEveryClick) {
    MainWindow& w = start();
    ASSERT_TRUE(w.RecordsMode());
    w.Toolbar_ButtonClick("toRec");  // the pressed one: still flips
    EXPECT_FALSE(w.RecordsMode());
    EXPECT_TRUE(action(&w, "toNew")->isChecked());
    EXPECT_FALSE(action(&w, "toRec")->isChecked());
    // Triggering runs whatever is connected to the action, unlike the direct call above. A handler
    // connected twice would flip the mode twice and leave it as it was, which the next check would
    // show.
    action(&w, "toRec")->trigger();
    EXPECT_TRUE(w.RecordsMode());
    EXPECT_TRUE(action(&w, "toRec")->isChecked());
    action(&w, "toNew")->trigger();
    EXPECT_FALSE(w.RecordsMode());
}

TEST_F(ShellTest, CommandLineDocumentWithBlanksOpensAtLoad) {
    // The name holds two blanks, and the whole command line must be taken as one path. Splitting
    // it at a blank would look for a file "a".
    const QString path = makeDocument("a b c.qzd");
    MainWindow& w = start(path);
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_EQ(state->CurrentDocumentPath, path);
    EXPECT_EQ(w.windowTitle(), "KESTA - " + path);
}

// A path relative to the working folder (a document named in a terminal) is kept whole: the
// caption, the recent list and the printed sheets' "文件-编号" show the file where it lies.
TEST_F(ShellTest, ARelativeDocumentPathIsKeptWhole) {
    struct Case {
        QString given;
        QString file;  // under the test folder
    };
    const Case cases[] = {{"doc.qzd", "doc.qzd"}, {"./线路 工程/二段.qzd", "线路 工程/二段.qzd"}};
    // The working folder belongs to the whole process, so it is remembered here and put back after
    // each start. Otherwise the later tests would run in a temporary folder that is soon deleted.
    const QString workingFolder = QDir::currentPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        // The second case lies in a subfolder with a blank in its name, which has to exist before
        // the document can be made in it.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(dir.filePath(c.file)).path()));
        makeDocument(c.file);
        // Where it lies, as the working folder names it.
        const QString path = QFileInfo(dir.path()).canonicalFilePath() + "/" + c.file;
        {
            // The inner block closes the recordset and the database before the window opens the
            // same file.
            auto database = db::Database::open(path.toStdString());
            auto rs = database->openRecordset("K9倾斜档", db::RecordsetType::Dynaset);
            rs->addNew();
            rs->setValue("序号", db::Value(std::int64_t(1)));
            rs->setValue("编号", db::Value("G7-1"));
            rs->update();
        }
        // The system reports the working folder with symbolic links resolved. The expected path is
        // therefore built from the canonical form of the test folder; the plain form could differ
        // where the temporary folder is reached through a link.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        MainWindow& w = start(c.given);
        // The old folder is restored before any ASSERT can leave the test. From here on the
        // relative name no longer leads to the file, so the checks below hold only if the program
        // has stored the full path.
        QDir::setCurrent(workingFolder);
        ASSERT_TRUE(state->DocumentOpen);
        EXPECT_EQ(state->CurrentDocumentPath, path);
        EXPECT_EQ(w.windowTitle(), "KESTA - " + path);
        EXPECT_EQ(w.recentDocuments().value(0), path);
        auto rs = state->DocumentDatabase->openRecordset("K9倾斜档", db::RecordsetType::Dynaset);
        const std::vector<records::SheetRow> rows = records::RecordSheetRows(*rs, state->CurrentDocumentPath);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0].leftName, "文件-编号");
        // The sheet shows the file's name without its folder, then a hyphen and the record's
        // number: "doc.qzd-G7-1" in the first case.
        EXPECT_EQ(rows[0].leftValue, QFileInfo(path).fileName() + "-G7-1");
        // Each pass starts a new window, so the document is closed first and is not held when the
        // next pass begins.
        w.mnuClose_Click();
    }
}

TEST_F(ShellTest, OpenAndCloseSwitchTheWindowState) {
    const QString path = makeDocument();
    MainWindow& w = start();
    w.OpenDocument(path);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(state->DocumentOpen);
    ASSERT_TRUE(state->DocumentDatabase);
    EXPECT_EQ(w.windowTitle(), "KESTA - " + path);
    for (const char* k : {"pass", "OpenTree", "CloseTree", "toRec", "toNew", "Sep4", "Sep5"})
        EXPECT_TRUE(action(&w, k)->isVisible()) << k;
    EXPECT_TRUE(action(&w, "pass")->isEnabled());
    EXPECT_TRUE(action(&w, "mnuClose")->isEnabled());
    EXPECT_EQ(panel(&w, 2), "单击 + 号或计算类名可以展开目录");
    EXPECT_EQ(panel(&w, 3), "单击计算名称可以进入");
    EXPECT_EQ(w.tree()->topLevelItem(0)->text(0), path);

    w.mnuClose_Click();
    EXPECT_FALSE(state->DocumentOpen);
    // The database object must be gone, not merely marked closed, so that the file is free for
    // other programs.
    EXPECT_FALSE(state->DocumentDatabase);
    EXPECT_TRUE(state->CurrentDocumentPath.isEmpty());
    EXPECT_EQ(w.tree()->topLevelItemCount(), 0);
    EXPECT_EQ(w.windowTitle(), "KESTA");
    EXPECT_FALSE(action(&w, "mnuClose")->isEnabled());
    EXPECT_FALSE(action(&w, "pass")->isVisible());
    EXPECT_EQ(panel(&w, 2), "点击“新建文件”工具栏, 可以创建一个空的新计算数据文件");
    // The recent entry stays shown.
    EXPECT_TRUE(action(&w, "mnu_name(1)")->isVisible());
}

TEST_F(ShellTest, NewDocumentFromTheTemplate) {
    MainWindow& w = start();
    const QString path = dir.filePath("新工程");  // typed without extension: kept so
    dialogs->fileAnswers = {path};
    w.mnuNew_Click();
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    const ui::FileRequest& req = dialogs->fileRequests[0];
    EXPECT_EQ(req.kind, ui::FileRequest::Kind::Save);
    EXPECT_EQ(req.title, "新建计算数据文件");
    EXPECT_EQ(req.filter, "计算数据文件( *.qzd )|*.qzd");
    // The dialog itself asks before an existing file is replaced. That is why no question from the
    // program is expected among the messages.
    EXPECT_TRUE(req.confirmOverwrite);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".qzd"));
    // The new file is compared byte for byte while it is open, so neither creating nor opening a
    // document may write anything of its own into it.
    EXPECT_EQ(bytesOf(path), bytesOf(kesta::test::templatePath()));
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_EQ(state->CurrentDocumentPath, path);

    // A cancelled dialog is silent and changes nothing.
    w.mnuNew_Click();
    // The single scripted answer was used up by the first New, so this second dialog gets none,
    // which counts as a cancel.
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(state->CurrentDocumentPath, path);
}

TEST_F(ShellTest, NewDocumentOverAnExistingFileReplacesIt) {
    MainWindow& w = start();
    const QString path = dir.filePath("old.qzd");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old contents");
    // Closing writes the buffered bytes out, so the old contents are really in the file before New
    // replaces it.
    f.close();
    dialogs->fileAnswers = {path};
    w.mnuNew_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(bytesOf(path), bytesOf(kesta::test::templatePath()));
    EXPECT_TRUE(state->DocumentOpen);
}

// A new document on a disk that fills up before the copy of the template is whole: the earlier
// file of that name stays as it was, nothing is left beside it, nothing is opened, and the
// message says why.
TEST_F(ShellTest, NewDocumentOnAFullDiskSaysWhyAndKeepsTheEarlierFile) {
    MainWindow& w = start();
    const QString earlier = makeDocument("在用.qzd");
    w.OpenDocument(earlier);
    ASSERT_TRUE(state->DocumentOpen);
    // The new document gets a folder of its own, so that the listing below can show anything left
    // beside it without the other test files in the way.
    const QString folder = dir.filePath("新");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/工程.qzd";
    const QByteArray before = "an earlier file of that name, 41 bytes..";
    enum class Fault { SizeLimit, DiskFull };
    const struct {
        const char* name;
        Fault fault;
        QString why;
    } cases[] = {
        {"over the file size the system allows", Fault::SizeLimit, "File too large"},
        {"a full disk", Fault::DiskFull, "No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier file is written again on each pass, so both cases start from the same
        // contents whatever the pass before did.
        writeFile(path, before);
        dialogs->messages.clear();
        dialogs->fileAnswers = {path};
        {
            // A fault starts when its optional is filled and ends at the closing brace, so only
            // the New itself runs under it. Without the inner block the checks and the next pass
            // would suffer from it too. The template has to be larger than the 65536 bytes
            // allowed, or the copy would finish before the fault strikes.
            std::optional<test::FileSizeLimit> limit;
            std::optional<test::DiskFullAfter> full;
            if (c.fault == Fault::SizeLimit) limit.emplace(64 * 1024);
            else full.emplace(64 * 1024);
            w.mnuNew_Click();
        }
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].title, "新建文件出错");
        // The message carries the path and the system's own words for the error, so the two cases
        // differ only in their ending.
        EXPECT_EQ(dialogs->messages[0].text, " 无法新建文件  ( 无法写入文件 " + path + ": " + c.why + " ) ");
        EXPECT_EQ(dialogs->messages[0].icon, Icon::Critical);
        EXPECT_EQ(bytesOf(path), before);
        // Hidden entries are listed as well, since a temporary file whose name starts with a dot
        // would otherwise go unnoticed.
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"工程.qzd"});
        // A New that fails must do so before the current document is closed, so the user is never
        // left without one.
        EXPECT_EQ(state->CurrentDocumentPath, earlier);
    }
}

TEST_F(ShellTest, NewDocumentWithoutTemplate) {
    MainWindow& w = start();
    // The folder is made but left empty, so the missing template is the only fault. The path ends
    // in a slash, as in the other tests that set it.
    state->AppFolder = dir.filePath("empty") + "/";
    QDir().mkpath(state->AppFolder);
    const QString path = dir.filePath("x.qzd");
    dialogs->fileAnswers = {path};
    w.mnuNew_Click();
    expectTemplateLostMessage(dialogs->messages);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(state->DocumentOpen);
}

// A template that is no sound document is as good as none: the same message, and no new file.
TEST_F(ShellTest, NewDocumentFromADamagedTemplate) {
    const QByteArray sound = bytesOf(kesta::test::templatePath());
    // More than 8192 bytes means more than two pages of 4096. The last page, overwritten below, is
    // then neither the first page nor the one that holds "MARK".
    ASSERT_GT(sound.size(), 8192);
    QByteArray noise(sound.size(), '\0');
    // The noise comes from a fixed formula, so a failure can be repeated with the same bytes. The
    // first two are 13 and (7919 + 13) % 251 = 151, which is not how a database file begins.
    for (int i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    // The last page scrawled over: the file still opens and "MARK" (page 2) reads, only the
    // integrity check finds it.
    QByteArray overwritten = sound;
    for (int i = overwritten.size() - 4096; i < overwritten.size(); ++i) overwritten[i] = static_cast<char>(0xA5);
    const QString noMarkPath = dir.filePath("nomark.dat");
    makeDatabaseWithoutMark(noMarkPath);
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"RandomBytes", noise},
        {"CutShort", sound.left(sound.size() / 3)},
        {"Empty", QByteArray()},
        {"LastPageOverwritten", overwritten},
        {"NoMark", bytesOf(noMarkPath)},
    };
    MainWindow& w = start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir app;
        ASSERT_TRUE(app.isValid());
        state->AppFolder = app.path() + "/";
        writeFile(app.filePath("KESTA.dat"), c.bytes);
        // A fresh target folder for each case lets the check below ask for an entirely empty
        // folder, which also rules out temporary files.
        QTemporaryDir target;
        ASSERT_TRUE(target.isValid());
        const QString path = target.filePath("新.qzd");
        dialogs->messages.clear();
        dialogs->fileAnswers = {path};
        w.mnuNew_Click();
        expectTemplateLostMessage(dialogs->messages);
        EXPECT_TRUE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
        EXPECT_FALSE(state->DocumentOpen);
        // The damaged template must come through unchanged: the program may refuse it but not
        // repair or rewrite it.
        EXPECT_EQ(bytesOf(app.filePath("KESTA.dat")), c.bytes);
    }
}

// The template is only read: a read-only one stays so, and another program reading it (as
// one that makes a new document at the same time does) does not stand in the way.
TEST_F(ShellTest, NewDocumentLeavesTheTemplateAsItIs) {
    QTemporaryDir app;
    ASSERT_TRUE(app.isValid());
    const QString templ = app.filePath("KESTA.dat");
    ASSERT_TRUE(QFile::copy(kesta::test::templatePath(), templ));
    ASSERT_EQ(::chmod(templ.toLocal8Bit().constData(), 0444), 0);
    const int reader = ::open(templ.toLocal8Bit().constData(), O_RDONLY);
    ASSERT_GE(reader, 0);
    // A shared lock goes together with other shared locks but not with an exclusive one, so New
    // would fail here if it asked for the template exclusively. LOCK_NB makes a conflict fail at
    // once instead of hanging the test.
    ASSERT_EQ(::flock(reader, LOCK_SH | LOCK_NB), 0);
    MainWindow& w = start();
    state->AppFolder = app.path() + "/";
    const QString path = dir.filePath("new.qzd");
    dialogs->fileAnswers = {path};
    w.mnuNew_Click();
    ::close(reader);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_EQ(bytesOf(path), bytesOf(kesta::test::templatePath()));
    struct stat st {};
    ASSERT_EQ(::stat(templ.toLocal8Bit().constData(), &st), 0);
    // The mask drops the bits for the kind of file and leaves only the permissions to compare with
    // 0444.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
}

// What a crashed program left beside an earlier document of the new name: a hot rollback
// journal (taken while a transaction was under way) and the files of write-ahead logging.
TEST_F(ShellTest, NewDocumentIsNotSpoiledByWhatACrashLeftBesideItsName) {
    const QString path = makeDocument("工程.qzd");
    fillTable(path, "C1方坑", 2000);
    const QString journal = path + "-journal";
    const QString saved = dir.filePath("saved-journal");
    {
        // A plain SQLite handle is used so that the test can stop in the middle of a transaction
        // and take the journal at that moment.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        // A small cache makes the transaction write pages to the file before its end, as a
        // large change does: the journal is then synced and would be replayed.
        ASSERT_EQ(sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA cache_size=2; BEGIN; "
                                    "DELETE FROM \"C1方坑\";",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(raw);
        // The journal exists only while the transaction is under way, so it is copied now. The
        // rollback then restores the document and removes the journal itself, which is checked
        // after the block.
        ASSERT_TRUE(QFile::exists(journal));
        ASSERT_TRUE(QFile::copy(journal, saved));
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    ASSERT_FALSE(QFile::exists(journal));
    // Putting the copy back gives the state after a crash: a document with a journal that SQLite
    // would replay at the next open. If New left it there, old pages would be written over the new
    // document.
    ASSERT_TRUE(QFile::copy(saved, journal));
    writeFile(path + "-wal", QByteArray(4096, '\x37'));
    writeFile(path + "-shm", QByteArray(32768, '\x11'));

    MainWindow& w = start();
    dialogs->fileAnswers = {path};
    w.mnuNew_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    ASSERT_TRUE(state->DocumentOpen);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(QFile::exists(path + suffix)) << suffix;
    // The old document held 2000 rows in this table, so any count other than 0 would mean that its
    // contents had come back.
    EXPECT_EQ(state->DocumentDatabase->rowCount("C1方坑"), 0);
    w.mnuClose_Click();
    // The bytes are compared again after closing, since a replayed journal or log could also have
    // changed pages that the row count does not show.
    EXPECT_EQ(bytesOf(path), bytesOf(kesta::test::templatePath()));
}

TEST_F(ShellTest, NewDocumentNeverOverwritesADocumentHeldByAnotherProgram) {
    const QString held = makeDocument("held.qzd");
    const QByteArray before = bytesOf(held);
    int fd = ::open(held.toLocal8Bit().constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // The lock belongs to this separate opening of the file, not to the process. The program's own
    // opening therefore meets it as a stranger's lock, although both are in one process.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
    MainWindow& w = start();
    dialogs->fileAnswers = {held};
    w.mnuNew_Click();
    ::close(fd);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "新建文件出错");
    // Only the beginning is compared, because the reason for the failure follows it.
    EXPECT_TRUE(dialogs->messages[0].text.startsWith(" 无法新建文件 "));
    EXPECT_EQ(bytesOf(held), before);
}

TEST_F(ShellTest, OpenDialogAndCancel) {
    const QString path = makeDocument();
    MainWindow& w = start();
    // Answers are used in order: the first dialog is cancelled, the second gives the path. The
    // menu takes the first and the toolbar the second, so both ways to the dialog are covered.
    dialogs->fileAnswers = {std::nullopt, path};
    w.mnuOpen_Click();
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_FALSE(state->DocumentOpen);
    w.Toolbar_ButtonClick("open");
    ASSERT_EQ(dialogs->fileRequests.size(), 2u);
    EXPECT_EQ(dialogs->fileRequests[1].title, "打开计算数据文件");
    EXPECT_EQ(dialogs->fileRequests[1].filter, "计算数据文件( *.qzd )|*.QZD");
    EXPECT_TRUE(dialogs->fileRequests[1].mustExist);
    EXPECT_EQ(state->CurrentDocumentPath, path);
}

// New and open start in the folder of the last document, also after a restart; before any
// document, in the user's documents folder.
TEST_F(ShellTest, NewAndOpenStartInTheFolderOfTheLastDocument) {
    ASSERT_TRUE(QDir(dir.path()).mkpath("项目 甲"));
    const QString a = makeDocument("项目 甲/a.qzd");
    const QString documents = QDir::homePath() + "/Documents";
    ASSERT_TRUE(QDir().mkpath(documents));
    // The last folder is kept for the whole process, so a test that ran earlier could have left
    // one. It is cleared before the start, or the first dialog would not show the choice made
    // without any document.
    kesta::ui::setLastDocumentFolder(QString());
    MainWindow& w = start();
    dialogs->fileAnswers = {std::nullopt};
    w.mnuOpen_Click();
    ASSERT_EQ(dialogs->fileRequests.size(), 1u);
    EXPECT_EQ(kesta::ui::startFolderOf(dialogs->fileRequests[0]), documents);

    w.OpenDocument(a);
    // Two cancels, one for New and one for Open. Neither changes the document, so both dialogs
    // must start in the folder of a.
    dialogs->fileAnswers = {std::nullopt, std::nullopt};
    w.mnuNew_Click();
    w.mnuOpen_Click();
    ASSERT_EQ(dialogs->fileRequests.size(), 3u);
    EXPECT_EQ(kesta::ui::startFolderOf(dialogs->fileRequests[1]), dir.filePath("项目 甲"));
    EXPECT_EQ(kesta::ui::startFolderOf(dialogs->fileRequests[2]), dir.filePath("项目 甲"));
    exitProgram();

    // Clearing the folder imitates a new process. The next start can then know it only from what
    // the exit stored.
    kesta::ui::setLastDocumentFolder(QString());
    start();
    EXPECT_EQ(kesta::ui::startFolderOf(kesta::ui::FileRequest{}), dir.filePath("项目 甲"));
}

// Each bad file gives the message of its case, leaves the file as it was and keeps the
// document that was open.
TEST_F(ShellTest, BadFilesGiveTheirMessages) {
    const QString good = makeDocument("good.qzd");
    const QString text = dir.filePath("text.qzd");
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("这不是一个计算数据文件\n");
    }
    const QString truncated = dir.filePath("truncated.qzd");
    {
        QByteArray b = bytesOf(good);
        QFile f(truncated);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first third keeps the database header, so the file looks right at its start and has
        // to be refused for what is missing further on.
        f.write(b.left(b.size() / 3));
    }
    const QString noMark = dir.filePath("nomark.qzd");
    makeDatabaseWithoutMark(noMark);
    // A Jet 4 file (the Jet 3 sample with the version byte of Jet 4): not converted. Jet 3 files
    // are converted (old_format_open_test.cpp).
    const QString oldFormat = dir.filePath("old.qzd");
    {
        QByteArray b = QByteArray::fromStdString(kesta::test::fixtureBytes(kesta::test::Jet3Sample)).left(64 * 1024);
        // The size is asserted before the byte at 0x14 is changed, because writing past the end of
        // the array is not allowed.
        ASSERT_GT(b.size(), 0x14);
        b[0x14] = 1;
        QFile f(oldFormat);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    const QString folder = dir.filePath("folder.qzd");
    // A folder that bears a document's name exists on disk, yet the program must treat it as a
    // file that is not there.
    QDir().mkpath(folder);
    const QString missing = dir.filePath("missing.qzd");
    const QString missingFolder = dir.filePath("nowhere/x.qzd");
    const QString held = makeDocument("held.qzd");

    auto unsupported = [](const QString& p) { return "程序不支持 " + p + " 的格式，\n\n或者此文件已经损坏！"; };
    auto notFound = [](const QString& p) { return " 找不到文件“" + p + "”,请确认文件是否存在。 "; };
    struct Case {
        QString path;
        QString message;
    } cases[] = {
        {text, unsupported(text)},
        {truncated, unsupported(truncated)},
        {noMark, unsupported(noMark)},
        {oldFormat, unsupported(oldFormat)},
        {folder, notFound(folder)},
        {missing, notFound(missing)},
        {missingFolder, notFound(missingFolder)},
        {held, held + " 正被其他进程占用,请关闭程序后再试。 "},
    };

    // The lock is kept for the whole loop, so it covers the last case. It is only advisory, so the
    // test can still read the file's bytes to compare them.
    int fd = ::open(held.toLocal8Bit().constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    MainWindow& w = start();
    w.OpenDocument(good);
    ASSERT_TRUE(state->DocumentOpen);
    for (const Case& c : cases) {
        dialogs->messages.clear();
        // For the folder and the missing paths this is empty both before and after. That nothing
        // was created there is checked after the loop.
        const QByteArray before = bytesOf(c.path);
        w.OpenDocument(c.path);
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.path.toStdString();
        EXPECT_EQ(dialogs->messages[0].title, "打开文件出错");
        EXPECT_EQ(dialogs->messages[0].text, c.message);
        EXPECT_EQ(dialogs->messages[0].icon, Icon::Critical);
        EXPECT_EQ(bytesOf(c.path), before) << c.path.toStdString();
        // The open document stays as it was.
        EXPECT_EQ(state->CurrentDocumentPath, good);
        EXPECT_TRUE(state->DocumentDatabase && state->DocumentDatabase->isOpen());
        EXPECT_EQ(w.windowTitle(), "KESTA - " + good);
        // A file that could not be opened must not enter the recent list, so the good document
        // stays first.
        EXPECT_EQ(w.recentDocuments().first(), good);
    }
    ::close(fd);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QDir(dir.filePath("nowhere")).exists());
}

TEST_F(ShellTest, ReadOnlyDocumentOpensAndBecomesWritable) {
    const QString path = makeDocument();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
    start().OpenDocument(path);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(state->DocumentOpen);
    // Opening must add the owner's right to write, since the document was made read-only above and
    // the program needs to change it.
    EXPECT_TRUE(QFile(path).permissions() & QFile::WriteOwner);
}

TEST_F(ShellTest, VersionQuestion) {
    const QString path = makeDocument();
    setMarkField(path, 1, db::Value("1.5"));
    MainWindow& w = start();
    // The answer has to be in place before the open, because the question is asked and answered
    // within that call.
    dialogs->answers = {Answer::No};
    w.OpenDocument(path);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "文件版本不符");
    EXPECT_EQ(dialogs->messages[0].text,
              " 本软件版本为 2.0.0 , 您试图打开 1.5 版的数据文件,这样可能会出现错误。是否继续？ ");
    EXPECT_EQ(dialogs->messages[0].icon, Icon::None);
    EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_FALSE(state->DocumentOpen);

    dialogs->answers = {Answer::Yes};
    w.OpenDocument(path);
    EXPECT_TRUE(state->DocumentOpen);

    // A Null version asks nothing.
    w.mnuClose_Click();
    // The document was closed just before, because this helper opens the file on its own to change
    // it.
    setMarkField(path, 1, db::Value());
    dialogs->messages.clear();
    w.OpenDocument(path);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(state->DocumentOpen);
}

TEST_F(ShellTest, PasswordPromptUntilRightOrCancelled) {
    const QString path = makeDocument();
    {
        auto d = db::Database::open(path.toStdString());
        document::writePassword(*d, "ABC1");
    }
    MainWindow& w = start();
    // Cancel ends the open without a message.
    kesta::test::onModal([](QWidget* m) {
        EXPECT_EQ(m->objectName(), "Getpass");
        QTest::mouseClick(m->findChild<QPushButton*>("Comcancel"), Qt::LeftButton);
    });
    // The handler is set before this call, since the call does not return until the prompt has
    // been dealt with.
    w.OpenDocument(path);
    EXPECT_FALSE(state->DocumentOpen);
    EXPECT_TRUE(dialogs->messages.empty());

    // A wrong entry asks again without a message; the lower-case entry matches.
    int prompts = 0;
    // The type is written out because the function names itself in its own body to be set again,
    // which a plain auto lambda cannot do.
    std::function<void(QWidget*)> answer = [&](QWidget* m) {
        ++prompts;
        auto* box = m->findChild<QLineEdit*>("Text1");
        box->clear();
        QTest::keyClicks(box, prompts == 1 ? "wrong" : "abc1");
        // A handler serves one dialog. It is set again before the click, because a wrong entry
        // brings up the next prompt while the open is still running.
        if (prompts == 1) kesta::test::onModal(answer);
        QTest::mouseClick(m->findChild<QPushButton*>("Comok"), Qt::LeftButton);
    };
    kesta::test::onModal(answer);
    w.OpenDocument(path);
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(state->DocumentOpen);
    // The password typed in must not stay in the shared state once the document is open.
    EXPECT_TRUE(state->EnteredPassword.isEmpty());
}

TEST_F(ShellTest, LegacyClearPasswordIsReplacedByItsHash) {
    const QString path = makeDocument();
    setMarkField(path, 0, db::Value("SECRET"));
    MainWindow& w = start();
    kesta::test::onModal([](QWidget* m) {
        QTest::keyClicks(m->findChild<QLineEdit*>("Text1"), "secret");
        QTest::mouseClick(m->findChild<QPushButton*>("Comok"), Qt::LeftButton);
    });
    w.OpenDocument(path);
    ASSERT_TRUE(state->DocumentOpen);
    const document::Mark mark = document::readMark(*state->DocumentDatabase);
    // Three checks belong together: the clear text is gone, the new value is recognised as not
    // clear, and the same password still matches it. The first alone would also pass if the field
    // had simply been spoiled.
    EXPECT_NE(mark.password.toText(), "SECRET");
    EXPECT_FALSE(document::isLegacyClear(mark.password));
    EXPECT_TRUE(document::passwordMatches(mark.password, "SECRET"));
}

// A password field that this program did not write as a hash is a damaged file: refused before
// any prompt and before any hashing. The forms the program knows still ask for the password.
TEST_F(ShellTest, PasswordFieldThatIsNoHashOfOursIsADamagedFile) {
    struct Case {
        std::string name;
        std::string stored;
        bool damaged;
    };
    std::vector<Case> cases = {
        {"OwnHash", document::storedFormOf("ABC"), false},
        {"LegacyClear", "SECRET", false},
        {"OtherAlgorithmIsAClearValue", "$argon2i$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaA", false},
    };
    // The listed fields are added as damaged, after the three forms that must still lead to a
    // prompt.
    for (const auto& f : kesta::test::damagedPasswordFields()) cases.push_back({f.name, f.stored, true});

    const QString path = makeDocument();
    MainWindow& w = start();
    const QString unsupported = "程序不支持 " + path + " 的格式，\n\n或者此文件已经损坏！";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No pass ends with the document open, so the file is free to be changed here for the next
        // one.
        setMarkField(path, 0, db::Value(c.stored));
        // The bytes are taken after the field is set, so the comparison covers the open alone. It
        // also shows that a clear password is not replaced by a hash when the prompt is cancelled.
        const QByteArray before = bytesOf(path);
        dialogs->messages.clear();
        // It is made anew on each pass, so its count starts at 0 and covers just one open.
        PromptCanceller canceller;
        w.OpenDocument(path);
        EXPECT_FALSE(state->DocumentOpen);
        EXPECT_EQ(bytesOf(path), before);
        if (c.damaged) {
            EXPECT_EQ(canceller.prompts, 0);
            ASSERT_EQ(dialogs->messages.size(), 1u);
            EXPECT_EQ(dialogs->messages[0].title, "打开文件出错");
            EXPECT_EQ(dialogs->messages[0].text, unsupported);
            EXPECT_EQ(dialogs->messages[0].icon, Icon::Critical);
        } else {
            EXPECT_EQ(canceller.prompts, 1);
            EXPECT_TRUE(dialogs->messages.empty());
        }
    }
}

TEST_F(ShellTest, NullPasswordCountsAsNone) {
    const QString path = makeDocument();
    // The field is made Null, which is not the same as empty text. It must lead to no prompt and
    // no message about a damaged file.
    setMarkField(path, 0, db::Value());
    start().OpenDocument(path);
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(ShellTest, RecentListOrder) {
    QStringList docs;
    for (const char* n : {"A.qzd", "B.qzd", "C.qzd", "D.qzd"}) docs << makeDocument(n);
    MainWindow& w = start();
    for (const QString& d : docs) w.OpenDocument(d);
    // The list holds three entries with the newest first, so opening the fourth document pushes A
    // out.
    EXPECT_EQ(w.recentDocuments(), (QStringList{docs[3], docs[2], docs[1]}));
    w.OpenDocument(docs[1]);  // entries 1 and 3 exchange places
    // From D, C, B the exchange gives B, C, D. Moving B to the front and shifting the rest would
    // give B, D, C, so the order of the last two tells the rules apart.
    EXPECT_EQ(w.recentDocuments(), (QStringList{docs[1], docs[2], docs[3]}));
    // Another letter case is another entry (and, here, another file).
    const QString lower = makeDocument("b.qzd");
    w.OpenDocument(lower);
    // A path that is not in the list yet is put in front and the last entry, D, falls out. The
    // test needs a file system that keeps "b.qzd" and "B.qzd" apart.
    EXPECT_EQ(w.recentDocuments(), (QStringList{lower, docs[1], docs[2]}));
}

TEST_F(ShellTest, RecentEntryWhoseFileIsGoneStaysListed) {
    const QString path = makeDocument("gone.qzd");
    MainWindow& w = start();
    w.OpenDocument(path);
    w.mnuClose_Click();
    QFile::remove(path);
    w.mnu_name_Click(1);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, " 找不到文件“" + path + "”,请确认文件是否存在。 ");
    EXPECT_EQ(w.recentDocuments().first(), path);
    // SQLite can create a file that is missing when it opens it, so the failed open must not leave
    // an empty document behind.
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ShellTest, OpeningAnotherDocumentClosesTheFirstCompletely) {
    const QString a = makeDocument("a.qzd");
    const QString b = makeDocument("b.qzd");
    MainWindow& w = start();
    w.OpenDocument(a);
    w.tree()->setCurrentItem(node("K1"));
    // A table of the first document is opened so that there is a current recordset. Opening the
    // second document must then drop it too, not only the database.
    ASSERT_EQ(w.OpenCalculationTable("K1"), 1);
    w.OpenDocument(b);
    EXPECT_EQ(state->CurrentDocumentPath, b);
    EXPECT_FALSE(state->CurrentRecordset);
    EXPECT_EQ(w.tree()->topLevelItem(0)->text(0), b);
    // The first document is no longer held: another program may open it.
    auto other = db::Database::open(a.toStdString());
    // Asking to deny writing to others would conflict with a connection that still used the table,
    // so this is a stricter test than just opening the file.
    auto rs = other->openRecordset("K1代表档距", db::RecordsetType::Table, db::DenyWrite);
    EXPECT_TRUE(rs->eof());
    // The same document again: rebuilt, no duplicate nodes.
    w.OpenDocument(b);
    int count = 0;
    QTreeWidgetItemIterator it(w.tree());
    for (; *it; ++it) ++count;
    // The iterator visits nodes at all depths. A tree that was filled again without being cleared
    // would give more than 96.
    EXPECT_EQ(count, 96);
}

TEST_F(ShellTest, ExitRepairsTheOpenDocument) {
    const QString path = makeDocument();
    MainWindow& w = start();
    w.OpenDocument(path);
    {
        // Fill and empty a table so that the file has free pages for the repair to drop.
        state->DocumentDatabase->beginTrans();
        auto rs = state->DocumentDatabase->openRecordset("C1方坑");
        for (int i = 1; i <= 3000; ++i) {
            rs->addNew();
            rs->setValue("序号", db::Value(i));
            rs->setValue("编号", db::Value(QString("R%1").arg(i).toStdString()));
            rs->setValue("计算日期", db::Value("2026-12-15 10:30"));
            rs->update();
        }
        // The current record is gone after each delete, so the loop goes back to the first one
        // that remains. It ends when the table is empty and the recordset stands at its end.
        for (rs->moveFirst(); !rs->eof(); rs->moveFirst()) rs->deleteCurrent();
        state->DocumentDatabase->commitTrans();
    }
    // The size is taken after the commit and before the exit. Deleting rows normally leaves their
    // pages in a SQLite file as free space, so a smaller file afterwards comes from the repair.
    const qint64 before = QFileInfo(path).size();
    exitProgram();
    EXPECT_LT(QFileInfo(path).size(), before);
    // The repaired document still opens.
    start().OpenDocument(path);
    EXPECT_TRUE(state->DocumentOpen);
}

TEST_F(ShellTest, PasswordAndHelpButtons) {
    const QString path = makeDocument();
    MainWindow& w = start();
    // Without a document the password button does nothing.
    w.Toolbar_ButtonClick("pass");
    EXPECT_FALSE(QApplication::activeModalWidget());
    w.OpenDocument(path);
    QString seen;
    // The handler notes the dialog's name and closes it, since the button click would otherwise
    // wait for the dialog without end.
    kesta::test::onModal([&](QWidget* m) {
        seen = m->objectName();
        m->close();
    });
    w.Toolbar_ButtonClick("pass");
    EXPECT_EQ(seen, "Frmpass");
    // The help's index, missing here: a clear message.
    help::setHelpFolder(dir.filePath("nohelp"));
    w.Toolbar_ButtonClick("help");
    // The help folder is a setting for the whole process, so it is reset before the ASSERT below,
    // which could leave the test early.
    help::setHelpFolder(QString());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].title, "帮助");
}
