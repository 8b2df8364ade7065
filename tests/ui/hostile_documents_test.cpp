// Documents made to harm the program, each opened through the main window: SQL stored in the
// document (triggers, views) never runs, a password hash with costly or broken parameters is
// refused before any hashing, a document whose indexes do not match its tables and one of a
// newer file format are refused as damaged. A refused file is left as it was.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

#include "document/document.h"
#include "platform/db/recordset.h"
#include "shell_fixture.h"
#include "watchdog.h"

namespace kesta::test {
namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Runs SQL on the file through a plain connection (schema writes allowed).
void craft(const QString& path, const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &h), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << " in " << sql;
    sqlite3_free(error);
    sqlite3_close(h);
}

const std::string Records =
    "INSERT INTO \"K1代表档距\" (\"序号\", \"编号\", \"计算日期\") VALUES "
    "(1, 'K-1', '2026-12-15'), (2, 'K-2', '2026-12-15'), (3, 'K-3', '2026-12-15');";

std::string withPassword(const std::string& stored) {
    return "UPDATE \"MARK\" SET \"密码\" = '" + stored + "';";
}

const std::string Salt = "$c2FsdHNhbHRzYWx0c2FsdA$aGFzaGhhc2hoYXNoaGFzaGhhc2hoYXNoaGFzaGhhc2g";

// An index that misses a row of its table: the index leaves the schema, a row is added, the
// index comes back on its old pages (each step on a connection of its own).
const std::vector<std::string> IndexMissingARow = {
    Records,
    "CREATE TABLE \"留存\" AS SELECT rootpage FROM sqlite_master WHERE name = 'K1代表档距__编号';"
    "PRAGMA writable_schema = ON; DELETE FROM sqlite_master WHERE name = 'K1代表档距__编号';",
    "INSERT INTO \"K1代表档距\" (\"序号\", \"编号\") VALUES (4, 'K-4');",
    "PRAGMA writable_schema = ON; INSERT INTO sqlite_master VALUES ('index', 'K1代表档距__编号', 'K1代表档距', "
    "(SELECT rootpage FROM \"留存\"), "
    "'CREATE UNIQUE INDEX \"K1代表档距__编号\" ON \"K1代表档距\" (\"编号\")');",
    "DROP TABLE \"留存\";",
};

// Stands for the genuine hash of the entered password in a step.
const std::string GenuineHash = "%hash%";

struct HostileCase {
    const char* name;
    std::vector<std::string> steps;  // what makes the document hostile, step by step
    std::string entered;     // the password the user has typed, "" for none
    bool opens;              // else refused with the damaged-file message
};

const HostileCase Cases[] = {
    {"TriggerOnInsertDeletesEveryRecord",
     {Records + "CREATE TRIGGER \"清空\" AFTER INSERT ON \"K1代表档距\" BEGIN DELETE FROM \"K1代表档距\"; END;"}, "",
     true},
    {"TriggerOnThePasswordUpgrade",
     {Records + withPassword("abc") +
         "CREATE TRIGGER \"清空\" AFTER UPDATE ON \"MARK\" BEGIN DELETE FROM \"K1代表档距\"; END;"},
     "abc", true},
    {"ViewThatNeverEnds",
     {Records + "CREATE VIEW \"无尽\" AS WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) "
               "SELECT i FROM r;"},
     "", true},
    {"ViewInPlaceOfMark",
     {Records + "DROP TABLE \"MARK\"; CREATE VIEW \"MARK\" AS SELECT '' AS \"密码\", '2.0.0' AS \"版本\";"}, "",
     false},
    // The control: the hash the program writes, with the entered password, opens.
    {"GenuineHash", {Records + withPassword(GenuineHash)}, "abc", true},
    {"HashWithHugeTimeCost", {Records + withPassword("$argon2id$v=19$m=65536,t=2147483648,p=1" + Salt)}, "x", false},
    {"HashWithFourGibibytes", {Records + withPassword("$argon2id$v=19$m=4194304,t=2,p=1" + Salt)}, "x", false},
    {"HashWithOtherLanes", {Records + withPassword("$argon2id$v=19$m=65536,t=2,p=4" + Salt)}, "x", false},
    {"HashWithoutSaltAndHash", {Records + withPassword("$argon2id$v=19$m=65536,t=2,p=1$$")}, "x", false},
    {"HashCutShort", {Records + withPassword("$argon2id$v=19$m=65536")}, "x", false},
    {"IndexThatMissesARow", IndexMissingARow, "", false},
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileDocumentTest : public ShellTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileDocumentTest, OpensSafelyOrIsRefusedUnchanged) {
    const HostileCase& c = GetParam();
    const QString path = makeDocument();
    for (std::string step : c.steps) {
        if (const auto at = step.find(GenuineHash); at != std::string::npos)
            step.replace(at, GenuineHash.size(), document::storedFormOf(c.entered));
        craft(path, step);
    }
    const QByteArray before = readAll(path);
    MainWindow& w = start();
    // A prompt for the password, should one appear, is cancelled.
    QTimer cancelPrompts;
    QObject::connect(&cancelPrompts, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            if (auto* cancel = m->findChild<QAbstractButton*>("Comcancel")) cancel->click();
    });
    cancelPrompts.start(5);
    state->EnteredPassword = QString::fromStdString(c.entered);
    QElapsedTimer clock;
    clock.start();
    {
        Watchdog watchdog(std::chrono::seconds(10), "the open");
        w.OpenDocument(path);
    }
    if (!c.opens) {
        // Refused before any costly work.
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_FALSE(state->DocumentOpen);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text.toStdString(), ("程序不支持 " + path + " 的格式，\n\n或者此文件已经损坏！").toStdString());
        EXPECT_EQ(dialogs->messages[0].title.toStdString(), "打开文件出错");
        EXPECT_EQ(readAll(path), before);
        return;
    }
    ASSERT_TRUE(dialogs->messages.empty()) << dialogs->messages[0].text.toStdString();
    ASSERT_TRUE(state->DocumentOpen);
    db::Database& d = *state->DocumentDatabase;
    EXPECT_EQ(d.rowCount("K1代表档距"), 3);
    if (!c.entered.empty()) {
        // The password is kept as its hash (a clear one was replaced).
        const db::Value stored = document::readMark(d).password;
        EXPECT_TRUE(document::passwordMatches(stored, c.entered));
        EXPECT_FALSE(document::isLegacyClear(stored));
    }
    // A save works and deletes nothing.
    d.beginTrans();
    {
        auto rs = d.openRecordset("K1代表档距");
        rs->addNew();
        rs->setValue("序号", db::Value(4));
        rs->setValue("编号", db::Value("K-4"));
        rs->setValue("计算日期", db::Value("2026-12-15"));
        rs->update();
    }
    d.commitTrans();
    EXPECT_EQ(d.rowCount("K1代表档距"), 4);
    w.OpenCalculationTable("K1");
    EXPECT_TRUE(dialogs->messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Documents, HostileDocumentTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// A document of a newer file format (write version 3 in its header).
TEST_F(ShellTest, NewerFileFormatIsRefusedUnchanged) {
    const QString path = makeDocument();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(18));
        ASSERT_EQ(f.write("\x03", 1), 1);
    }
    const QByteArray before = readAll(path);
    start().OpenDocument(path);
    EXPECT_FALSE(state->DocumentOpen);
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0].text.toStdString(), ("程序不支持 " + path + " 的格式，\n\n或者此文件已经损坏！").toStdString());
    EXPECT_EQ(dialogs->messages[0].title.toStdString(), "打开文件出错");
    EXPECT_EQ(readAll(path), before);
}

}  // namespace
}  // namespace kesta::test
