/*
 * Exercises the helpers that copy a work table into an attached table and back, build and check
 * attached names, and empty a work table. Most tests start from a fresh database file holding one
 * work table of three rows, and read tables back as plain value rows to compare them. A copy takes
 * two calls in order: CreateTableLike drops any old table of the attached name and makes an empty
 * one, then CopyTableRows appends the rows. Both run with or without a transaction of the caller
 * and leave its end to the caller. The tests turn thrown engine errors into numbers through
 * failureOf.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../test_support.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/recordset.h"

namespace kesta::common {
namespace {

using db::Database;
using db::FieldDef;
using db::FieldType;
using db::TableDef;
using db::Value;

// The engine's number of the failure a step throws; 0 when it succeeds, -1 for anything else.
int failureOf(const std::function<void()>& step) {
    try {
        step();
        return 0;
    } catch (const db::DbError& e) {
        return e.number;
    } catch (...) {
        // An exception of another kind becomes -1, so it counts neither as success nor as the
        // engine error a test expects.
        return -1;
    }
}

// Googletest builds a new fixture object for each TEST_F, so no table or row carries over from one
// test to the next.
class TableCopy : public ::testing::Test {
protected:
    // The three rows cover the values a copy could confuse: 0001 has every field filled, 0002 has
    // Null numbers and a zero-length note, 0003 has a Null flag and a Null note. The index on 档距
    // is unique, the one on 杆号 is not.
    void SetUp() override {
        database = Database::create(dir.file("doc.qzd"));
        database->createTable(TableDef{"档距",
                                       {FieldDef{"杆号", FieldType::Text, 10, false},
                                        FieldDef{"档距", FieldType::Double, 8, true},
                                        FieldDef{"根数", FieldType::Integer, 2, true},
                                        FieldDef{"耐张", FieldType::Boolean, 1, true},
                                        FieldDef{"备注", FieldType::Memo, 0, true}},
                                       {{"杆号", {"杆号"}, false}, {"档距", {"档距"}, true}}});
        addSpan("0001", Value(120.5), Value(2), Value(-1), Value("甲"));
        addSpan("0002", Value(), Value(), Value(0), Value(""));
        addSpan("0003", Value(300.25), Value(4), Value(), Value());
    }

    // Sets every field of one new row. The span must differ from those already stored, because the
    // index on 档距 is unique; the tower may repeat.
    void addSpan(const char* tower, Value span, Value count, Value tension, Value note) {
        auto rs = database->openRecordset("档距");
        rs->addNew();
        rs->setValue("杆号", Value(tower));
        rs->setValue("档距", span);
        rs->setValue("根数", count);
        rs->setValue("耐张", tension);
        rs->setValue("备注", note);
        rs->update();
    }

    // Reads values by field position and rows in recordset order, so comparing two results checks
    // field order and row order as well as content.
    std::vector<std::vector<Value>> rowsOf(const std::string& table) {
        std::vector<std::vector<Value>> rows;
        auto rs = database->openRecordset(table, db::RecordsetType::Dynaset);
        // An empty table returns here, so moveFirst is called only when there is a row to stand
        // on.
        if (rs->recordCount() == 0) return rows;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            std::vector<Value> row;
            for (int i = 0; i < rs->fieldCount(); ++i) row.push_back(rs->value(i));
            rows.push_back(row);
        }
        return rows;
    }

    // Members are destroyed in reverse order, so the database goes before the directory object
    // that its file lives in.
    test::TempDir dir;
    std::unique_ptr<Database> database;
};

TEST_F(TableCopy, AttachedTableInsideACommittedTransaction) {
    database->beginTrans();
    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属J2档距12"));
    ASSERT_NO_THROW(CopyTableRows(*database, "档距", "附属J2档距12"));
    // Still being inside the transaction shows that neither helper committed or rolled back on its
    // own.
    EXPECT_TRUE(database->inTransaction());
    database->commitTrans();

    TableDef work = database->tableDef("档距");
    TableDef attached = database->tableDef("附属J2档距12");
    ASSERT_EQ(attached.fields.size(), work.fields.size());
    for (std::size_t i = 0; i < work.fields.size(); ++i) {
        EXPECT_EQ(attached.fields[i].name, work.fields[i].name);
        EXPECT_EQ(attached.fields[i].type, work.fields[i].type);
        EXPECT_EQ(attached.fields[i].size, work.fields[i].size);
        // Name, type and size must equal the work table's, but zero-length text must be allowed in
        // every attached field, whatever the work table says.
        EXPECT_TRUE(attached.fields[i].allowZeroLength) << attached.fields[i].name;
    }
    EXPECT_TRUE(attached.indexes.empty());
    // Nulls stay Null, the zero-length text stays zero-length.
    EXPECT_EQ(rowsOf("附属J2档距12"), rowsOf("档距"));
    // Checks single cells by position: rows[1] is tower 0002 and rows[2] is 0003; columns 1 to 4
    // are 档距, 根数, 耐张 and 备注.
    auto rows = rowsOf("附属J2档距12");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[1][1].isNull());
    EXPECT_TRUE(rows[1][2].isNull());
    EXPECT_EQ(rows[1][4], Value(""));
    EXPECT_TRUE(rows[2][3].isNull());
    EXPECT_TRUE(rows[2][4].isNull());
    // No unique index came along: a duplicate span is accepted.
    auto rs = database->openRecordset("附属J2档距12");
    rs->addNew();
    rs->setValue("档距", Value(120.5));
    EXPECT_NO_THROW(rs->update());
}

// Table 3 is filled before the transaction and replaced inside it, table 4 exists only inside it.
// The rollback must therefore undo a drop as well as a creation.
TEST_F(TableCopy, RollbackTakesTheAttachedTableAway) {
    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属K9连倾档距3"));
    ASSERT_NO_THROW(CopyTableRows(*database, "档距", "附属K9连倾档距3"));
    database->beginTrans();
    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属K9连倾档距3"));
    // The three rows copied earlier are gone at this point, so the table was replaced and not
    // reused.
    EXPECT_EQ(database->rowCount("附属K9连倾档距3"), 0);
    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属K9连倾档距4"));
    ASSERT_NO_THROW(CopyTableRows(*database, "档距", "附属K9连倾档距4"));
    database->rollback();
    EXPECT_FALSE(database->hasTable("附属K9连倾档距4"));
    EXPECT_EQ(rowsOf("附属K9连倾档距3"), rowsOf("档距"));
}

// The old table differs from the new name only in j against J. It must disappear, or two tables
// whose names differ only in case would claim the same place.
TEST_F(TableCopy, ASecondSaveReplacesTheTableWhateverItsLetterCase) {
    database->createTable(TableDef{"附属j2档距12", {FieldDef{"旧", FieldType::Text, 5, true}}, {}});
    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属J2档距12"));
    auto names = database->tableNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "附属j2档距12"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "附属J2档距12"), 1);
    // Five fields are those of 档距; the old table had just one.
    EXPECT_EQ(database->tableDef("附属J2档距12").fields.size(), 5u);
    ASSERT_NO_THROW(CopyTableRows(*database, "档距", "附属J2档距12"));
    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属J2档距12"));
    ASSERT_NO_THROW(CopyTableRows(*database, "档距", "附属J2档距12"));
    // Creating again before the second copy drops the first three rows, so the count is 3 and not
    // 6.
    EXPECT_EQ(database->rowCount("附属J2档距12"), 3);
}

TEST_F(TableCopy, EmptyWorkTableAndAppendingAfterExistingRows) {
    database->createTable(TableDef{"运距", {FieldDef{"运距", FieldType::Double, 8, true}}, {}});
    ASSERT_NO_THROW(CreateTableLike(*database, "运距", "附属F1运距1"));
    ASSERT_NO_THROW(CopyTableRows(*database, "运距", "附属F1运距1"));
    EXPECT_EQ(database->rowCount("附属F1运距1"), 0);
    EXPECT_EQ(database->tableDef("附属F1运距1").fields.size(), 1u);

    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属J2档距1"));
    ASSERT_NO_THROW(CopyTableRows(*database, "档距", "附属J2档距1"));
    // CopyTableRows only appends. The second pass succeeds because the attached table has no
    // unique index, and its rows land at positions 3 to 5.
    ASSERT_NO_THROW(CopyTableRows(*database, "档距", "附属J2档距1"));
    auto rows = rowsOf("附属J2档距1");
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3][0], Value("0001"));
    EXPECT_EQ(rows[5][0], Value("0003"));
    // Into a table whose unique index refuses the fourth row: the three rows before it stay.
    EXPECT_EQ(failureOf([&] { CopyTableRows(*database, "附属J2档距1", "档距"); }), db::err::DuplicateKey);
    // 档距 still holds its own three rows, so the first row copied, with span 120.5, already clashes
    // with tower 0001 and nothing is added.
    EXPECT_EQ(database->rowCount("档距"), 3);
}

TEST_F(TableCopy, BackIntoTheEmptiedWorkTable) {
    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属J2档距7"));
    ASSERT_NO_THROW(CopyTableRows(*database, "档距", "附属J2档距7"));
    // Taken before the table is emptied, as it is what the restored rows are compared with.
    auto before = rowsOf("档距");
    auto work = database->openRecordset("档距");
    while (work->recordCount() > 0) {
        work->moveFirst();
        work->deleteCurrent();
        // The requery refreshes the set after each delete, so recordCount falls to 0 and ends the
        // loop, and moveFirst lands on a row that still exists.
        work->requery();
    }
    work->close();
    ASSERT_NO_THROW(CopyTableRows(*database, "附属J2档距7", "档距"));
    EXPECT_EQ(rowsOf("档距"), before);
}

TEST_F(TableCopy, FailuresThrowTheEngineError) {
    database->createTable(TableDef{"小抱杆", {FieldDef{"杆号", FieldType::Text, 10, true}}, {}});
    database->createTable(TableDef{"运距", {FieldDef{"杆号", FieldType::Text, 3, true}}, {}});
    ASSERT_NO_THROW(CreateTableLike(*database, "档距", "附属I10小抱杆2"));
    struct Case {
        const char* what;
        std::function<void()> step;
        int number;
        const char* destination;  // its rows stay as they were (0 of them)
    };
    const Case cases[] = {
        // A missing template: the old table of that name is gone already.
        {"missing template", [&] { CreateTableLike(*database, "没有", "附属I10小抱杆2"); }, db::err::MissingTable, nullptr},
        {"missing source", [&] { CopyTableRows(*database, "没有", "小抱杆"); }, db::err::MissingTable, "小抱杆"},
        {"missing destination", [&] { CopyTableRows(*database, "档距", "没有"); }, db::err::MissingTable, nullptr},
        // A destination without a field that the source fills: the first row already fails.
        {"missing field", [&] { CopyTableRows(*database, "档距", "小抱杆"); }, db::err::ItemNotFound, "小抱杆"},
        // "0001" does not fit a text field of 3 characters.
        {"value too long", [&] { CopyTableRows(*database, "小抱杆", "运距"); }, db::err::ValueTooLong, "运距"},
    };
    {
        // The steps above run only in the loop below, so this row is in place for them. Its four
        // characters fit the 10 of 小抱杆 but not the 3 of 运距.
        auto rs = database->openRecordset("小抱杆");
        rs->addNew();
        rs->setValue("杆号", Value("0001"));
        rs->update();
    }
    for (bool inTransaction : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (inTransaction ? " in a transaction" : ""));
            if (inTransaction) database->beginTrans();
            // Counted just before the step, since 小抱杆 holds one row by now and 运距 none. A null
            // destination skips the count.
            const long long before = c.destination ? database->rowCount(c.destination) : 0;
            EXPECT_EQ(failureOf(c.step), c.number);
            // Inside a transaction the failure leaves it to the caller.
            EXPECT_EQ(database->inTransaction(), inTransaction);
            if (c.destination) EXPECT_EQ(database->rowCount(c.destination), before);
            if (inTransaction) database->rollback();
        }
    }
    // The pass outside a transaction dropped this table for good; the later pass alone would have
    // had its drop undone by the rollback.
    EXPECT_FALSE(database->hasTable("附属I10小抱杆2"));
    // The failed row was cancelled: the destination takes the next row as its own.
    auto rs = database->openRecordset("运距");
    rs->addNew();
    rs->setValue("杆号", Value("01"));
    EXPECT_NO_THROW(rs->update());
    EXPECT_EQ(database->rowCount("运距"), 1);
}

TEST_F(TableCopy, OnlyAttachedNamesAreCreatedOrDropped) {
    // Each name breaks the pattern of 附属, a known key, a work table and a number from 1 without
    // leading zeros: some lack a part, others have an unknown key or table, or a trailing letter.
    for (const char* name : {"MARK", "档距", "附属", "附属J2档距", "附属J2档距0", "附属J2档距012",
                             "附属J2基本资料1", "附属ZZ档距1", "附属J档距1", "K1代表档距", "附属J2档距1x"}) {
        if (!database->hasTable(name))
            database->createTable(TableDef{name, {FieldDef{"x", FieldType::Text, 5, true}}, {}});
        // The tables made here have one field, so a replacement by a copy of 档距 would show as
        // five.
        const std::size_t fields = database->tableDef(name).fields.size();
        EXPECT_EQ(failureOf([&] { CreateTableLike(*database, "档距", name); }), db::err::InvalidName) << name;
        EXPECT_TRUE(database->hasTable(name)) << name;
        EXPECT_EQ(database->tableDef(name).fields.size(), fields) << name;
    }
    // For 档距 itself the field count could not reveal a replacement, five against five, but an
    // emptied table would show here.
    EXPECT_EQ(database->rowCount("档距"), 3);
    // The key's letter case counts when a name is checked, although an existing table is replaced
    // whatever its case.
    EXPECT_EQ(failureOf([&] { CreateTableLike(*database, "档距", "附属j2档距1"); }), db::err::InvalidName);
    EXPECT_FALSE(database->hasTable("附属j2档距1"));
}

TEST(AttachedTableNames, BuiltOnlyFromFixedNames) {
    struct Case {
        const char* key;
        const char* workTable;
        long n;
        const char* name;
    };
    const Case cases[] = {
        {"J2", "档距", 12, "附属J2档距12"},
        {"K9", "连倾档距", 3, "附属K9连倾档距3"},
        {"G11", "基础模板", 1, "附属G11基础模板1"},
        {"I17", "无拉线小抱杆", 100, "附属I17无拉线小抱杆100"},
        {"J2", "档距", 0, ""},
        {"J2", "档距", -1, ""},
        {"ZZ", "档距", 1, ""},
        {"J", "档距", 1, ""},
        {"A", "档距", 1, ""},
        {"", "档距", 1, ""},
        {"J2", "基本资料", 1, ""},
        {"J2", "", 1, ""},
        {"J2", "档距'; DROP", 1, ""},
    };
    for (const auto& c : cases) {
        // A number below 1, an unknown key or an unknown work table gives an empty name; every
        // name that is built must also pass isAttachedTableName.
        std::string name = AttachedTableName(c.key, c.workTable, c.n);
        EXPECT_EQ(name, c.name) << c.key << " " << c.workTable << " " << c.n;
        if (!name.empty()) {
            EXPECT_TRUE(isAttachedTableName(name)) << name;
        }
    }
    for (const char* w : {"档距", "展放档距", "线盘档距", "连倾档距", "运距", "环状索道", "装配线测量",
                          "回弹仪表", "内抱杆表", "小抱杆", "无拉线小抱杆", "外拉线内抱杆", "基础模板"})
        EXPECT_TRUE(isWorkTable(w)) << w;
    for (const char* w : {"", "档距 ", "公共档距", "基本资料", "MARK", "附属J2档距1"})
        EXPECT_FALSE(isWorkTable(w)) << w;
    // The key and the number vary in length, and 展放档距 ends in another work table's name, so the
    // whole middle part has to match.
    for (const char* name : {"附属J1展放档距7", "附属G13档距5", "附属L1档距9999"})
        EXPECT_TRUE(isAttachedTableName(name)) << name;
    for (const char* name : {"", "附属", "附属J2档距", "附属J2档距0", "附属J2档距012", "附属J2档距-1",
                             "附属J2档距1 ", "附属j2档距1", "附属ZZ档距1", "x附属J2档距1", "附属J2档距1.5"})
        EXPECT_FALSE(isAttachedTableName(name)) << name;
}

// Emptying a work table is one statement: outside a transaction one commit of its own (a kill
// leaves the table full or empty, never half), inside one the caller's rollback takes it back.
TEST_F(TableCopy, EmptyingAWorkTableIsOneStatementInOneCommit) {
    database->beginTrans();
    // Adds 97 rows to the fixture's three. Spans 1004 to 1100 keep the unique index satisfied,
    // while the tower N may repeat.
    for (int i = 4; i <= 100; ++i) addSpan("N", Value(1000.0 + i), Value(i), Value(0), Value());
    database->commitTrans();
    database->createTable(TableDef{"运距", {FieldDef{"运距", FieldType::Double, 8, true}}, {}});
    {
        auto other = database->openRecordset("运距");
        other->addNew();
        other->setValue(0, Value(2.5));
        other->update();
    }
    ASSERT_EQ(database->rowCount("档距"), 100);
    // The SQLite callbacks keep pointers to this counter and to deletes, both locals, so they are
    // removed again before the test ends.
    int commits = 0;
    sqlite3_commit_hook(
        database->handle(),
        [](void* n) {
            // Returning 0 lets the commit go ahead; any other value would make SQLite turn it into
            // a rollback.
            ++*static_cast<int*>(n);
            return 0;
        },
        &commits);
    // The statements that delete (the engine's own look-ups of the table's name aside).
    int deletes = 0;
    sqlite3_trace_v2(
        database->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* n, void*, void* sql) {
            // rfind with position 0 can match only at the start, so this counts statements whose
            // text begins with DELETE.
            if (std::string(static_cast<const char*>(sql)).rfind("DELETE", 0) == 0) ++*static_cast<int*>(n);
            return 0;
        },
        &deletes);

    ASSERT_NO_THROW(EmptyWorkTable(*database, "档距"));
    EXPECT_EQ(database->rowCount("档距"), 0);
    EXPECT_EQ(database->rowCount("运距"), 1);
    EXPECT_EQ(commits, 1);
    // Deleting row by row would have counted 100 here.
    EXPECT_EQ(deletes, 1);

    // Inside the caller's transaction: no commit of its own, and the rollback restores the rows.
    addSpan("0001", Value(1.0), Value(1), Value(0), Value());
    addSpan("0002", Value(2.0), Value(2), Value(0), Value());
    // The two addSpan calls above ran outside a transaction and committed by themselves, so the
    // count starts afresh.
    commits = 0;
    database->beginTrans();
    ASSERT_NO_THROW(EmptyWorkTable(*database, "档距"));
    EXPECT_EQ(database->rowCount("档距"), 0);
    database->rollback();
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(database->rowCount("档距"), 2);
    sqlite3_commit_hook(database->handle(), nullptr, nullptr);
    sqlite3_trace_v2(database->handle(), 0, nullptr, nullptr);

    // An empty table stays empty; a missing one is the engine's 3078; a table that another
    // connection holds against writing is refused whole (3262).
    ASSERT_NO_THROW(EmptyWorkTable(*database, "档距"));
    // The call before this one removed the two rows that the rollback restored; this one meets a
    // table that is already empty.
    ASSERT_NO_THROW(EmptyWorkTable(*database, "档距"));
    EXPECT_EQ(failureOf([&] { EmptyWorkTable(*database, "没有的表"); }), db::err::MissingTable);
    // A second connection to the same file holds 运距 through holder, which stays open to the end of
    // the test.
    auto second = Database::open(dir.file("doc.qzd"));
    auto holder = second->openRecordset("运距", db::RecordsetType::Table, db::DenyWrite);
    EXPECT_EQ(failureOf([&] { EmptyWorkTable(*database, "运距"); }), db::err::TableLocked);
    EXPECT_EQ(database->rowCount("运距"), 1);
}

}  // namespace
}  // namespace kesta::common
