// Opening a document that the program itself closed after a successful session, unchanged since,
// skips the full check; any change of the file's state, a journal beside it, no record of the
// close or a session that never closed makes the open check it in full. A check that runs long
// shows the progress dialog, whose stop leaves the document closed.
#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

#include "document/document.h"
#include "platform/db/child_program.h"
#include "platform/db/file_state.h"
#include "platform/db/integrity_check.h"
#include "platform/db/recordset.h"
#include "platform/settings/clean_close.h"
#include "session/progress_dialog.h"
#include "shell/document_check.h"
#include "shell_fixture.h"
#include "support/fault_saves.h"
#include "support/file_faults.h"
#include "support/killed_save.h"

namespace kesta::test {
namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAt(const QString& path, qint64 offset, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(offset));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The file's modification time to the nanosecond, and setting it back.
struct timespec modifiedOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
    return st.st_mtim;
}
void setModified(const QString& path, const struct timespec& t) {
    const struct timespec times[2] = {t, t};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.toLocal8Bit().constData(), times, 0), 0);
}

void runSql(const QString& path, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(h);
}

// The size of the file's pages (header bytes 16 and 17).
int pageSizeOf(const QString& path) {
    const QByteArray head = readAll(path).left(18);
    return (static_cast<unsigned char>(head[16]) << 8) | static_cast<unsigned char>(head[17]);
}

class CleanCloseOpenTest : public ShellTest {
protected:
    void TearDown() override {
        DocumentCheckDialogDelayMs = 500;
        ShellTest::TearDown();
    }

    // Opens path in the running program; the number of full checks the open made.
    std::uint64_t checksOfOpen(const QString& path) {
        const std::uint64_t before = db::integrityChecksMade();
        window->OpenDocument(path);
        return db::integrityChecksMade() - before;
    }

    // A document the program opened and closed again, closed cleanly.
    QString closedByTheProgram() {
        const QString path = makeDocument();
        start();
        window->OpenDocument(path);
        EXPECT_TRUE(state->DocumentOpen);
        window->mnuClose_Click();
        return path;
    }

    void expectDamagedRefused(const QString& path) {
        EXPECT_FALSE(state->DocumentOpen);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text, "程序不支持 " + path + " 的格式，\n\n或者此文件已经损坏！");
    }
};

TEST_F(CleanCloseOpenTest, UnchangedDocumentClosedByTheProgramSkipsTheCheck) {
    const QString path = makeDocument();
    start();
    EXPECT_EQ(checksOfOpen(path), 1u);  // a file from elsewhere
    ASSERT_TRUE(state->DocumentOpen);
    // A session that saves a record ends with a clean close.
    {
        auto rs = state->DocumentDatabase->openRecordset("K1代表档距");
        rs->addNew();
        rs->setValue("序号", db::Value(1));
        rs->setValue("编号", db::Value("K-1"));
        rs->update();
    }
    window->mnuClose_Click();

    EXPECT_EQ(checksOfOpen(path), 0u);
    ASSERT_TRUE(state->DocumentOpen);
    EXPECT_EQ(state->CurrentDocumentPath, path);
    EXPECT_EQ(state->DocumentDatabase->rowCount("K1代表档距"), 1);
    EXPECT_NE(node("K1"), nullptr);
    EXPECT_TRUE(dialogs->messages.empty());

    // The exit closes it too (after compacting it); the next run opens it without the check.
    exitProgram();
    start();
    EXPECT_EQ(checksOfOpen(path), 0u);
    ASSERT_TRUE(state->DocumentOpen);
    EXPECT_EQ(state->DocumentDatabase->rowCount("K1代表档距"), 1);

    // Opening another document over it closes it cleanly as well.
    const QString other = makeDocument("other.qzd");
    EXPECT_EQ(checksOfOpen(other), 1u);
    EXPECT_EQ(checksOfOpen(path), 0u);
    EXPECT_TRUE(state->DocumentOpen);
}

// What happens to a document after the program closed it cleanly; each makes the next open
// check it in full, and the sound file then opens.
struct ChangeCase {
    const char* name;
    std::function<void(const QString&)> change;
};

const ChangeCase ChangeCases[] = {
    {"CounterByteChangedTimeSetBack",
     [](const QString& path) {
         const auto t = modifiedOf(path);
         QByteArray counter = readAll(path).mid(24, 4);
         counter[3] = static_cast<char>(counter[3] ^ 0x01);
         writeAt(path, 24, counter);
         setModified(path, t);
     }},
    {"RecordChangedElsewhereSameSizeTimeSetBack",
     [](const QString& path) {
         const auto t = modifiedOf(path);
         const qint64 size = QFileInfo(path).size();
         runSql(path, "INSERT INTO \"K1代表档距\" (\"序号\", \"编号\") VALUES (1, 'K-1');");
         ASSERT_EQ(QFileInfo(path).size(), size);
         setModified(path, t);
     }},
    {"TimeChangedOnly",
     [](const QString& path) {
         auto t = modifiedOf(path);
         t.tv_sec -= 60;
         setModified(path, t);
     }},
    {"JournalBeside", [](const QString& path) { writeAt(path + "-journal", 0, QByteArray(512, '\0')); }},
    {"NoRecordOfTheClose",
     [](const QString&) { ASSERT_TRUE(QDir(settings::CleanCloseFolder()).removeRecursively()); }},
    {"RecordOfTheCloseDamaged",
     [](const QString&) {
         const QDir folder(settings::CleanCloseFolder());
         const QStringList entries = folder.entryList(QDir::Files);
         ASSERT_FALSE(entries.isEmpty());
         for (const QString& name : entries) writeAt(folder.filePath(name), 0, "kesta-clean-close 1\nx");
     }},
};

class CleanCloseChangeTest : public CleanCloseOpenTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CleanCloseChangeTest, MakesTheOpenCheck) {
    const QString path = closedByTheProgram();
    ASSERT_TRUE(settings::CleanCloseState(path));
    GetParam().change(path);
    EXPECT_EQ(checksOfOpen(path), 1u);
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_TRUE(dialogs->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, CleanCloseChangeTest, ::testing::ValuesIn(ChangeCases),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// A session that never closed (the program was killed): the file is checked at the next open,
// so a page it left damaged is found even when size, time and counter are as before.
TEST_F(CleanCloseOpenTest, DocumentOfASessionThatNeverClosedIsChecked) {
    const QString path = closedByTheProgram();
    window->OpenDocument(path);
    // Opened again over itself: the close of the first connection leaves no record either.
    window->OpenDocument(path);
    ASSERT_TRUE(state->DocumentOpen);
    EXPECT_FALSE(settings::CleanCloseState(path));
    // Killed: nothing closes the document.
    state->DocumentDatabase->close();
    window.reset();
    const auto t = modifiedOf(path);
    const int page = pageSizeOf(path);
    writeAt(path, page, QByteArray(page, '\xff'));  // the second page
    setModified(path, t);

    start();
    EXPECT_EQ(checksOfOpen(path), 1u);
    expectDamagedRefused(path);
}

// The check, run past its delay (set to nothing here), shows the progress dialog; its stop
// button or its close box stops the open: the document stays closed, the one open before stays
// open, and nothing is said.
struct StopCase {
    const char* name;
    std::function<void(ProgressDialog*)> stop;
};

const StopCase StopCases[] = {
    {"StopButton", [](ProgressDialog* d) { d->findChild<QPushButton*>("Cmd_停止")->click(); }},
    {"CloseBox", [](ProgressDialog* d) { d->close(); }},
};

class CheckStopTest : public CleanCloseOpenTest, public ::testing::WithParamInterface<StopCase> {};

// A document whose check takes a while: many records.
QString withManyRecords(const QString& path) {
    runSql(path,
           "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 60000) "
           "INSERT INTO \"K1代表档距\" (\"序号\", \"编号\", \"计算日期\") SELECT i, 'K1-' || i, '2026-12-15' FROM r;");
    return path;
}

TEST_P(CheckStopTest, StopsTheOpen) {
    const QString first = makeDocument("first.qzd");
    const QString large = withManyRecords(makeDocument("large.qzd"));
    start();
    window->OpenDocument(first);
    ASSERT_TRUE(state->DocumentOpen);
    DocumentCheckDialogDelayMs = 0;
    bool shown = false, busy = false, windowDisabled = false;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (ProgressDialog* d = ProgressDialog::current(); d && !shown) {
            shown = d->isVisible();
            busy = d->bar()->maximum() == 0;
            windowDisabled = !window->isEnabled();
            GetParam().stop(d);
        }
    });
    stopper.start(1);
    const QByteArray before = readAll(large);
    EXPECT_EQ(checksOfOpen(large), 1u);
    stopper.stop();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(busy);
    EXPECT_TRUE(windowDisabled);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_FALSE(state->StopRequested);
    EXPECT_EQ(state->CurrentDocumentPath, first);
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_EQ(readAll(large), before);
    EXPECT_FALSE(settings::CleanCloseState(large));

    // Not stopped, the same check lets it open.
    EXPECT_EQ(checksOfOpen(large), 1u);
    EXPECT_EQ(state->CurrentDocumentPath, large);
    EXPECT_EQ(state->DocumentDatabase->rowCount("K1代表档距"), 60000);
}

INSTANTIATE_TEST_SUITE_P(Stops, CheckStopTest, ::testing::ValuesIn(StopCases),
                         [](const ::testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// A check that ends before the delay shows no dialog.
TEST_F(CleanCloseOpenTest, CheckWithinTheDelayShowsNoDialog) {
    const QString large = withManyRecords(makeDocument("large.qzd"));
    start();
    DocumentCheckDialogDelayMs = 600000;
    bool shown = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] { shown = shown || ProgressDialog::current(); });
    watcher.start(1);
    EXPECT_EQ(checksOfOpen(large), 1u);
    QCoreApplication::processEvents();
    EXPECT_TRUE(state->DocumentOpen);
    EXPECT_FALSE(shown);
}

// A value of this process's status in kB ("VmHWM", "VmRSS"); -1 when it cannot be read.
long statusKb(const std::string& name) {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(QByteArray::fromStdString(name + ":")))
            return line.mid(static_cast<int>(name.size()) + 1).trimmed().split(' ').first().toLong();
    return -1;
}

// The growth of this process's peak memory over what it held before that f makes, in kB; -1
// when the peak cannot be set back.
template <class F>
long peakGrowthKb(F&& f) {
    {
        QFile clear("/proc/self/clear_refs");
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) return -1;
    }
    const long before = statusKb("VmRSS");
    if (before < 0 || statusKb("VmHWM") > before + 256) return -1;
    f();
    return statusKb("VmHWM") - before;
}

// A document with 4,000 tables more, each with an index: its schema takes a while to read.
QString withTables(const QString& path) {
    std::string sql = "BEGIN;";
    for (int i = 1; i <= 4000; ++i) {
        const std::string t = "\"表" + std::to_string(i) + "\"";
        sql += "CREATE TABLE " + t + " (\"杆号\" TEXT(50), \"档距(m)\" DOUBLE);";
        sql += "CREATE INDEX \"表" + std::to_string(i) + "__PrimaryKey\" ON " + t + " (\"杆号\");";
    }
    runSql(path, sql + "COMMIT;");
    return path;
}

// A checker of the given shell body in a folder of its own, used while it lives.
class StandInChecker {
public:
    explicit StandInChecker(const QString& body) : saved_(db::IntegrityCheckProgram) {
        const QString path = bin_.filePath("checker");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("#!/bin/sh\n" + body.toUtf8() + "\n");
        f.close();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        db::IntegrityCheckProgram = path.toStdString();
    }
    ~StandInChecker() { db::IntegrityCheckProgram = saved_; }

private:
    QTemporaryDir bin_;
    std::string saved_;
};

// The delay before the progress dialog counts from the start of the open, and its stop ends the
// whole open: a document of many tables whose schema read alone outlasts the delay shows the
// dialog while it is read (the check is done at once here), and the stop leaves it closed.
TEST_P(CheckStopTest, StopsTheSchemaRead) {
    const QString first = makeDocument("first.qzd");
    const QString path = withTables(makeDocument("tables.qzd"));
    qint64 readMs = 0;
    for (int i = 0; i < 2; ++i) {  // the second from the file system's cache, as the open's
        QElapsedTimer read;
        read.start();
        db::Database::open(path.toStdString());
        readMs = read.elapsed();
    }
    ASSERT_GE(readMs, 8) << "the schema is read too fast to tell";
    StandInChecker checker("printf 'sound\\n'");
    start();
    window->OpenDocument(first);
    ASSERT_TRUE(state->DocumentOpen);
    // Well within the read; the verdict is there before the read ends.
    DocumentCheckDialogDelayMs = static_cast<int>(readMs / 4);
    bool shown = false;
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (ProgressDialog* d = ProgressDialog::current(); d && !shown) {
            shown = d->isVisible();
            GetParam().stop(d);
        }
    });
    stopper.start(1);
    EXPECT_EQ(checksOfOpen(path), 1u);
    stopper.stop();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(ProgressDialog::current(), nullptr);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(state->CurrentDocumentPath, first);
    EXPECT_TRUE(state->DocumentOpen);
}

// A check that could not be completed, or that was made of another file than the one the
// program goes on to use, refuses the document and says so: also a file changed in place while
// it was checked (other bytes written into it, a journal put beside it), which the open leaves
// as the change left it (no journal rolled back).
TEST_F(CleanCloseOpenTest, ARefusedCheckSaysWhy) {
    enum class Left { Unchanged, OthersBytes };
    struct Case {
        const char* name;
        bool readOnly;
        QString body;  // of the checker; %1 the real checker, %2 the file moved or copied over the path
        QString why;
        Left left;
        bool journal;  // a journal is beside the path afterwards (%2's: it would belong to the path)
    };
    const QString inPlace = "out=$('%1' \"$@\"); chmod u+w \"$1\"; cat '%2' > \"$1\"; printf '%s\\n' \"$out\"";
    const QString planted = "out=$('%1' \"$@\"); cp '%2-journal' \"$1-journal\"; printf '%s\\n' \"$out\"";
    const Case cases[] = {
        {"killed", false, "kill -9 $$", "此文件的检查未能完成。", Left::Unchanged, false},
        {"killedReadOnly", true, "kill -9 $$", "此文件的检查未能完成。", Left::Unchanged, false},
        // Checked read-only, then replaced before it is opened again to be used.
        {"replacedAfterTheCheck", true, "out=$('%1' \"$@\"); mv '%2' \"$1\"; printf '%s\\n' \"$out\"",
         "打开期间此文件已被另一个文件替换。", Left::OthersBytes, false},
        {"writtenInPlace", false, inPlace, "打开期间此文件已被另一个文件替换。", Left::OthersBytes, false},
        {"writtenInPlaceReadOnly", true, inPlace, "打开期间此文件已被另一个文件替换。", Left::OthersBytes, false},
        {"journalPutBeside", false, planted, "打开期间此文件已被另一个文件替换。", Left::Unchanged, true},
        {"journalPutBesideReadOnly", true, planted, "打开期间此文件已被另一个文件替换。", Left::Unchanged, true},
    };
    start();
    for (const Case& c : cases) {
        dialogs->messages.clear();
        const QString path = makeDocument(QString::fromLatin1(c.name) + ".qzd");
        const QString other = makeDocument(QString::fromLatin1(c.name) + "-other.qzd");
        if (c.journal) {
            // A journal of the path's bytes: of a save killed in the middle in a copy of the file.
            ASSERT_TRUE(QFile::remove(other) && QFile::copy(path, other));
            ASSERT_TRUE(fault::killInTheMiddle(other.toStdString(), fault::KilledWork::Save));
        } else {
            auto d = db::Database::open(other.toStdString());  // other bytes than the path's
            fault::fillWorkTable(*d);
        }
        const QByteArray othersBytes = readAll(other);
        if (c.readOnly) QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
        const QByteArray before = readAll(path);
        StandInChecker checker(QString(c.body).arg(QString::fromStdString(db::programBeside("kesta_document_check")), other));
        window->OpenDocument(path);
        EXPECT_FALSE(state->DocumentOpen) << c.name;
        ASSERT_EQ(dialogs->messages.size(), 1u) << c.name;
        EXPECT_EQ(dialogs->messages[0].text.toStdString(), (" 无法打开文件 " + path + " ( " + c.why + " ) ").toStdString())
            << c.name;
        EXPECT_EQ(dialogs->messages[0].title, "打开文件出错") << c.name;
        EXPECT_TRUE(readAll(path) == (c.left == Left::Unchanged ? before : othersBytes)) << c.name;
        EXPECT_EQ(QFile::exists(path + "-journal"), c.journal) << c.name;
    }
}

// What the full check takes grows with the number of tables; it is never the program's own
// memory: opening a document with thousands of tables after a kill raises the program's peak by
// no more than a clean open of it does.
TEST_F(CleanCloseOpenTest, TheFullCheckTakesNoMemoryOfTheProgram) {
    const QString path = withTables(makeDocument("tables.qzd"));
    settings::RememberCleanClose(path, *db::fileState(path.toStdString()));
    start();
    // The progress dialog, which a busy machine may bring up in either open (its delay counts
    // from the open's start), is no part of what is compared.
    DocumentCheckDialogDelayMs = 600000;
    std::uint64_t checks = 0;
    const long clean = peakGrowthKb([&] { checks = checksOfOpen(path); });
    if (clean < 0) GTEST_SKIP() << "the peak memory cannot be set back here";
    ASSERT_TRUE(state->DocumentOpen);
    ASSERT_EQ(checks, 0u);
    window->mnuClose_Click();
    settings::ForgetCleanClose(path);
    const long full = peakGrowthKb([&] { checks = checksOfOpen(path); });
    ASSERT_TRUE(state->DocumentOpen);
    ASSERT_EQ(checks, 1u);
    EXPECT_LE(full, clean + clean / 10 + 1024) << "clean open " << clean << " kB";
}

// A document checked in full is read over the connection that then serves it, so that its
// schema is read once; a file that may not be written yet is looked at read-only first and made
// writable once admitted. Every document so opened takes a save.
TEST_F(CleanCloseOpenTest, TheFullCheckRunsOnTheConnectionInUse) {
    struct Case {
        const char* name;
        bool readOnly;
        bool closedByTheProgram;
        std::uint64_t checks;
        std::uint64_t connections;
    };
    const Case cases[] = {
        {"fromElsewhere", false, false, 1, 1},
        {"readOnlyFile", true, false, 1, 2},
        {"closedByTheProgram", false, true, 0, 1},
    };
    start();
    for (const Case& c : cases) {
        const QString path = makeDocument(QString::fromLatin1(c.name) + ".qzd");
        if (c.closedByTheProgram) {
            window->OpenDocument(path);
            window->mnuClose_Click();
        }
        if (c.readOnly) QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
        const std::uint64_t before = db::connectionsOpened();
        EXPECT_EQ(checksOfOpen(path), c.checks) << c.name;
        EXPECT_EQ(db::connectionsOpened() - before, c.connections) << c.name;
        ASSERT_TRUE(state->DocumentOpen) << c.name;
        EXPECT_TRUE(dialogs->messages.empty()) << c.name;
        EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner) << c.name;
        auto rs = state->DocumentDatabase->openRecordset("K1代表档距");
        rs->addNew();
        rs->setValue("序号", db::Value(1));
        rs->setValue("编号", db::Value("K-1"));
        EXPECT_NO_THROW(rs->update()) << c.name;
        rs.reset();
        window->mnuClose_Click();
    }
}

// A document whose open is declined after its check (the version question answered "否", the
// password prompt cancelled) is left as it was, to the byte and its time.
TEST_F(CleanCloseOpenTest, DeclinedDocumentIsLeftAsItWas) {
    struct Case {
        const char* name;
        int field;  // of "MARK"
        db::Value value;
        std::function<void()> decline;
        std::size_t messages;
    };
    const Case cases[] = {
        {"version", 1, db::Value("1.5"), [this] { dialogs->answers = {ui::Answer::No}; }, 1},
        {"password", 0, db::Value(document::storedFormOf("secret")),
         [] { onModal([](QWidget* m) { QTest::mouseClick(m->findChild<QPushButton*>("Comcancel"), Qt::LeftButton); }); },
         0},
    };
    start();
    for (const Case& c : cases) {
        const QString path = makeDocument(QString::fromLatin1(c.name) + ".qzd");
        {
            auto database = db::Database::open(path.toStdString());
            auto rs = database->openRecordset("MARK", db::RecordsetType::Dynaset);
            rs->edit();
            rs->setValue(c.field, c.value);
            rs->update();
        }
        const QByteArray bytes = readAll(path);
        const struct timespec time = modifiedOf(path);
        dialogs->messages.clear();
        c.decline();
        EXPECT_EQ(checksOfOpen(path), 1u) << c.name;
        EXPECT_FALSE(state->DocumentOpen) << c.name;
        EXPECT_EQ(dialogs->messages.size(), c.messages) << c.name;
        EXPECT_EQ(readAll(path), bytes) << c.name;
        EXPECT_EQ(modifiedOf(path).tv_sec, time.tv_sec) << c.name;
        EXPECT_EQ(modifiedOf(path).tv_nsec, time.tv_nsec) << c.name;
        EXPECT_FALSE(QFile::exists(path + "-journal")) << c.name;
    }
}

// The records of clean closes: one file each in their own folder, the latest first, at most 50
// documents.
TEST_F(CleanCloseOpenTest, RecordsAreBoundedAndLatestFirst) {
    db::FileState state{4096, 1700000000123456789LL, 7, false};
    for (int i = 1; i <= 51; ++i) {
        state.changeCounter = static_cast<std::uint32_t>(i);
        settings::RememberCleanClose(dir.filePath(QString("d%1.qzd").arg(i)), state);
    }
    EXPECT_FALSE(settings::CleanCloseState(dir.filePath("d1.qzd")));
    for (int i : {2, 30, 51}) {
        const auto kept = settings::CleanCloseState(dir.filePath(QString("d%1.qzd").arg(i)));
        ASSERT_TRUE(kept) << i;
        EXPECT_EQ(kept->changeCounter, static_cast<std::uint32_t>(i));
        EXPECT_EQ(kept->modifiedNs, 1700000000123456789LL);
        EXPECT_EQ(kept->size, 4096);
    }
    // Remembered again, d2 moves to the front: d3 is now the oldest and goes with the next.
    settings::RememberCleanClose(dir.filePath("d2.qzd"), state);
    settings::RememberCleanClose(dir.filePath("d52.qzd"), state);
    EXPECT_TRUE(settings::CleanCloseState(dir.filePath("d2.qzd")));
    EXPECT_FALSE(settings::CleanCloseState(dir.filePath("d3.qzd")));
    EXPECT_EQ(QDir(settings::CleanCloseFolder()).entryList(QDir::Files).size(), 50);
    settings::ForgetCleanClose(dir.filePath("d52.qzd"));
    EXPECT_FALSE(settings::CleanCloseState(dir.filePath("d52.qzd")));
    EXPECT_TRUE(settings::CleanCloseState(dir.filePath("d51.qzd")));
}

// A close remembered on a full disk leaves the record of the close before it as it was (a record
// cut short by the disk read as none) and nothing beside it.
TEST_F(CleanCloseOpenTest, AFullDiskKeepsTheEarlierRecord) {
    const QString path = dir.filePath("工程.qzd");
    const auto recordsNow = [] { return QDir(settings::CleanCloseFolder()).entryList(QDir::Files | QDir::Hidden); };
    const QStringList earlier = recordsNow();
    settings::RememberCleanClose(path, db::FileState{4096, 1700000000123456789LL, 7, false});
    const QStringList names = recordsNow();
    QStringList added = names;
    for (const QString& name : earlier) added.removeAll(name);
    ASSERT_EQ(added.size(), 1);
    const QString record = settings::CleanCloseFolder() + "/" + added[0];
    const QByteArray before = readAll(record);
    ASSERT_GT(before.size(), 60);
    {
        FileSizeLimit full(20);
        settings::RememberCleanClose(path, db::FileState{8192, 1700000000987654321LL, 8, false});
    }
    {
        DiskFullAfter full(20);
        settings::RememberCleanClose(path, db::FileState{8192, 1700000000987654321LL, 8, false});
    }
    EXPECT_EQ(readAll(record), before);
    EXPECT_EQ(recordsNow(), names);
    const auto kept = settings::CleanCloseState(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->changeCounter, 7u);
}

}  // namespace
}  // namespace kesta::test
