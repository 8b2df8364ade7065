// Opening documents of the earlier Windows format (Jet 3.x) through the main window: one
// question, the conversion into a new document beside the old one, which then opens, and the old
// file never changed; a Jet file that is no document of this program gets the open path's
// message at once. (A later Jet format gets the unsupported-format message: main_window_test.cpp.)
#include <QDialog>
#include <QDir>
#include <QFileDevice>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <random>
#include <unistd.h>

#include "document/document.h"
#include "session/progress_dialog.h"
#include "shell/document_check.h"
#include "platform/db/database.h"
#include "schema/tables.h"
#include "platform/db/jet_file.h"
#include "file_bytes.h"
#include "old_document_open.h"
#include "shell_fixture.h"
#include "support/permissions_in_force.h"
#include "test_paths.h"
#include "support/fixtures.h"

using namespace kesta;
using kesta::test::ShellTest;
using kesta::test::readAll;
using kesta::test::writeAll;

namespace {

QString Fixture() { return QString::fromStdString(kesta::test::fixturePath(kesta::test::Jet3Sample)); }
const QString Question = kesta::test::OldFormatQuestion;

QString unsupported(const QString& path) { return "程序不支持 " + path + " 的格式，\n\n或者此文件已经损坏！"; }

QStringList filesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

}  // namespace

// Answered No, the question leaves everything as it was: the document that was open stays, no
// file is written, the old one is unchanged.
TEST_F(ShellTest, OldFormatDocumentAsksOnceAndNoLeavesEverything) {
    const QString doc = makeDocument("current.qzd");
    const QString old = kesta::test::writeOldDocumentAt(dir.filePath("旧工程.qzd"));
    const QByteArray before = readAll(old);
    MainWindow& w = start();
    w.OpenDocument(doc);
    ASSERT_TRUE(state->DocumentOpen);
    const QStringList filesBefore = filesIn(dir.path());
    dialogs->messages.clear();
    kesta::test::openThroughDialog(w, *dialogs, old, ui::Answer::No);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text, Question);
    EXPECT_EQ(dialogs->messages[0].title, "打开文件");
    EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Question);
    EXPECT_EQ(dialogs->messages[0].buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_EQ(state->CurrentDocumentPath, doc);
    EXPECT_EQ(filesIn(dir.path()), filesBefore);
    EXPECT_EQ(readAll(old), before);
    EXPECT_EQ(w.recentDocuments().value(0), doc);
}

// A Jet 3 file without "MARK" (the sample) or one cut short is no document of this program:
// the open path's message comes at once, without the question, and nothing changes.
TEST_F(ShellTest, AJetFileThatIsNoDocumentGetsTheOpenPathsMessageAtOnce) {
    const QString doc = makeDocument("current.qzd");
    const QString sample = dir.filePath("旧工程.qzd");
    ASSERT_TRUE(QFile::copy(Fixture(), sample));
    const QString cut = dir.filePath("半个 工程.qzd");
    writeAll(cut, readAll(kesta::test::writeOldDocumentAt(dir.filePath("整个.mdb"))).left(5 * 2048 + 7));
    ASSERT_TRUE(QFile::remove(dir.filePath("整个.mdb")));
    MainWindow& w = start();
    w.OpenDocument(doc);
    ASSERT_TRUE(state->DocumentOpen);
    for (const QString& path : {sample, cut}) {
        SCOPED_TRACE(path.toStdString());
        const QByteArray before = readAll(path);
        const QStringList filesBefore = filesIn(dir.path());
        dialogs->messages.clear();
        dialogs->answers = {ui::Answer::Yes};
        dialogs->fileAnswers = {path};
        w.mnuOpen_Click();
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, unsupported(path));
        EXPECT_EQ(dialogs->messages[0].title, "打开文件出错");
        EXPECT_EQ(dialogs->messages[0].icon, ui::Icon::Critical);
        dialogs->answers.clear();
        EXPECT_TRUE(state->DocumentOpen);
        EXPECT_EQ(state->CurrentDocumentPath, doc);
        EXPECT_EQ(filesIn(dir.path()), filesBefore);
        EXPECT_EQ(readAll(path), before);
    }
}

// Answered Yes: "<name> (新).qzd" is written beside the old file and opens like any document;
// the old file is unchanged byte for byte. A copy with a password asks for it (typed in lower
// case, as the prompt takes it) and the new "MARK" holds its hash.
TEST_F(ShellTest, OldDocumentConvertsIntoANewDocumentThatOpens) {
    struct Case {
        std::string password;
        QString typed;
    };
    const Case cases[] = {{"", ""}, {kesta::test::OldDocumentPassword, "xl2002"}};
    MainWindow& w = start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        const QString folder = dir.filePath(c.password.empty() ? "无密码" : "有密码");
        const QString old = kesta::test::writeOldDocumentAt(folder + "/线路 工程.qzd", c.password);
        const QByteArray before = readAll(old);
        dialogs->messages.clear();
        const bool prompted = kesta::test::openThroughDialog(w, *dialogs, old, ui::Answer::Yes, c.typed);
        const QString converted = kesta::test::convertedPathOf(old);
        EXPECT_EQ(prompted, !c.password.empty());
        ASSERT_EQ(dialogs->messages.size(), 1u) << dialogs->messages.back().text.toStdString();
        EXPECT_EQ(dialogs->messages[0].text, Question);
        ASSERT_TRUE(state->DocumentOpen);
        EXPECT_EQ(state->CurrentDocumentPath, converted);
        EXPECT_EQ(w.windowTitle(), "KESTA - " + converted);
        EXPECT_EQ(w.recentDocuments().value(0), converted);
        EXPECT_TRUE(state->EnteredPassword.isEmpty());
        EXPECT_EQ(filesIn(folder), (QStringList{"线路 工程 (新).qzd", "线路 工程.qzd"}));
        EXPECT_EQ(readAll(old), before);
        // The new document: its "MARK" and its common data.
        const document::Mark mark = document::readMark(*state->DocumentDatabase);
        EXPECT_EQ(mark.version, db::Value("2.0.0"));
        if (c.password.empty()) {
            EXPECT_TRUE(document::hasNoPassword(mark.password));
        } else {
            EXPECT_FALSE(document::isLegacyClear(mark.password));
            EXPECT_TRUE(document::passwordMatches(mark.password, c.password));
        }
        auto common = state->DocumentDatabase->openRecordset("基本资料");
        ASSERT_FALSE(common->eof());
        EXPECT_EQ(common->value("导线型号"), db::Value("LGJ-240/30"));
        EXPECT_EQ(common->value("设计院提供资料"), db::Value("应力表"));
        EXPECT_EQ(state->DocumentDatabase->rowCount("基本资料"), 1);
        w.mnuClose_Click();
    }
}

// A copy whose table cannot be read whole (cut short within the rows of "MARK" or of a record
// table, or a damaged page of the common data) converts into nothing: after the question the open
// path's message names the old file and the table; no file is written, the open document stays.
TEST_F(ShellTest, AnOldDocumentWithATableThatCannotBeReadIsRefusedNamingIt) {
    const QString doc = makeDocument("current.qzd");
    MainWindow& w = start();
    w.OpenDocument(doc);
    ASSERT_TRUE(state->DocumentOpen);
    struct Case {
        std::string table;
        bool cut;  // else the page of its rows is zeroed
    };
    const Case cases[] = {{"MARK", true}, {"I13五点吊", true}, {"基本资料", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const QString folder = dir.filePath(QString::fromStdString(c.table));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString old = folder + "/线路 工程.qzd";
        std::uint32_t page = 0;
        for (const auto& t : kesta::test::writeOldDocument(old.toStdString()))
            if (t.name == c.table) page = t.data.at(0);
        ASSERT_GT(page, 0u);
        QByteArray bytes = readAll(old);
        const qsizetype at = qsizetype(page) * qsizetype(kesta::test::jet3::PageBytes);
        if (c.cut)
            bytes.truncate(at + qsizetype(kesta::test::jet3::PageBytes) / 2);
        else
            bytes.replace(at, qsizetype(kesta::test::jet3::PageBytes), QByteArray(qsizetype(kesta::test::jet3::PageBytes), '\0'));
        writeAll(old, bytes);
        dialogs->messages.clear();
        kesta::test::openThroughDialog(w, *dialogs, old);
        ASSERT_EQ(dialogs->messages.size(), 2u);
        EXPECT_EQ(dialogs->messages[0].text, Question);
        EXPECT_EQ(dialogs->messages[1].text, " 无法打开文件 " + old + " ( 无法读取表 '" + QString::fromStdString(c.table) +
                                                 "' 的全部数据，文件已经损坏。 ) ");
        EXPECT_EQ(dialogs->messages[1].title, "打开文件出错");
        EXPECT_EQ(dialogs->messages[1].icon, ui::Icon::Critical);
        EXPECT_EQ(filesIn(folder), QStringList{"线路 工程.qzd"});
        EXPECT_EQ(readAll(old), bytes);
        EXPECT_TRUE(state->DocumentOpen);
        EXPECT_EQ(state->CurrentDocumentPath, doc);
    }
}

// A conversion whose new document does not open is not kept: a "MARK" without a row gets the
// open path's message for the old file; the version question answered No and the password
// prompt cancelled end without a further message. The folder then holds the old file alone and
// the open document stays; typed the next time, the password opens "(新).qzd".
TEST_F(ShellTest, ANewDocumentThatDoesNotOpenIsNotKept) {
    const QString doc = makeDocument("current.qzd");
    MainWindow& w = start();
    w.OpenDocument(doc);
    ASSERT_TRUE(state->DocumentOpen);
    using kesta::test::jet3::Table;
    enum class Then { Unsupported, VersionQuestion, Nothing };
    struct Case {
        const char* what;
        std::function<void(Table& mark)> change;
        std::string password;
        std::vector<ui::Answer> answers;  // the conversion question's first
        Then then;                        // what is said after the conversion question
    };
    const Case cases[] = {
        {"no MARK row", [](Table& mark) { mark.rows.clear(); }, "", {ui::Answer::Yes}, Then::Unsupported},
        {"version 1.5, No", [](Table& mark) { mark.rows[0][1] = db::Value("1.5"); }, "",
         {ui::Answer::Yes, ui::Answer::No}, Then::VersionQuestion},
        {"password cancelled", [](Table&) {}, kesta::test::OldDocumentPassword, {ui::Answer::Yes}, Then::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(c.what);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString old = folder + "/加密 文档.qzd";
        std::vector<Table> tables = kesta::test::oldDocumentTables(c.password);
        ASSERT_EQ(tables[0].name, "MARK");
        ASSERT_EQ(tables[0].columns[1].name, "版本");
        c.change(tables[0]);
        kesta::test::writeOldDocument(old.toStdString(), tables);
        const QByteArray before = readAll(old);
        bool prompted = false;
        if (!c.password.empty()) {
            kesta::test::onModal([&prompted](QWidget* prompt) {
                prompted = prompt->objectName() == "Getpass";
                prompt->findChild<QPushButton*>("Comcancel")->click();
            });
        }
        dialogs->messages.clear();
        dialogs->fileAnswers = {old};
        dialogs->answers = c.answers;
        w.mnuOpen_Click();
        QApplication::processEvents();
        QStringList shown;
        for (const auto& m : dialogs->messages) shown << m.text;
        QStringList expected{Question};
        if (c.then == Then::Unsupported) expected << unsupported(old);
        if (c.then == Then::VersionQuestion)
            expected << " 本软件版本为 2.0.0 , 您试图打开 1.5 版的数据文件,这样可能会出现错误。是否继续？ ";
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(prompted, !c.password.empty());
        EXPECT_EQ(filesIn(folder), QStringList{"加密 文档.qzd"});
        EXPECT_EQ(readAll(old), before);
        EXPECT_TRUE(state->DocumentOpen);
        EXPECT_EQ(state->CurrentDocumentPath, doc);
        EXPECT_EQ(w.recentDocuments().value(0), doc);
    }
    const QString old = dir.filePath("password cancelled/加密 文档.qzd");
    EXPECT_TRUE(kesta::test::openThroughDialog(w, *dialogs, old, ui::Answer::Yes, "xl2002"));
    EXPECT_EQ(state->CurrentDocumentPath, kesta::test::convertedPathOf(old));
}

// Where the new document goes: a path with blanks and Chinese characters; a "(新).qzd" that is
// there already (kept as it is, the next free name taken); a folder that takes no new file (a
// message that names the folder and why, no file written, the open document kept).
TEST_F(ShellTest, TheNewDocumentGoesToAFreeNameOrTheMessageSaysWhyNot) {
    const QString doc = makeDocument("current.qzd");
    MainWindow& w = start();
    w.OpenDocument(doc);
    ASSERT_TRUE(state->DocumentOpen);

    // Blanks and Chinese in the folder and the name.
    const QString spaced = kesta::test::writeOldDocumentAt(dir.filePath("二〇〇二 年/东 线/线路 一.qzd"));
    kesta::test::openThroughDialog(w, *dialogs, spaced);
    EXPECT_EQ(state->CurrentDocumentPath, kesta::test::convertedPathOf(spaced));

    // A "(新).qzd" beside it already: "(新 2).qzd".
    const QString twice = kesta::test::writeOldDocumentAt(dir.filePath("再次/线路.qzd"));
    writeAll(kesta::test::convertedPathOf(twice), "an earlier conversion");
    kesta::test::openThroughDialog(w, *dialogs, twice);
    EXPECT_EQ(state->CurrentDocumentPath, kesta::test::convertedPathOf(twice, " (新 2).qzd"));
    EXPECT_EQ(readAll(kesta::test::convertedPathOf(twice)), "an earlier conversion");

    // A folder that takes no new file.
    const QString lockedFolder = dir.filePath("只读 文件夹");
    const QString locked = kesta::test::writeOldDocumentAt(lockedFolder + "/线路.qzd");
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ReadOther | QFileDevice::ReadGroup));
    ASSERT_TRUE(QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                        QFileDevice::ReadOther | QFileDevice::ExeOther |
                                                        QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    const QString open = state->CurrentDocumentPath;
    const QByteArray before = readAll(locked);
    dialogs->messages.clear();
    {
        // Root writes into any folder: the conversion runs without that power.
        const kesta::test::PermissionsInForce permissions;
        ASSERT_TRUE(permissions.inForce());
        kesta::test::openThroughDialog(w, *dialogs, locked);
    }
    ASSERT_EQ(dialogs->messages.size(), 2u);
    EXPECT_EQ(dialogs->messages[0].text, Question);
    EXPECT_EQ(dialogs->messages[1].text, " 无法转换文件 ( 无法在文件夹 " + lockedFolder + " 中写入新文档: 没有写入权限 ) ");
    EXPECT_EQ(dialogs->messages[1].title, "打开文件出错");
    EXPECT_EQ(dialogs->messages[1].icon, ui::Icon::Critical);
    EXPECT_EQ(filesIn(lockedFolder), QStringList{"线路.qzd"});
    EXPECT_EQ(readAll(locked), before);
    EXPECT_EQ(state->CurrentDocumentPath, open);
    EXPECT_TRUE(state->DocumentOpen);
    QFile::setPermissions(lockedFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Damaged, cut and changed copies of the old-format sample, answered Yes: the program never
// crashes or hangs, the copy is never changed and no new file stays behind.
TEST_F(ShellTest, MutatedOldFormatFilesNeverCrashOrLeaveFiles) {
    const QByteArray base = readAll(Fixture());
    ASSERT_GT(base.size(), 64 * 1024);
    const int savedLimit = db::JetReaderTimeLimitMs;
    db::JetReaderTimeLimitMs = 5000;
    MainWindow& w = start();
    dialogs->onMessage = [](const ui::ScriptedDialogs::Shown&) { return ui::Answer::Yes; };
    std::mt19937 rng(20261216);
    const QString path = dir.filePath("old.qzd");
    constexpr int Page = 2048;
    for (int round = 0; round < 500; ++round) {
        QByteArray bytes = base;
        const int kind = round % 4;
        if (kind == 3) {
            bytes.truncate(static_cast<int>(rng() % bytes.size()));
        } else if (kind == 2) {
            // Whole pages copied over others, mostly among the first, where the catalogue lives.
            for (int o = 0; o < 3; ++o) {
                const int pages = rng() % 2 ? 32 : static_cast<int>(base.size() / Page);
                const int from = static_cast<int>(rng() % pages), to = static_cast<int>(rng() % pages);
                bytes.replace(to * Page, Page, base.mid(from * Page, Page));
            }
        } else {
            const int changes = 1 + static_cast<int>(rng() % (kind == 0 ? 4 : 64));
            for (int c = 0; c < changes; ++c) {
                const int limit = kind == 1 ? std::min<int>(bytes.size(), 16 * Page) : bytes.size();
                bytes[static_cast<int>(rng() % limit)] = static_cast<char>(rng() & 0xff);
            }
        }
        writeAll(path, bytes);
        dialogs->messages.clear();
        w.OpenDocument(path);
        EXPECT_FALSE(state->DocumentOpen) << "round " << round;
        EXPECT_LE(dialogs->messages.size(), 2u) << "round " << round;
        EXPECT_EQ(readAll(path), bytes) << "the old file was changed, round " << round;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.qzd"}) << "round " << round;
    }
    db::JetReaderTimeLimitMs = savedLimit;
}

// Damaged, cut and changed copies of an old document of the program, answered Yes: each is
// converted into a whole new document with every row, or refused with a message and no file left; the copy is
// never changed, and a password prompt that a damaged "MARK" brings is cancelled.
TEST_F(ShellTest, MutatedOldDocumentsConvertWholeOrLeaveNoFile) {
    const QString made = kesta::test::writeOldDocumentAt(dir.filePath("made.mdb"));
    const QByteArray base = readAll(made);
    ASSERT_TRUE(QFile::remove(made));
    const int savedLimit = db::JetReaderTimeLimitMs;
    db::JetReaderTimeLimitMs = 5000;
    MainWindow& w = start();
    dialogs->onMessage = [](const ui::ScriptedDialogs::Shown&) { return ui::Answer::Yes; };
    QTimer cancelPrompts;
    QObject::connect(&cancelPrompts, &QTimer::timeout, [] {
        if (auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget())) prompt->reject();
    });
    cancelPrompts.start(5);
    std::mt19937 rng(20261217);
    const QString path = dir.filePath("old.qzd");
    const QString converted = dir.filePath("old (新).qzd");
    int convertedCount = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QByteArray bytes = base;
        const int kind = round % 3;
        if (kind == 2) {
            bytes.truncate(static_cast<int>(rng() % bytes.size()));
        } else {
            const int changes = 1 + static_cast<int>(rng() % 16);
            const int limit = kind == 1 ? std::min<int>(bytes.size(), 16 * 2048) : bytes.size();
            for (int c = 0; c < changes; ++c) bytes[static_cast<int>(rng() % limit)] = static_cast<char>(rng() & 0xff);
        }
        writeAll(path, bytes);
        dialogs->messages.clear();
        w.OpenDocument(path);
        EXPECT_LE(dialogs->messages.size(), 3u);
        EXPECT_EQ(readAll(path), bytes) << "the old file was changed";
        const QStringList files = filesIn(dir.path());
        if (files.contains("old (新).qzd")) {
            ++convertedCount;
            EXPECT_EQ(files, (QStringList{"old (新).qzd", "old.qzd"}));
            if (state->DocumentOpen) w.mnuClose_Click();
            // A whole document: it opens and holds every declared table, and every row of the
            // old one.
            auto database = db::Database::open(converted.toStdString(), db::OpenMode::ReadOnly);
            for (const db::TableDef& t : schema::documentTables()) EXPECT_TRUE(database->hasTable(t.name)) << t.name;
            for (const auto& t : kesta::test::oldDocumentTables())
                EXPECT_EQ(database->rowCount(t.name), static_cast<long long>(t.rows.size())) << t.name;
            database.reset();
            ASSERT_TRUE(QFile::remove(converted));
        } else {
            EXPECT_FALSE(state->DocumentOpen);
            EXPECT_EQ(files, QStringList{"old.qzd"});
        }
    }
    db::JetReaderTimeLimitMs = savedLimit;
    // Both ways were taken.
    EXPECT_GT(convertedCount, 0);
    EXPECT_LT(convertedCount, 40);
}

// Copies whose damage the reader can see (a table's definition, its long values, the catalogue):
// after the question, the open path's message names the old file and the table that cannot be
// read as declared (a damaged catalogue: the file is refused at once, without the question); no
// file is written, the open document stays.
TEST_F(ShellTest, AnOldDocumentWithADamagedDefinitionLongValueOrCatalogueIsRefused) {
    const QString doc = makeDocument("current.qzd");
    MainWindow& w = start();
    w.OpenDocument(doc);
    ASSERT_TRUE(state->DocumentOpen);
    int n = 0;
    for (const kesta::test::OldDocumentDamage& damage : kesta::test::oldDocumentDamages()) {
        SCOPED_TRACE(damage.what);
        const QString folder = dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString old = folder + "/线路 工程.qzd";
        const auto placed = kesta::test::writeOldDocument(old.toStdString());
        std::string bytes = readAll(old).toStdString();
        damage.spoil(bytes, placed);
        writeAll(old, QByteArray::fromStdString(bytes));
        dialogs->messages.clear();
        kesta::test::openThroughDialog(w, *dialogs, old);
        QStringList shown;
        for (const auto& m : dialogs->messages) shown << m.text;
        if (damage.table.empty())
            EXPECT_EQ(shown, QStringList{unsupported(old)});
        else
            EXPECT_EQ(shown, (QStringList{Question, " 无法打开文件 " + old + " ( 无法读取表 '" +
                                                        QString::fromStdString(damage.table) + "' 的全部数据，文件已经损坏。 ) "}));
        EXPECT_EQ(filesIn(folder), QStringList{"线路 工程.qzd"});
        EXPECT_EQ(readAll(old).toStdString(), bytes);
        EXPECT_TRUE(state->DocumentOpen);
        EXPECT_EQ(state->CurrentDocumentPath, doc);
    }
}

// A conversion that runs past the open's progress delay (set to nothing here) shows the progress
// dialog over the disabled window; its stop ends the conversion: nothing more is said, no file is
// written, the open document stays. Not stopped, the conversion goes through.
TEST_F(ShellTest, AConversionPastTheDelayShowsTheProgressAndStops) {
    const QString doc = makeDocument("current.qzd");
    const QString old = kesta::test::writeOldDocumentAt(dir.filePath("旧/线路.qzd"));
    MainWindow& w = start();
    w.OpenDocument(doc);
    ASSERT_TRUE(state->DocumentOpen);
    const int savedDelay = DocumentCheckDialogDelayMs;
    DocumentCheckDialogDelayMs = 0;
    bool shown = false, busy = false, windowDisabled = false, whileConverting = false;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (ProgressDialog* d = ProgressDialog::current(); d && !shown) {
            shown = d->isVisible();
            busy = d->bar()->maximum() == 0;
            windowDisabled = !w.isEnabled();
            // Before the new document is there: not the check of its opening.
            whileConverting = !QFile::exists(kesta::test::convertedPathOf(old));
            d->findChild<QPushButton*>("Cmd_停止")->click();
        }
    });
    stopper.start(1);
    dialogs->messages.clear();
    kesta::test::openThroughDialog(w, *dialogs, old);
    stopper.stop();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(whileConverting);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(windowDisabled);
    QStringList said;
    for (const auto& m : dialogs->messages) said << m.text;
    EXPECT_EQ(said, QStringList{Question});
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(state->StopRequested);
    EXPECT_EQ(filesIn(dir.filePath("旧")), QStringList{"线路.qzd"});
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_EQ(state->CurrentDocumentPath, doc);

    kesta::test::openThroughDialog(w, *dialogs, old);
    DocumentCheckDialogDelayMs = savedDelay;
    EXPECT_EQ(state->CurrentDocumentPath, kesta::test::convertedPathOf(old));
}
