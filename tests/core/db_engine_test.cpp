/*
 * Runs the database layer against real files in a temporary directory and checks values, error
 * numbers, row order and, in a few tests, how many pages SQLite fetched. A fixture creates an
 * empty document before a test. Rows usually go in through addNew, setValue and update, and come
 * back by walking a recordset or reading single fields. Expected failures are run inside errorOf,
 * whose result is compared with an error number, or with 0 where success is expected. Tests about
 * persistence close the document and open it again, while tests about interference use a second
 * recordset or a second connection on the same path.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "test_support.h"

namespace kesta::db {

// Readable values in failure messages.
[[maybe_unused]] static void PrintTo(const Value& v, std::ostream* os) {
    // The array is indexed by the number of the kind, so its order has to match the enumerators,
    // and a sixth kind would need a sixth name or the read runs past the end. GoogleTest finds
    // PrintTo by argument-dependent lookup, which does not look into the anonymous namespace
    // below, so the function has to stay outside it.
    static const char* const kinds[] = {"Null", "Text", "Integer", "Double", "Bytes"};
    *os << kinds[static_cast<int>(v.kind())] << "(" << v.toText() << ")";
}

namespace {

using kesta::test::TempDir;
using kesta::test::errorOf;
using kesta::test::readFile;

// The size counts characters, not bytes: five Chinese characters fit a size of 5 in the tests
// below. With azl false an empty string is refused, but Null is still accepted.
FieldDef text(const std::string& name, int size, bool azl = true) {
    return FieldDef{name, FieldType::Text, size, azl};
}
// Takes the size from fixedSizeOf, the same source TableDefinitionsReadBack compares with, so a
// definition made here equals the one read back from the file.
FieldDef typed(const std::string& name, FieldType t) { return FieldDef{name, t, fixedSizeOf(t), true}; }

// A calculation-record-like table: "序号" (not unique), "编号" (unique), "杆号" (not unique).
TableDef recordTable(const std::string& name) {
    // The two indexes that allow duplicates let tests build ties, which the unique one would
    // refuse. "值" has no index, so a change to it leaves every index order as it was. The field
    // order matters as well, because some tests address fields by position.
    return TableDef{name,
                    {typed("序号", FieldType::Long), text("编号", 20, false), text("杆号", 10),
                     typed("值", FieldType::Double)},
                    {{"序号", {"序号"}, false}, {"编号", {"编号"}, true}, {"杆号", {"杆号"}, false}}};
}

// When update throws, the edit buffer stays open and the caller has to call cancelUpdate before
// going on. The current row does not move to the new one. A value that is not passed is written as
// Null.
void addRecord(Recordset& rs, Value seq, Value id, Value pole, Value v = Value()) {
    rs.addNew();
    rs.setValue("序号", seq);
    rs.setValue("编号", id);
    rs.setValue("杆号", pole);
    rs.setValue("值", v);
    rs.update();
}

// Moves the recordset it is given: after the walk it stands at EOF, so a caller that wants a
// current row has to move again. The texts come in the recordset's present order, stored or by
// index. An empty recordset returns before any move.
std::vector<std::string> column(Recordset& rs, const std::string& field) {
    std::vector<std::string> out;
    if (rs.recordCount() == 0) return out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back(rs.value(field).toText());
    return out;
}

// GoogleTest builds a new fixture object for each test, so no table or row carries over from one
// test to the next.
class DbEngine : public ::testing::Test {
protected:
    // The path is kept as well as the open database, because tests close and reopen the same file
    // or open further connections on it.
    void SetUp() override {
        path = dir.file("doc.qzd");
        db = Database::create(path);
    }
    // Members are destroyed in reverse order of declaration, so db goes before the directory that
    // holds its file. Keep dir first.
    TempDir dir;
    std::string path;
    std::unique_ptr<Database> db;
};

// ---- values of every type --------------------------------------------------------------------

TEST_F(DbEngine, RoundTripOfEveryFieldType) {
    // Two characters repeated 20,000 times give 40,000 characters, or 120,000 bytes in UTF-8, far
    // more than a Text field may hold.
    std::string longText;
    for (int i = 0; i < 20000; ++i) longText += "档距";
    // Zero bytes at the start, in the middle and at the end, with 255 among them: storage that
    // treated the value as a C string or as text would lose part of the seven bytes.
    Bytes blob{0, 1, 2, 0, 255, 'x', 0};
    // Where written and expected differ, the case documents a conversion done by the engine; where
    // they are equal, it shows that nothing was changed on the way.
    struct Case {
        FieldType type;
        int size;
        bool azl;
        Value written;
        Value expected;
    };
    // Examples of the conversions: a Boolean written as 1 reads back as -1, 2.5 in an Integer
    // field becomes 2, and 1.23456 in a Currency field keeps four decimals as 1.2346. Text keeps
    // its digits as written, so "1.50" does not turn into 1.5. The order of the cases is also the
    // order of the fields, which the size checks at the end depend on.
    const Case cases[] = {
        {FieldType::Text, 50, true, Value("1.50"), Value("1.50")},
        {FieldType::Text, 50, true, Value(""), Value("")},
        {FieldType::Text, 50, true, Value(), Value()},
        {FieldType::Text, 50, true, Value(12), Value("12")},
        {FieldType::Text, 50, true, Value(2.5), Value("2.5")},
        {FieldType::Text, 5, true, Value("五个汉字字"), Value("五个汉字字")},
        {FieldType::Text, 50, true, Value(std::string("a\0b", 3)), Value(std::string("a\0b", 3))},
        {FieldType::Memo, 0, true, Value(longText), Value(longText)},
        {FieldType::Memo, 0, true, Value("007"), Value("007")},
        {FieldType::LongBinary, 0, true, Value(blob), Value(blob)},
        {FieldType::LongBinary, 0, true, Value(Bytes{}), Value(Bytes{})},
        {FieldType::Boolean, 1, true, Value(1), Value(-1)},
        {FieldType::Boolean, 1, true, Value("False"), Value(0)},
        {FieldType::Boolean, 1, true, Value("true"), Value(-1)},
        {FieldType::Byte, 1, true, Value(255), Value(255)},
        {FieldType::Integer, 2, true, Value("12"), Value(12)},
        {FieldType::Integer, 2, true, Value(-32768), Value(-32768)},
        {FieldType::Integer, 2, true, Value(2.5), Value(2)},
        {FieldType::Long, 4, true, Value(" 42 "), Value(42)},
        {FieldType::Long, 4, true, Value(std::int64_t{2147483647}), Value(std::int64_t{2147483647})},
        {FieldType::Currency, 8, true, Value(1.23456), Value(1.2346)},
        {FieldType::Currency, 8, true, Value(3), Value(3.0)},
        {FieldType::Single, 4, true, Value(0.1), Value(0.1)},
        {FieldType::Double, 8, true, Value(3), Value(3.0)},
        {FieldType::Double, 8, true, Value("1.50"), Value(1.5)},
        {FieldType::Double, 8, true, Value(0.1), Value(0.1)},
        {FieldType::Date, 8, true, Value(45000.5), Value(45000.5)},
        {FieldType::Date, 8, true, Value("2024-05-01 10:20"), Value("2024-05-01 10:20")},
    };
    TableDef def{"全部", {}, {}};
    // Case i becomes the field "f" plus i at position i, so a single row carries all the cases and
    // a failure can be traced to its case by number.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        def.fields.push_back(FieldDef{"f" + std::to_string(i), cases[i].type, cases[i].size, cases[i].azl});
    db->createTable(def);
    {
        auto rs = db->openRecordset("全部");
        rs->addNew();
        for (std::size_t i = 0; i < std::size(cases); ++i) rs->setValue(static_cast<int>(i), cases[i].written);
        rs->update();
    }
    // Closing and reopening makes the values come from the file instead of anything the first
    // connection still held in memory.
    db->close();
    db = Database::open(path);
    auto rs = db->openRecordset("全部");
    ASSERT_EQ(rs->recordCount(), 1);
    // No move is needed before reading, because a recordset over a table with rows opens on its
    // first row.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Value got = rs->value(static_cast<int>(i));
        EXPECT_EQ(got, cases[i].expected) << "case " << i << ": " << got.toText();
    }
    EXPECT_EQ(rs->field(9).size(), static_cast<int>(blob.size()));  // long binary: its bytes
    // A Memo reports the bytes of the stored text, here 120,000, not its 40,000 characters. The
    // Text field next checked reports its declared 50 although the value has four characters, and
    // the fixed types report their storage size.
    EXPECT_EQ(rs->field(7).size(), static_cast<int>(longText.size()));
    EXPECT_EQ(rs->field(0).size(), 50);
    EXPECT_EQ(rs->field(14).size(), 1);
    EXPECT_EQ(rs->field(23).size(), 8);
}

TEST_F(DbEngine, WriteFailuresByFieldType) {
    db->createTable(TableDef{"T",
                             {text("t5", 5), text("nz", 5, false), typed("l", FieldType::Long),
                              typed("b", FieldType::Byte), typed("i", FieldType::Integer),
                              typed("d", FieldType::Double), typed("bin", FieldType::LongBinary),
                              FieldDef{"m", FieldType::Memo, 0, false}, typed("flag", FieldType::Boolean)},
                             {}});
    // An error of 0 means that the write has to succeed, and those cases decide the row count
    // checked at the end.
    struct Case {
        const char* field;
        Value v;
        int error;
    };
    // Values just past a limit are paired with the number they must give: 256 and -1 fall outside
    // 0 to 255 for Byte, 40000 is above 32767 for Integer, and 3000000000 is above 2147483647 for
    // Long. Text that is not a number is a conversion error, while "1e400" reads as a number too
    // large for a Double and so counts as overflow. NaN counts as a conversion error.
    const Case cases[] = {
        {"t5", Value("123456"), err::ValueTooLong},
        {"t5", Value("六个汉字字字"), err::ValueTooLong},
        {"t5", Value("12345"), 0},
        {"nz", Value(""), err::ZeroLengthText},
        {"nz", Value(), 0},
        {"m", Value(""), err::ZeroLengthText},
        {"l", Value("abc"), err::TypeConversion},
        {"l", Value(""), err::TypeConversion},
        {"l", Value("12abc"), err::TypeConversion},
        {"l", Value(std::int64_t{3000000000}), err::NumericOverflow},
        {"b", Value(256), err::NumericOverflow},
        {"b", Value(-1), err::NumericOverflow},
        {"i", Value(40000), err::NumericOverflow},
        {"d", Value(std::nan("")), err::TypeConversion},
        {"d", Value("1e400"), err::NumericOverflow},
        {"bin", Value(5), err::TypeConversion},
        {"flag", Value("maybe"), err::TypeConversion},
    };
    auto rs = db->openRecordset("T");
    for (const Case& c : cases) {
        // All three calls are inside the lambda, so the check holds whether the value is refused
        // when it is set or when the row is written.
        int e = errorOf([&] {
            rs->addNew();
            rs->setValue(c.field, c.v);
            rs->update();
        });
        EXPECT_EQ(e, c.error) << c.field << " " << c.v.toText();
        // A refused write leaves the buffer open, and it has to be dropped before the next case.
        // After a success there is no buffer, and cancelUpdate would itself raise
        // UpdateWithoutEdit, hence the test of editing().
        if (rs->editing()) rs->cancelUpdate();
    }
    EXPECT_EQ(db->rowCount("T"), 2);  // only the two good cases were written
}

TEST_F(DbEngine, FailedUpdateKeepsTheEditBuffer) {
    // The limit is three characters, so "long" with four fails and "ok" fits.
    db->createTable(TableDef{"T", {text("t", 3)}, {}});
    auto rs = db->openRecordset("T");
    rs->addNew();
    rs->setValue("t", Value("long"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), err::ValueTooLong);
    EXPECT_TRUE(rs->editing());
    rs->setValue("t", Value("ok"));
    // Writes the row begun by the first addNew: a caller can correct the value and call update
    // again without starting over.
    rs->update();
    // Adding a row to an empty table leaves the recordset at EOF, so a move is needed before the
    // value can be read.
    rs->moveFirst();
    EXPECT_EQ(rs->value("t"), Value("ok"));
}

// ---- table definitions -----------------------------------------------------------------------

TEST_F(DbEngine, TableDefinitionsReadBack) {
    // The one index of this table is named after a field but covers two, so the read back cannot
    // get by with taking the index name for its field list.
    TableDef all{"类型",
                 {text("名称", 30), text("必填", 8, false), typed("布尔", FieldType::Boolean),
                  typed("字节", FieldType::Byte), typed("整数", FieldType::Integer),
                  typed("长整数", FieldType::Long), typed("货币", FieldType::Currency),
                  typed("单精度", FieldType::Single), typed("双精度", FieldType::Double),
                  typed("日期", FieldType::Date), FieldDef{"备注", FieldType::Memo, 0, true},
                  FieldDef{"备注2", FieldType::Memo, 0, false}, FieldDef{"tu", FieldType::LongBinary, 0, true}},
                 {{"名称", {"名称", "整数"}, true}}};
    db->createTable(recordTable("K1代表档距"));
    db->createTable(all);
    // SQLite wants index names unique in the whole database, so two tables that both have an index
    // "序号" cannot store it under that plain name. The definitions read back must still show the
    // plain name for both.
    db->createTable(recordTable("J2档距"));  // its index "序号" too
    db->close();
    // Opened read-only, so reading the definitions has to work without writing anything to the
    // file.
    db = Database::open(path, OpenMode::ReadOnly);

    // The names come back in the order the tables were created, not sorted.
    EXPECT_EQ(db->tableNames(), (std::vector<std::string>{"K1代表档距", "类型", "J2档距"}));
    for (const TableDef& want : {recordTable("K1代表档距"), all, recordTable("J2档距")}) {
        TableDef got = db->tableDef(want.name);
        EXPECT_EQ(got.name, want.name);
        ASSERT_EQ(got.fields.size(), want.fields.size()) << want.name;
        for (std::size_t i = 0; i < want.fields.size(); ++i) {
            const FieldDef& g = got.fields[i];
            const FieldDef& w = want.fields[i];
            EXPECT_EQ(g.name, w.name);
            EXPECT_EQ(g.type, w.type) << w.name;
            // Only Text keeps a size of its own. For the other types the expected size is
            // fixedSizeOf, whatever the definition said, and that covers the Memo and LongBinary
            // fields declared here with 0.
            EXPECT_EQ(g.size, w.type == FieldType::Text ? w.size : fixedSizeOf(w.type)) << w.name;
            // Zero length has a meaning only for text, so the flag is not compared for the other
            // types.
            if (w.type == FieldType::Text || w.type == FieldType::Memo) {
                EXPECT_EQ(g.allowZeroLength, w.allowZeroLength) << w.name;
            }
        }
        ASSERT_EQ(got.indexes.size(), want.indexes.size()) << want.name;
        for (std::size_t i = 0; i < want.indexes.size(); ++i) {
            EXPECT_EQ(got.indexes[i].name, want.indexes[i].name);
            EXPECT_EQ(got.indexes[i].fields, want.indexes[i].fields);
            EXPECT_EQ(got.indexes[i].unique, want.indexes[i].unique);
        }
    }
    EXPECT_EQ(db->tableDef("j2档距").name, "J2档距");  // letters fold
    // tableDef accepts other letter case and gives back the stored spelling, but hasTable is true
    // only for the exact spelling.
    EXPECT_TRUE(db->hasTable("J2档距"));
    EXPECT_FALSE(db->hasTable("j2档距"));
    EXPECT_EQ(errorOf([&] { db->tableDef("无此表"); }), err::MissingTable);
    EXPECT_EQ(errorOf([&] { db->openRecordset("无此表"); }), err::MissingTable);
    EXPECT_EQ(errorOf([&] { db->rowCount("无此表"); }), err::MissingTable);
}

TEST_F(DbEngine, CreateAndDeleteTables) {
    db->createTable(recordTable("档距"));
    EXPECT_EQ(errorOf([&] { db->createTable(recordTable("档距")); }), err::ObjectExists);
    EXPECT_EQ(errorOf([&] { db->createTable(TableDef{"空", {}, {}}); }), err::NoFieldDefined);
    EXPECT_FALSE(db->hasTable("空"));
    // A failing index leaves no half-made table behind.
    EXPECT_NE(errorOf([&] { db->createTable(TableDef{"坏", {text("a", 5)}, {{"i", {"无"}, false}}}); }), 0);
    // The index names a field that the table does not have. Whatever step fails, the name has to
    // be unused afterwards.
    EXPECT_FALSE(db->hasTable("坏"));
    // A Text field of 256 characters is one over the largest size these tests create, 255.
    EXPECT_EQ(errorOf([&] { db->createTable(TableDef{"大", {text("a", 256)}, {}}); }), err::Operation);

    db->createTable(TableDef{"附属J2档距12", {text("a", 5)}, {}});
    // Deletion folds ASCII letters like the other lookups: the name is given here with a small j
    // and the stored one has a capital J.
    db->deleteTable("附属j2档距12");
    EXPECT_EQ(db->tableNames(), (std::vector<std::string>{"档距"}));
    EXPECT_EQ(errorOf([&] { db->deleteTable("附属J2档距12"); }), err::MissingTable);
    // A deleted name can be used again at once, and the new table takes its place at the end of
    // the list.
    db->createTable(TableDef{"附属J2档距12", {text("a", 5)}, {}});
    EXPECT_EQ(db->tableNames(), (std::vector<std::string>{"档距", "附属J2档距12"}));
}

TEST_F(DbEngine, NamesAreQuotedNotInterpreted) {
    // A table "x" is created first. If this name ever reached SQLite as part of a statement
    // instead of a quoted identifier, the DROP could take that table away, which the later
    // hasTable check would show.
    const std::string table = "a\"b; DROP TABLE x; --";
    db->createTable(TableDef{"x", {text("a", 5)}, {}});
    // In SQLite a column named "rowid" hides the row's own rowid under that word. The recordset
    // must still find its rows by their real rowid and treat this column as ordinary data, here
    // the value 7.
    db->createTable(TableDef{table, {text("c\"d", 10), typed("rowid", FieldType::Long)},
                             {{"i\"x", {"c\"d"}, true}}});
    auto rs = db->openRecordset(table);
    rs->addNew();
    rs->setValue("c\"d", Value("it's"));
    rs->setValue("rowid", Value(7));
    rs->update();
    rs->moveFirst();
    EXPECT_EQ(rs->value("C\"D"), Value("it's"));
    EXPECT_EQ(rs->value("rowid"), Value(7));
    rs->setIndex("i\"x");
    // The index name and its field both contain a quote, so this goes through the quoting in the
    // ordering and in the key comparison too.
    rs->seek("=", {Value("it's")});
    EXPECT_FALSE(rs->noMatch());
    EXPECT_TRUE(db->hasTable("x"));
    EXPECT_EQ(db->tableDef(table).indexes.at(0).name, "i\"x");
    // The length is passed explicitly, because a string built from the literal alone would stop at
    // the zero byte and give the valid name "n".
    EXPECT_EQ(errorOf([&] { db->createTable(TableDef{std::string("n\0m", 3), {text("a", 5)}, {}}); }),
              err::InvalidName);
}

// ---- finding a table by its name -----------------------------------------------------------------

TEST_F(DbEngine, FindTableGivesTheStoredName) {
    db->createTable(recordTable("K1代表档距"));
    db->createTable(TableDef{"附属J2档距12", {text("a", 5)}, {}});
    db->createTable(TableDef{"a\"b", {text("a", 5)}, {}});
    // An empty optional means that no table may be found. Otherwise it holds the spelling stored
    // in the document, which can differ in letter case from the one asked.
    struct Case {
        std::string asked;
        std::optional<std::string> found;
    };
    const Case cases[] = {
        {"K1代表档距", "K1代表档距"},
        {"k1代表档距", "K1代表档距"},      // ASCII letters fold
        {"附属j2档距12", "附属J2档距12"},
        {"A\"B", "a\"b"},
        {"附属J2档距1", std::nullopt},      // a prefix of a table's name
        {"K1代表档距__编号", std::nullopt},  // an index
        {"sqlite_master", std::nullopt},   // SQLite's own tables
        {"SQLITE_MASTER", std::nullopt},
        {"json_each", std::nullopt},       // table-valued functions
        {"pragma_table_info", std::nullopt},
        {"JSON_TREE", std::nullopt},
        {"", std::nullopt},
        {std::string("K1\0x", 4), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(db->findTable(c.asked), c.found) << c.asked;
        // An optional compares equal to a string only when it holds that very text, so hasTable is
        // expected to be true just where the asked spelling is the stored one: "K1代表档距" yes,
        // "k1代表档距" no.
        EXPECT_EQ(db->hasTable(c.asked), c.found == c.asked) << c.asked;
    }
    db->deleteTable("附属J2档距12");
    EXPECT_EQ(db->findTable("附属J2档距12"), std::nullopt);
    // A table made by another connection is found too.
    sqlite3* other = nullptr;
    // A plain SQLite connection changes the schema without the database layer knowing, so the
    // lookup that follows cannot answer from what this connection had parsed earlier.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE \"Other\" (x)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_EQ(db->findTable("OTHER"), "Other");
}

// The pages SQLite fetched on the connection since the last call (from its cache or the file).
int pagesFetched(Database& d) {
    // The last argument of 1 resets a counter as it is read, so callers first call this once and
    // ignore the result, then do the work to be measured and call again. Adding hits and misses
    // makes the result independent of how warm the page cache is.
    int hits = 0, misses = 0, high = 0;
    sqlite3_db_status(d.handle(), SQLITE_DBSTATUS_CACHE_HIT, &hits, &high, 1);
    sqlite3_db_status(d.handle(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &high, 1);
    return hits + misses;
}

// A table found by its name costs the same in a document of many tables as in one of a few:
// SQLite's parsed schema answers, the table "sqlite_master" (one row per table and index, some
// hundred pages here) is not read.
TEST_F(DbEngine, LookupsByNameDoNotReadEveryTable) {
    // The tables looked up come last in the schema, after the others.
    auto build = [this](const std::string& file, int others) {
        auto d = Database::create(dir.file(file));
        d->beginTrans();
        TableDef wide{"", {}, {}};
        // Twenty fields make each table's definition long, so 600 of them spread the schema table
        // over many pages and a scan of it stands out in the count.
        for (int f = 0; f < 20; ++f) wide.fields.push_back(text("档距字段" + std::to_string(f), 10));
        for (int i = 1; i <= others; ++i) {
            wide.name = "附属K9连倾档距" + std::to_string(i);
            d->createTable(wide);
        }
        d->createTable(recordTable("K9倾斜档"));
        auto rs = d->openRecordset("K9倾斜档");
        for (int i = 1; i <= 3; ++i) addRecord(*rs, Value(i), Value("K9-" + std::to_string(i)), Value("N"));
        rs->close();
        // The filler tables are numbered from 1, so the name ending in 0 is free. It is created
        // last and stays empty, and it serves the row count and the deletion of all rows.
        wide.name = "附属K9连倾档距0";
        d->createTable(wide);
        d->commitTrans();
        return d;
    };
    // The two documents hold 4 and 602 tables: the fillers plus the two that are looked up.
    auto few = build("few.qzd", 2);
    auto many = build("many.qzd", 600);
    struct Case {
        const char* name;
        std::function<void(Database&)> lookup;
    };
    // Each lookup checks its own result too, so a lookup that was cheap because it found nothing
    // could not pass.
    const Case cases[] = {
        {"findTable", [](Database& d) { EXPECT_TRUE(d.findTable("k9倾斜档")); }},
        {"hasTable", [](Database& d) { EXPECT_TRUE(d.hasTable("K9倾斜档")); }},
        {"tableDef", [](Database& d) { EXPECT_EQ(d.tableDef("K9倾斜档").indexes.size(), 3u); }},
        {"openRecordset", [](Database& d) { EXPECT_EQ(d.openRecordset("k9倾斜档")->recordCount(), 3); }},
        {"dynaset", [](Database& d) { EXPECT_EQ(d.openRecordset("K9倾斜档", RecordsetType::Dynaset)->recordCount(), 3); }},
        {"rowCount", [](Database& d) { EXPECT_EQ(d.rowCount("附属k9连倾档距0"), 0); }},
        {"deleteAllRows", [](Database& d) { d.deleteAllRows("附属K9连倾档距0"); }},
        {"createTable of a name in use",
         [](Database& d) { EXPECT_EQ(errorOf([&] { d.createTable(recordTable("K9倾斜档")); }), err::ObjectExists); }},
        {"missing table", [](Database& d) { EXPECT_EQ(errorOf([&] { d.openRecordset("无此表"); }), err::MissingTable); }},
    };
    for (const Case& c : cases) {
        // Sets the counter of this connection to zero. The two documents have separate connections
        // and so separate counters.
        pagesFetched(*few);
        c.lookup(*few);
        const int inFew = pagesFetched(*few);
        pagesFetched(*many);
        c.lookup(*many);
        // The bound is relative to the small document with one page to spare, so it does not
        // depend on what a lookup costs in itself, only on that cost not growing with the number
        // of tables.
        EXPECT_LE(pagesFetched(*many), inFew + 1) << c.name;
    }
    // What reading the schema table costs in the larger document.
    pagesFetched(*many);
    // 600 fillers, the record table and the empty one give 602.
    EXPECT_EQ(many->tableNames().size(), 602u);
    // A check on the measurement itself: a real scan of the schema costs over a hundred pages
    // here, so the small counts above cannot come from a counter that misses such reads.
    EXPECT_GT(pagesFetched(*many), 100);
}

// A recordset in stored order takes its rows' rowids from an index (the smallest holds them
// all) rather than from every page of the table: opening one over wide rows reads few pages.
TEST_F(DbEngine, OpeningARecordsetReadsThePagesOfAnIndexOnly) {
    TableDef wide = recordTable("宽");
    wide.fields.push_back(text("说明", 255));
    db->createTable(wide);
    // 200 characters are 600 bytes in UTF-8, so 1,500 rows carry about 900 KB of text that the
    // indexes do not contain. That sets the table's pages well apart from those of an index.
    std::string note;
    for (int i = 0; i < 200; ++i) note += "档";
    db->beginTrans();
    {
        auto rs = db->openRecordset("宽");
        // 序号 runs against the stored order, so the index gives the rowids backwards.
        for (int i = 1; i <= 1500; ++i) {
            rs->addNew();
            // Row 1 gets 1500 and row 1500 gets 1. Rowids used in the order this index gives them
            // would put the last row first, and the checks for W-1 and W-1500 would fail.
            rs->setValue("序号", Value(1501 - i));
            rs->setValue("编号", Value("W-" + std::to_string(i)));
            rs->setValue("说明", Value(note));
            rs->update();
        }
    }
    db->commitTrans();
    // Both kinds of recordset are expected to open cheaply and to give the rows in stored order.
    for (RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset}) {
        pagesFetched(*db);
        auto rs = db->openRecordset("宽", type);
        // Compare with the last check of this test, where reading the rows themselves takes more
        // than 200 pages.
        EXPECT_LT(pagesFetched(*db), 30);
        ASSERT_EQ(rs->recordCount(), 1500);
        rs->moveFirst();
        EXPECT_EQ(rs->value("编号"), Value("W-1"));
        // Positions start at 0, so 700 is the 701st row.
        rs->setAbsolutePosition(700);
        EXPECT_EQ(rs->value("编号"), Value("W-701"));
        rs->moveLast();
        EXPECT_EQ(rs->value("编号"), Value("W-1500"));
    }
    // Reading every row reads the table's pages (what the recordset leaves out).
    pagesFetched(*db);
    // The temporary recordset lives until the end of the full statement, which is long enough for
    // the walk inside column.
    EXPECT_EQ(column(*db->openRecordset("宽"), "说明").size(), 1500u);
    EXPECT_GT(pagesFetched(*db), 200);
}

// A row made current by its rowid is read by itself: the recordset reads its rows only when a
// move or a count needs them, and the row then stands at its place among them.
TEST_F(DbEngine, ARowMadeCurrentByItsRowidIsReadAlone) {
    db->createTable(recordTable("宽"));
    // 20,000 rows, rowid i, 序号 against the stored order.
    ASSERT_EQ(sqlite3_exec(db->handle(),
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "INSERT INTO \"宽\" (rowid, \"序号\", \"编号\") SELECT i, 20001 - i, 'W-' || i FROM n",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    for (RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset}) {
        auto rs = db->openRecordset("宽", type);
        // Called after opening and before the move, so the pages that opening took are not counted
        // as the cost of the move.
        pagesFetched(*db);
        ASSERT_TRUE(rs->moveToRowid(12000));
        EXPECT_EQ(rs->value("编号"), Value("W-12000"));
        EXPECT_EQ(rs->rowid(), 12000);
        EXPECT_FALSE(rs->eof() || rs->bof());
        const int alone = pagesFetched(*db);
        // No row has the rowid 20001. The move reports false and leaves the current row alone
        // instead of going to EOF.
        EXPECT_FALSE(rs->moveToRowid(20001));
        EXPECT_EQ(rs->value("编号"), Value("W-12000"));  // where it was
        // The moves count from its place; the rows are read for them.
        pagesFetched(*db);
        EXPECT_EQ(rs->absolutePosition(), 11999);
        // Asking for the position is what makes the recordset read its rows. The jump in the count
        // shows that they had not been read before, so the cheap move above really fetched its row
        // alone.
        EXPECT_GT(pagesFetched(*db), 4 * alone);
        rs->moveNext();
        EXPECT_EQ(rs->value("编号"), Value("W-12001"));
        ASSERT_TRUE(rs->moveToRowid(5));  // found among the rows read
        rs->movePrevious();
        EXPECT_EQ(rs->value("编号"), Value("W-4"));
        EXPECT_EQ(rs->recordCount(), 20000);
    }
    // In the order of an index.
    auto rs = db->openRecordset("宽");
    rs->setIndex("序号");
    ASSERT_TRUE(rs->moveToRowid(20000));
    // 序号 is 20001 - i, so row 20000 has the value 1 and comes first in this order, with row 19999
    // after it.
    EXPECT_EQ(rs->absolutePosition(), 0);
    rs->moveNext();
    EXPECT_EQ(rs->value("编号"), Value("W-19999"));
}

// The row made current by its rowid can change under it before the rows are read: written,
// deleted, deleted through another connection.
TEST_F(DbEngine, ARowMadeCurrentByItsRowidThenChanged) {
    struct Case {
        const char* name;
        std::function<void(Recordset&, const std::string& table)> change;
        std::vector<std::string> after;  // the table, read through the recordset
        const char* next;                // the current row after a moveNext
    };
    // In all four cases the row made current is r2. Whatever happens to it, the next move has to
    // arrive at r3, which shows that its place among the rows is kept even when the row itself is
    // gone.
    const Case cases[] = {
        {"edited",
         [](Recordset& rs, const std::string&) {
             rs.edit();
             rs.setValue("a", Value("e2"));
             rs.update();
             EXPECT_EQ(rs.value("a"), Value("e2"));
             EXPECT_EQ(rs.absolutePosition(), 1);
         },
         {"r1", "e2", "r3", "r4"}, "r3"},
        {"deleted",
         [](Recordset& rs, const std::string&) {
             rs.deleteCurrent();
             EXPECT_EQ(errorOf([&] { rs.value("a"); }), err::RecordDeleted);
         },
         {"r1", "r3", "r4"}, "r3"},
        {"deleted through another connection",
         [this](Recordset& rs, const std::string& table) {
             auto other = Database::open(path);
             auto o = other->openRecordset(table);
             // A recordset opens on the first row, so one move brings it to the second, the row
             // that rs stands on.
             o->moveNext();
             o->deleteCurrent();
             EXPECT_EQ(errorOf([&] { rs.value("a"); }), err::RecordDeleted);
         },
         {"r1", "r3", "r4"}, "r3"},
        {"a row added",
         [](Recordset& rs, const std::string&) {
             rs.addNew();
             rs.setValue("a", Value("r5"));
             rs.update();
             EXPECT_EQ(rs.value("a"), Value("r2"));  // the current row stays current
         },
         {"r1", "r2", "r3", "r4", "r5"}, "r3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A table of its own for each case, so the rows one case changes do not reach the next.
        const std::string table = "T" + std::to_string(++n);
        db->createTable(TableDef{table, {text("a", 5)}, {}});
        std::int64_t second = 0;
        {
            // The rowid is taken through a recordset that ends with this block. The one under test
            // is opened afterwards and has read no rows when it is moved.
            auto rs = db->openRecordset(table);
            for (const char* a : {"r1", "r2", "r3", "r4"}) {
                rs->addNew();
                rs->setValue("a", Value(a));
                rs->update();
            }
            rs->moveFirst();
            rs->moveNext();
            second = rs->rowid();
        }
        auto rs = db->openRecordset(table);
        ASSERT_TRUE(rs->moveToRowid(second));
        c.change(*rs, table);
        // The next row has to be checked before column, because column walks to the end and loses
        // the position.
        rs->moveNext();
        EXPECT_EQ(rs->value("a"), Value(c.next));
        EXPECT_EQ(column(*rs, "a"), c.after);
    }
}

// Table definitions are read once while the schema stands: a second look reads no definition
// again, and any change of the schema (through this connection or another, or rolled back) is
// seen at once.
TEST_F(DbEngine, TableDefinitionsStandWhileTheSchemaDoes) {
    db->createTable(recordTable("记录"));
    std::vector<std::string> statements;
    // SQLite calls the function when a statement starts running, and sqlite3_sql gives the
    // statement's text. The callback writes into a local vector, so tracing has to be switched off
    // before this test ends, while the fixture still holds the connection.
    sqlite3_trace_v2(
        db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* out, void* stmt, void*) {
            static_cast<std::vector<std::string>*>(out)->push_back(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt)));
            return 0;
        },
        &statements);
    // Counts the statements that asked for a table's columns and empties the list, so a call
    // reports what ran since the one before.
    auto reads = [&] {
        int n = 0;
        for (const std::string& s : statements) n += s.find("table_info") != std::string::npos;
        statements.clear();
        return n;
    };
    EXPECT_EQ(db->tableDef("记录").fields.size(), 4u);
    EXPECT_EQ(reads(), 1);
    EXPECT_EQ(db->tableDef("记录").fields.size(), 4u);
    // Opening a recordset needs the definition too and has to take the one already held, so the
    // count covers both calls.
    db->openRecordset("记录");
    EXPECT_EQ(reads(), 0);

    auto fieldsOf = [&](const std::string& name) {
        std::vector<std::string> names;
        for (const FieldDef& f : db->tableDef(name).fields) names.push_back(f.name);
        return names;
    };
    // Shares the name of the first table but no field, so an outdated definition shows at once in
    // the field names.
    const TableDef other{"记录", {text("甲", 5), text("乙", 5)}, {{"甲", {"甲"}, true}}};
    // Made again with other fields through this connection.
    db->deleteTable("记录");
    EXPECT_EQ(errorOf([&] { db->tableDef("记录"); }), err::MissingTable);
    db->createTable(other);
    EXPECT_EQ(fieldsOf("记录"), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(db->tableDef("记录").indexes.size(), 1u);
    // Through another connection, and by a plain statement there.
    {
        // The schema is changed without this connection taking part, the last time by a statement
        // that does not go through the layer's own methods. The definition held here has to be
        // dropped all the same.
        auto second = Database::open(path);
        second->deleteTable("记录");
        second->createTable(recordTable("记录"));
        sqlite3_exec(second->handle(), "ALTER TABLE \"记录\" ADD COLUMN \"丙\" TEXT(5)", nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(fieldsOf("记录"), (std::vector<std::string>{"序号", "编号", "杆号", "值", "丙"}));
    EXPECT_EQ(db->tableDef("记录").indexes.size(), 3u);
    // A change rolled back, the definitions read under it gone with it.
    db->beginTrans();
    db->deleteTable("记录");
    db->createTable(other);
    db->createTable(TableDef{"新", {text("a", 5)}, {}});
    // Reading inside the transaction is part of the test: it brings in definitions that stop being
    // true with the rollback below.
    EXPECT_EQ(fieldsOf("记录"), (std::vector<std::string>{"甲", "乙"}));
    EXPECT_EQ(fieldsOf("新").size(), 1u);
    db->rollback();
    EXPECT_EQ(fieldsOf("记录"), (std::vector<std::string>{"序号", "编号", "杆号", "值", "丙"}));
    EXPECT_EQ(errorOf([&] { db->tableDef("新"); }), err::MissingTable);
    // Names fold their ASCII letters only, as SQLite finds tables.
    db->createTable(TableDef{"Kx表", {text("a", 5)}, {}});
    EXPECT_EQ(db->tableDef("kX表").name, "Kx表");
    EXPECT_EQ(db->tableDef("KX表").name, "Kx表");
    // The traced statements go into a local vector, while the connection lives on until the
    // fixture is destroyed.
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
}

// A definition read inside a transaction that was rolled back is not served again when a later
// change brings the schema cookie back to the value it had inside, whichever connection makes it.
TEST_F(DbEngine, DefinitionsReadInARolledBackTransactionGoWithIt) {
    struct Case {
        const char* name;
        bool byAnotherConnection;
    };
    const Case cases[] = {{"thisConnection", false}, {"anotherConnection", true}};
    for (const Case& c : cases) {
        const std::string table = std::string("T_") + c.name;
        // SQLite raises the schema cookie when the schema changes. Creating the table takes it
        // from, say, 5 to 6, the rollback brings it back to 5, and the later creation makes it 6
        // again for a table with other fields. A definition remembered by the cookie alone would
        // then look current.
        db->beginTrans();
        db->createTable(TableDef{table, {text("a", 5)}, {}});
        // This read is needed, not just a check: without it no definition from inside the
        // transaction could be held, and the rest would prove nothing.
        ASSERT_EQ(db->tableDef(table).fields.size(), 1u) << c.name;
        db->rollback();
        const TableDef later{table, {text("x", 5), text("y", 7)}, {}};
        if (c.byAnotherConnection) {
            auto second = Database::open(path);
            second->createTable(later);
        } else {
            db->createTable(later);
        }
        const TableDef read = db->tableDef(table);
        ASSERT_EQ(read.fields.size(), 2u) << c.name;
        EXPECT_EQ(read.fields[0].name, "x") << c.name;
        EXPECT_EQ(read.fields[1].name, "y") << c.name;
        EXPECT_EQ(read.fields[1].size, 7) << c.name;
        auto rs = db->openRecordset(table);
        // Writing and reading through a recordset shows that it works with the new fields as well,
        // not just that tableDef answers correctly.
        EXPECT_EQ(errorOf([&] {
                      rs->addNew();
                      rs->setValue("x", Value("x1"));
                      rs->setValue("y", Value("y1"));
                      rs->update();
                  }),
                  0)
            << c.name;
        EXPECT_EQ(column(*rs, "y"), (std::vector<std::string>{"y1"})) << c.name;
    }
}

// What a name of no table of the document gets, and a row that another recordset deleted: each
// the error its siblings give.
TEST_F(DbEngine, NoTableAndAGoneRowGiveTheirErrors) {
    // These are table-valued functions of SQLite, which a SELECT accepts in the place of a table,
    // so a layer that just tried the statement would not notice that the document has no such
    // table.
    for (const char* name : {"json_each", "pragma_table_info"}) {
        EXPECT_EQ(errorOf([&] { db->tableDef(name); }), err::MissingTable) << name;
        EXPECT_EQ(errorOf([&] { db->openRecordset(name); }), err::MissingTable) << name;
        EXPECT_EQ(errorOf([&] { db->rowCount(name); }), err::MissingTable) << name;
    }
    db->createTable(recordTable("记录"));
    {
        auto rs = db->openRecordset("记录");
        addRecord(*rs, Value(1), Value("A1"), Value("N1"));
        addRecord(*rs, Value(2), Value("B2"), Value("N2"));
    }
    struct Case {
        const char* name;
        std::function<void(Recordset&)> act;
    };
    // Four ways to touch the current row. None may fall through to the neighbouring row when the
    // current one is gone.
    const Case cases[] = {
        {"deleteCurrent", [](Recordset& rs) { rs.deleteCurrent(); }},
        {"rowid", [](Recordset& rs) { (void)rs.rowid(); }},
        {"value", [](Recordset& rs) { (void)rs.value("编号"); }},
        {"update", [](Recordset& rs) {
             rs.edit();
             rs.setValue("杆号", Value("N9"));
             rs.update();
         }},
    };
    for (const Case& c : cases) {
        auto mine = db->openRecordset("记录", RecordsetType::Dynaset);
        auto other = db->openRecordset("记录", RecordsetType::Dynaset);
        mine->moveLast();  // its rows read: the first row is the one current
        mine->moveFirst();
        // The count is taken before the other recordset deletes, so it must end exactly one lower.
        // Two lower would mean that the act had deleted a second row.
        const long long before = db->rowCount("记录");
        other->moveFirst();
        other->deleteCurrent();
        EXPECT_EQ(errorOf([&] { c.act(*mine); }), err::RecordDeleted) << c.name;
        EXPECT_EQ(db->rowCount("记录"), before - 1) << c.name;
        // A row more for the next case.
        addRecord(*other, Value(9), Value(std::string("Z") + c.name), Value("N1"));
    }
    auto rs = db->openRecordset("记录");
    // Two rows at the start, four deleted and four added leave two.
    EXPECT_EQ(rs->recordCount(), 2);
}

// A recordset moved to its first row before its rows are read stands on that row: when another
// recordset deletes it meanwhile, the row after it is never taken for it (deleted, edited or read
// in its place). In stored order and in an index's order.
TEST_F(DbEngine, TheFirstRowIsTheOneFirstAtTheMoveNotWhenTheRowsAreRead) {
    db->createTable(recordTable("记录"));
    {
        auto rs = db->openRecordset("记录");
        addRecord(*rs, Value(1), Value("A1"), Value("N1"));
        addRecord(*rs, Value(2), Value("B2"), Value("N2"));
        addRecord(*rs, Value(3), Value("C3"), Value("N3"));
    }
    struct Case {
        const char* name;
        std::function<void(Recordset&)> act;
    };
    const Case cases[] = {
        {"deleteCurrent", [](Recordset& rs) { rs.deleteCurrent(); }},
        {"value", [](Recordset& rs) { (void)rs.value("编号"); }},
        {"update", [](Recordset& rs) {
             rs.edit();
             rs.setValue("杆号", Value("N9"));
             rs.update();
         }},
    };
    // Changed once per case, so the rows added get different texts for 编号, as its unique index
    // requires.
    int added = 10;
    for (const char* index : {"", "编号"})
        for (const Case& c : cases) {
            // Only a recordset of type Table accepts setIndex, a Dynaset refuses it. The empty
            // index name selects stored order and the Dynaset type.
            auto mine = db->openRecordset("记录", *index ? RecordsetType::Table : RecordsetType::Dynaset);
            auto other = db->openRecordset("记录", *index ? RecordsetType::Table : RecordsetType::Dynaset);
            if (*index) {
                mine->setIndex(index);
                other->setIndex(index);
            }
            // The recordset under test moves first and is then left alone, with no value read from
            // it, until the other one has deleted that row.
            mine->moveFirst();
            other->moveFirst();
            // Remembered before the deletion, since the value of a deleted row can no longer be
            // read.
            const std::string gone = other->value("编号").toText();
            other->deleteCurrent();
            // Taken after the other deletion, so here the count has to stay the same: the failing
            // act may not change any row.
            const long long before = db->rowCount("记录");
            EXPECT_EQ(errorOf([&] { c.act(*mine); }), err::RecordDeleted) << c.name << " " << index;
            EXPECT_EQ(db->rowCount("记录"), before) << c.name << " " << index;
            auto all = db->openRecordset("记录");
            for (all->moveFirst(); !all->eof(); all->moveNext()) {
                EXPECT_NE(all->value("编号").toText(), gone);
                // "N9" is what the update case tries to write. Finding it in a row would mean that
                // the edit had landed on a neighbour.
                EXPECT_NE(all->value("杆号").toText(), "N9") << c.name << " " << index;
            }
            // A first row again for the next case.
            addRecord(*other, Value(--added), Value(std::string("A") + std::to_string(added)), Value("N1"));
        }
}

// A row that another recordset (or the deletion of every row, or of its table) took away stays
// gone for a recordset that stands on it, when a new row takes its rowid (max(rowid) + 1 takes the rowid of
// the last row again): deleted, written, read or asked for its rowid, it gives 3167 and the new
// row is untouched; so too when the rows were not read yet, and in an index's order. A row that
// another recordset only edited is still the row.
TEST_F(DbEngine, AGoneRowIsNotTheNewRowThatTookItsRowid) {
    struct Act {
        const char* name;
        std::function<void(Recordset&)> act;
    };
    const Act acts[] = {
        {"deleteCurrent", [](Recordset& rs) { rs.deleteCurrent(); }},
        {"update", [](Recordset& rs) {
             rs.edit();
             rs.setValue("杆号", Value("N9"));
             rs.update();
         }},
        {"value", [](Recordset& rs) { (void)rs.value("编号"); }},
        {"rowid", [](Recordset& rs) { (void)rs.rowid(); }},
    };
    struct Change {
        const char* name;
        std::function<void(Database&, Recordset& other)> change;
        std::vector<std::string> after;  // "编号 杆号" of the table's rows after the change
        int error;                       // what the act on the row then gives
    };
    // The first three changes let a new row take the rowid the recordset stands on, and the old
    // row must count as deleted. The last leaves the row in place, and there the act has to
    // succeed.
    const Change changes[] = {
        {"deleted, a row added",
         [](Database&, Recordset& other) {
             other.moveLast();
             other.deleteCurrent();
             addRecord(other, Value(7), Value("新"), Value("N7"));
         },
         {"A1 N1", "新 N7"}, err::RecordDeleted},
        {"every row deleted, two added",
         [](Database& db, Recordset& other) {
             // With both rows gone, the two added next get the rowids 1 and 2, so the second takes
             // the rowid of the row that was last before.
             db.deleteAllRows("记录");
             addRecord(other, Value(7), Value("新7"), Value("N7"));
             addRecord(other, Value(8), Value("新8"), Value("N8"));
         },
         {"新7 N7", "新8 N8"}, err::RecordDeleted},
        {"the table deleted and made again, two rows added",
         [](Database& db, Recordset&) {
             // The new table has the same name, fields and rowids as the old one, so neither name
             // nor rowid tells the two apart.
             db.deleteTable("记录");
             db.createTable(recordTable("记录"));
             auto fresh = db.openRecordset("记录");
             addRecord(*fresh, Value(7), Value("新7"), Value("N7"));
             addRecord(*fresh, Value(8), Value("新8"), Value("N8"));
         },
         {"新7 N7", "新8 N8"}, err::RecordDeleted},
        {"edited",
         [](Database&, Recordset& other) {
             other.moveLast();
             other.edit();
             // The field changed is not among the two compared afterwards, so the expected rows
             // are the original ones.
             other.setValue("值", Value(2.5));
             other.update();
         },
         {"A1 N1", "B2 N2"}, 0},
    };
    // How the recordset came to stand on the last row: its rows read, by its rowid before they
    // are read, in an index's order.
    struct Standing {
        const char* name;
        std::function<void(Recordset&, std::int64_t rowid)> stand;
        const char* index;
    };
    // An ASSERT inside a lambda returns from the lambda only. A failed move is reported, but the
    // case itself runs on.
    const Standing standings[] = {
        {"rows read", [](Recordset& rs, std::int64_t) { rs.moveLast(); }, ""},
        {"by its rowid", [](Recordset& rs, std::int64_t rowid) { ASSERT_TRUE(rs.moveToRowid(rowid)); }, ""},
        {"in index order", [](Recordset& rs, std::int64_t) { rs.moveLast(); }, "编号"},
    };
    int n = 0;
    for (const Standing& s : standings)
        for (const Change& c : changes)
            for (const Act& a : acts) {
                SCOPED_TRACE(std::string(s.name) + ", " + c.name + ", " + a.name);
                db->beginTrans();  // each case undone whole at its end
                db->createTable(recordTable("记录"));
                std::int64_t last = 0;
                {
                    auto rs = db->openRecordset("记录");
                    addRecord(*rs, Value(1), Value("A1"), Value("N1"));
                    addRecord(*rs, Value(2), Value("B2"), Value("N2"));
                    rs->moveLast();
                    last = rs->rowid();
                }
                auto mine = db->openRecordset("记录", *s.index ? RecordsetType::Table : RecordsetType::Dynaset);
                if (*s.index) mine->setIndex(s.index);
                s.stand(*mine, last);
                // For a row reached by its rowid the value is not asked for here, so the change
                // happens before the test has read anything from it.
                if (std::string(s.name) != "by its rowid") {
                    EXPECT_EQ(mine->value("编号"), Value("B2"));
                }
                auto other = db->openRecordset("记录", RecordsetType::Dynaset);
                c.change(*db, *other);
                EXPECT_EQ(errorOf([&] { a.act(*mine); }), c.error);
                // The row still the row: the act took it.
                std::vector<std::string> expected = c.after;
                // Reached only for the "edited" change. A deletion then leaves just "A1 N1", an
                // update turns the last row into "B2 N9", and reading the value or the rowid
                // changes nothing.
                if (c.error == 0 && std::string(a.name) == "deleteCurrent") expected.pop_back();
                if (c.error == 0 && std::string(a.name) == "update") expected.back() = "B2 N9";
                std::vector<std::string> rows;
                auto all = db->openRecordset("记录");
                for (all->moveFirst(); !all->eof(); all->moveNext())
                    rows.push_back(all->value("编号").toText() + " " + all->value("杆号").toText());
                EXPECT_EQ(rows, expected);
                // The recordsets go before the rollback, which takes away the table they stand on,
                // since a recordset still open at a rollback is read again.
                mine.reset();
                other.reset();
                all.reset();
                db->rollback();
                ++n;
            }
    // Three standings, four changes and four acts make 48, which shows that no combination was
    // left out.
    EXPECT_EQ(n, 48);
}

// A recordset whose rows were read, asked for a rowid that a new row took after the row it held
// went (deleted through another recordset, or with every row of its table): it stands on the new
// row, as a seek finds it, never on the row that went.
TEST_F(DbEngine, MovingToARowidThatANewRowTookFindsTheNewRow) {
    // The first removal takes just the last row, the second takes both. In either case the rowid
    // noted earlier is free afterwards.
    const std::function<void(Database&, Recordset& other)> removals[] = {
        [](Database&, Recordset& other) {
            other.moveLast();
            other.deleteCurrent();
        },
        [](Database& db, Recordset&) { db.deleteAllRows("记录"); },
    };
    for (const auto& remove : removals) {
        db->beginTrans();
        db->createTable(recordTable("记录"));
        auto mine = db->openRecordset("记录", RecordsetType::Dynaset);
        addRecord(*mine, Value(1), Value("A1"), Value("N1"));
        addRecord(*mine, Value(2), Value("B2"), Value("N2"));
        mine->moveLast();
        const std::int64_t last = mine->rowid();
        // Leaves the last row but keeps it among the rows already read, so the later move could
        // wrongly find it there.
        mine->moveFirst();
        auto other = db->openRecordset("记录", RecordsetType::Dynaset);
        remove(*db, *other);
        // While no row has the rowid, there is none to move to.
        EXPECT_FALSE(mine->moveToRowid(last));
        auto fresh = db->openRecordset("记录");
        // Fills the table up to two rows: one is added after the single deletion, two after the
        // deletion of all. The last row then has the same rowid as the removed one in both cases.
        while (fresh->recordCount() < 2) {
            addRecord(*fresh, Value(7), Value("新" + std::to_string(fresh->recordCount())), Value("N7"));
            fresh->requery();
        }
        fresh->moveLast();
        // The test depends on the new row having taken the old rowid, so it stops here if that did
        // not happen.
        ASSERT_EQ(fresh->rowid(), last);
        const std::string taker = fresh->value("编号").toText();
        ASSERT_TRUE(mine->moveToRowid(last));
        std::string got;
        EXPECT_EQ(errorOf([&] { got = mine->value("编号").toText(); }), 0);
        EXPECT_EQ(got, taker);
        mine.reset();
        other.reset();
        fresh.reset();
        db->rollback();
    }
}

// A recordset on a row made current by its rowid, its rows not read, when rows go elsewhere: its
// EOF and BOF say what its count says. Every row gone (through another recordset, the deletion of
// every row, another connection): EOF and BOF, a count of 0. Its own row gone, one left after
// it: neither, a count of 1, the row gone (3167), the next move reaches the one left.
TEST_F(DbEngine, EofAndBofOfARowMadeCurrentByItsRowidAgreeWithTheCount) {
    struct Case {
        const char* name;
        bool every;  // every row, or only the current one
        std::function<void(Database&, const std::string& table, std::int64_t rowid)> remove;
    };
    const Case cases[] = {
        {"another recordset, every row", true,
         [](Database& db, const std::string& table, std::int64_t) {
             auto other = db.openRecordset(table);
             // Steps with moveFirst, not moveNext: after a deletion the first of the remaining
             // rows becomes current, until none is left and EOF ends the loop.
             for (other->moveFirst(); !other->eof(); other->moveFirst()) other->deleteCurrent();
         }},
        {"every row deleted", true, [](Database& db, const std::string& table, std::int64_t) { db.deleteAllRows(table); }},
        {"another connection, every row", true,
         [this](Database&, const std::string& table, std::int64_t) {
             auto connection = Database::open(path);
             connection->deleteAllRows(table);
         }},
        {"another recordset, its row", false,
         [](Database& db, const std::string& table, std::int64_t rowid) {
             auto other = db.openRecordset(table);
             ASSERT_TRUE(other->moveToRowid(rowid));
             other->deleteCurrent();
         }},
        {"another connection, its row", false,
         [this](Database&, const std::string& table, std::int64_t rowid) {
             auto connection = Database::open(path);
             auto other = connection->openRecordset(table);
             ASSERT_TRUE(other->moveToRowid(rowid));
             other->deleteCurrent();
         }},
    };
    // A table of two rows for each case.
    db->beginTrans();
    // Five cases run in two ways each, so ten tables, T1 to T10. A case empties or thins its
    // table, so none is used twice.
    for (std::size_t n = 1; n <= 2 * std::size(cases); ++n) {
        const std::string table = "T" + std::to_string(n);
        db->createTable(TableDef{table, {text("a", 5)}, {}});
        auto rs = db->openRecordset(table);
        for (const char* a : {"r1", "r2"}) {
            rs->addNew();
            rs->setValue("a", Value(a));
            rs->update();
        }
    }
    db->commitTrans();
    int n = 0;
    for (const Case& c : cases)
        for (const bool byFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byFirst ? ", moveFirst" : ", moveToRowid"));
            const std::string table = "T" + std::to_string(++n);
            std::int64_t first = 0;
            {
                auto rs = db->openRecordset(table);
                rs->moveFirst();
                first = rs->rowid();
            }
            auto mine = db->openRecordset(table, RecordsetType::Dynaset);
            if (byFirst)
                mine->moveFirst();
            else
                ASSERT_TRUE(mine->moveToRowid(first));
            c.remove(*db, table, first);
            EXPECT_EQ(mine->eof(), c.every);
            EXPECT_EQ(mine->bof(), c.every);
            EXPECT_EQ(mine->recordCount(), c.every ? 0 : 1);
            // Asked again because recordCount reads the rows, and the answer may not change
            // through that.
            EXPECT_EQ(mine->eof(), c.every);
            // The error is that of a deleted record even when the table is empty and EOF is true,
            // because the recordset stood on a row that has gone.
            EXPECT_EQ(errorOf([&] { mine->value("a"); }), err::RecordDeleted);
            if (!c.every) {
                mine->moveNext();
                EXPECT_EQ(mine->value("a"), Value("r2"));
            }
        }
}

// ---- index order and seek ----------------------------------------------------------------------

class DbSeek : public DbEngine {
protected:
    // The stored order is C3, A1, B2, B9. 序号 has the value 2 twice and 杆号 has "N2" twice, so both
    // orders contain a tie, and no index order equals the stored one.
    void SetUp() override {
        DbEngine::SetUp();
        db->createTable(recordTable("记录"));
        db->createTable(recordTable("另一"));
        rs = db->openRecordset("记录");
        addRecord(*rs, Value(3), Value("C3"), Value("N2"), Value(3.5));
        addRecord(*rs, Value(1), Value("A1"), Value("N1"));
        addRecord(*rs, Value(2), Value("B2"), Value("N2"));
        addRecord(*rs, Value(2), Value("B9"), Value("N0"));
    }
    // Declared in the derived class, so it is destroyed before the database of the base class.
    std::unique_ptr<Recordset> rs;
};

TEST_F(DbSeek, IndexOrderAndStoredOrder) {
    EXPECT_EQ(column(*rs, "编号"), (std::vector<std::string>{"C3", "A1", "B2", "B9"}));
    rs->setIndex("序号");
    EXPECT_EQ(rs->index(), "序号");
    // B2 and B9 both have 序号 2 and follow each other as they were stored.
    EXPECT_EQ(column(*rs, "编号"), (std::vector<std::string>{"A1", "B2", "B9", "C3"}));
    rs->setIndex("杆号");
    // The keys run N0, N1, N2, N2. The two rows with N2 keep their stored order, so C3 comes
    // before B2.
    EXPECT_EQ(column(*rs, "编号"), (std::vector<std::string>{"B9", "A1", "C3", "B2"}));
    // An empty name gives up the index and returns to stored order.
    rs->setIndex("");
    EXPECT_EQ(column(*rs, "编号"), (std::vector<std::string>{"C3", "A1", "B2", "B9"}));
    EXPECT_EQ(errorOf([&] { rs->setIndex("无"); }), err::ItemNotFound);
    auto dyn = db->openRecordset("记录", RecordsetType::Dynaset);
    EXPECT_EQ(errorOf([&] { dyn->setIndex("序号"); }), err::NotSupported);
}

TEST_F(DbSeek, SeekEqual) {
    struct Case {
        const char* index;
        Value key;
        bool found;
        const char* id;  // 编号 of the row found
    };
    // Covers keys of another type than the column, ties, differences in letter case, a Null key
    // and absent keys. For a tie the row expected is the first in index order: 2 finds B2, and
    // "N2" finds C3.
    const Case cases[] = {
        {"序号", Value(3), true, "C3"},
        {"序号", Value("3"), true, "C3"},     // text meets the whole-number column
        {"序号", Value(2), true, "B2"},       // the first of two in index order
        {"序号", Value(2.0), true, "B2"},
        {"序号", Value(9), false, nullptr},
        {"序号", Value(), false, nullptr},
        {"编号", Value("A1"), true, "A1"},
        {"编号", Value("a1"), true, "A1"},     // text keys compare without letter case
        {"编号", Value("a 1"), false, nullptr},
        {"编号", Value("B9"), true, "B9"},
        {"杆号", Value("N2"), true, "C3"},
        {"杆号", Value("N3"), false, nullptr},
    };
    for (const Case& c : cases) {
        rs->setIndex(c.index);
        rs->seek("=", {c.key});
        EXPECT_EQ(rs->noMatch(), !c.found) << c.index << " " << c.key.toText();
        if (c.found) {
            EXPECT_EQ(rs->value("编号"), Value(c.id)) << c.index << " " << c.key.toText();
        } else {
            // A seek without a match leaves no current row, so a caller has to look at noMatch
            // before reading.
            EXPECT_TRUE(rs->eof());
            EXPECT_EQ(errorOf([&] { rs->value(0); }), err::NoCurrentRecord);
        }
    }
    // Moves go on in index order from the row found.
    rs->setIndex("序号");
    rs->seek("=", {Value(2)});
    rs->moveNext();
    EXPECT_EQ(rs->value("编号"), Value("B9"));

    // Text keys on a text column of digits.
    auto other = db->openRecordset("另一");
    addRecord(*other, Value(1), Value("10"), Value("5"));
    other->setIndex("编号");
    // The key is a number but the column holds text, and it has to match the stored "10".
    other->seek("=", {Value(10)});
    EXPECT_FALSE(other->noMatch());
    rs->setIndex("");
    // Without an index a seek has nothing to search in and is refused.
    EXPECT_EQ(errorOf([&] { rs->seek("=", {Value(1)}); }), err::NoCurrentIndex);
}

TEST_F(DbSeek, SeekFindsRowsWrittenByAnotherConnection) {
    auto other = Database::open(path);
    auto rs2 = other->openRecordset("记录");
    addRecord(*rs2, Value(7), Value("G7"), Value("N7"));
    rs->setIndex("编号");
    // rs was opened before the other connection wrote, so the seek has to look into the table
    // itself, not at rows read earlier.
    rs->seek("=", {Value("G7")});
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->value("序号"), Value(7));
}

TEST_F(DbSeek, DuplicateInUniqueIndex) {
    // Only the unique field is set. The other fields stay Null, so the duplicate key is the one
    // thing wrong with the row.
    rs->addNew();
    rs->setValue("编号", Value("A1"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), err::DuplicateKey);
    rs->cancelUpdate();
    rs->moveFirst();
    rs->edit();
    // The current row is C3, the first stored one. Giving it the text of another row breaks the
    // index on an edit just as on an addition.
    rs->setValue("编号", Value("B2"));
    EXPECT_EQ(errorOf([&] { rs->update(); }), err::DuplicateKey);
    rs->cancelUpdate();
    // Neither attempt may leave a trace: there are still four rows, and the current one shows its
    // stored value after the cancel.
    EXPECT_EQ(db->rowCount("记录"), 4);
    EXPECT_EQ(rs->value("编号"), Value("C3"));
}

TEST_F(DbSeek, EditMovesTheRowInIndexOrder) {
    rs->setIndex("序号");
    rs->seek("=", {Value(1)});
    rs->edit();
    rs->setValue("序号", Value(10));
    rs->update();
    EXPECT_EQ(rs->value("编号"), Value("A1"));  // still current, now last
    // After the edit the values run 2, 2, 3, 10, so the row moves from position 0 to 3 and stays
    // current on the way.
    EXPECT_EQ(rs->absolutePosition(), 3);
    // The new row sorts before all others and shifts their positions by one, but the current row
    // must remain the same row.
    addRecord(*rs, Value(0), Value("Z0"), Value("N9"));
    EXPECT_EQ(rs->value("编号"), Value("A1"));
    rs->moveFirst();
    EXPECT_EQ(rs->value("编号"), Value("Z0"));
}

// ---- moves -----------------------------------------------------------------------------------

TEST_F(DbEngine, MovesOnEmptyAndOneRowTables) {
    db->createTable(TableDef{"T", {text("a", 5)}, {}});
    auto rs = db->openRecordset("T");
    EXPECT_TRUE(rs->eof());
    EXPECT_TRUE(rs->bof());
    EXPECT_EQ(rs->recordCount(), 0);
    // moveFirst and moveLast are allowed on an empty recordset and change nothing, while moveNext
    // and movePrevious need a row to start from and raise an error.
    rs->moveFirst();
    EXPECT_TRUE(rs->eof() && rs->bof());
    rs->moveLast();
    EXPECT_TRUE(rs->eof() && rs->bof());
    EXPECT_EQ(rs->absolutePosition(), -1);
    EXPECT_EQ(errorOf([&] { rs->moveNext(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->movePrevious(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->value("a"); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->edit(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->deleteCurrent(); }), err::NoCurrentRecord);
    EXPECT_EQ(errorOf([&] { rs->rowid(); }), err::NoCurrentRecord);

    rs->addNew();
    rs->setValue("a", Value("x"));
    rs->update();
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_TRUE(rs->eof());  // the current position stays where it was
    rs->moveFirst();
    EXPECT_FALSE(rs->eof());
    EXPECT_FALSE(rs->bof());
    EXPECT_EQ(rs->absolutePosition(), 0);
    // Running past the only row sets EOF but not BOF. Both are true together when there are no
    // rows, so they can be used to test for an empty table.
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->bof());
    // A step back from EOF reaches the last row, and a step forward from BOF reaches the first.
    rs->movePrevious();
    EXPECT_EQ(rs->value("a"), Value("x"));
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    EXPECT_FALSE(rs->eof());
    rs->moveNext();
    EXPECT_EQ(rs->value("a"), Value("x"));
    rs->moveLast();
    EXPECT_EQ(rs->absolutePosition(), 0);

    auto again = db->openRecordset("T", RecordsetType::Dynaset);
    EXPECT_FALSE(again->eof());  // opened on its first row
    EXPECT_EQ(again->value(0), Value("x"));
}

TEST_F(DbEngine, AddEditCancelDelete) {
    db->createTable(TableDef{"T", {text("a", 5), typed("n", FieldType::Long)}, {}});
    auto rs = db->openRecordset("T");
    for (int i = 1; i <= 3; ++i) {
        rs->addNew();
        rs->setValue("A", Value("r" + std::to_string(i)));  // field names fold
        rs->setValue(1, Value(i));
        EXPECT_EQ(rs->value("n"), Value(i));  // the buffer reads back
        rs->update();
    }
    EXPECT_EQ(errorOf([&] { rs->value("无"); }), err::ItemNotFound);
    EXPECT_EQ(errorOf([&] { rs->field("无"); }), err::ItemNotFound);
    EXPECT_EQ(rs->fieldIndex("N"), 1);
    EXPECT_EQ(rs->field("N").name(), "n");
    // The update in the loop closed the edit buffer, so a second update, a cancel or a new value
    // has nothing to work on.
    EXPECT_EQ(errorOf([&] { rs->update(); }), err::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->cancelUpdate(); }), err::UpdateWithoutEdit);
    EXPECT_EQ(errorOf([&] { rs->setValue(0, Value("x")); }), err::UpdateWithoutEdit);

    rs->moveFirst();
    rs->addNew();  // addNew keeps the current row
    rs->setValue("a", Value("r4"));
    rs->update();
    EXPECT_EQ(rs->value("a"), Value("r1"));
    rs->moveLast();
    EXPECT_EQ(rs->value("a"), Value("r4"));
    EXPECT_EQ(rs->value("n"), Value());  // not set: Null
    EXPECT_EQ(rs->recordCount(), 4);

    rs->moveFirst();
    rs->edit();
    rs->setValue("a", Value("e1"));
    EXPECT_EQ(rs->value("a"), Value("e1"));
    EXPECT_EQ(rs->value("n"), Value(1));  // not set: the stored value
    rs->cancelUpdate();
    EXPECT_EQ(rs->value("a"), Value("r1"));
    rs->edit();
    // The text is converted to the type of the field: "11" is stored as the number 11.
    rs->setValue("n", Value("11"));
    rs->update();
    EXPECT_EQ(rs->value("n"), Value(11));
    EXPECT_EQ(rs->value("a"), Value("r1"));

    // A move drops a pending edit.
    rs->edit();
    rs->setValue("a", Value("lost"));
    rs->moveNext();
    EXPECT_FALSE(rs->editing());
    rs->movePrevious();
    EXPECT_EQ(rs->value("a"), Value("r1"));

    // Delete the second row: no current row until a move, then the third.
    rs->moveNext();
    rs->deleteCurrent();
    EXPECT_EQ(errorOf([&] { rs->value("a"); }), err::RecordDeleted);
    // With the current row deleted there is no position to report, though the recordset remembers
    // where to go on from.
    EXPECT_EQ(rs->absolutePosition(), -1);
    rs->moveNext();
    EXPECT_EQ(rs->value("a"), Value("r3"));
    EXPECT_EQ(rs->recordCount(), 3);
    EXPECT_EQ(db->rowCount("T"), 3);
    rs->moveLast();
    rs->deleteCurrent();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(column(*rs, "a"), (std::vector<std::string>{"r1", "r3"}));

    // A row deleted through another connection.
    auto other = Database::open(path);
    auto rs2 = other->openRecordset("T");
    // A newly opened recordset stands on its first row, so this deletes r1 without a move.
    rs2->deleteCurrent();
    // The first recordset read its rows earlier and still counts r1 among them. Moving there
    // works, reading gives the error of a deleted record, and only requery drops it from the rows.
    rs->moveFirst();
    EXPECT_EQ(errorOf([&] { rs->value("a"); }), err::RecordDeleted);
    rs->requery();
    EXPECT_EQ(column(*rs, "a"), (std::vector<std::string>{"r3"}));
}

TEST_F(DbEngine, AbsolutePosition) {
    db->createTable(TableDef{"T", {typed("n", FieldType::Long)}, {}});
    auto rs = db->openRecordset("T");
    for (int i = 0; i < 5; ++i) {
        rs->addNew();
        rs->setValue(0, Value(i * 10));
        rs->update();
    }
    // The five rows hold 0, 10, 20, 30 and 40 at the positions 0 to 4, so 3 gives 30. A position
    // equal to the number of rows is already out of range.
    rs->setAbsolutePosition(3);
    EXPECT_EQ(rs->value(0), Value(30));
    EXPECT_EQ(rs->absolutePosition(), 3);
    EXPECT_EQ(errorOf([&] { rs->setAbsolutePosition(5); }), err::Operation);
    EXPECT_EQ(errorOf([&] { rs->setAbsolutePosition(-1); }), err::Operation);
}

// ---- transactions ------------------------------------------------------------------------------

TEST_F(DbEngine, TransactionsCommitAndRollBack) {
    db->createTable(recordTable("记录"));
    auto rs = db->openRecordset("记录");
    addRecord(*rs, Value(1), Value("A1"), Value("N1"));

    db->beginTrans();
    EXPECT_TRUE(db->inTransaction());
    // Transactions do not nest. The refused call leaves the open one alone, and the commit below
    // still works.
    EXPECT_EQ(errorOf([&] { db->beginTrans(); }), err::Operation);
    addRecord(*rs, Value(2), Value("B2"), Value("N2"));
    db->commitTrans();
    EXPECT_FALSE(db->inTransaction());

    db->beginTrans();
    addRecord(*rs, Value(3), Value("C3"), Value("N3"));
    rs->moveFirst();
    rs->deleteCurrent();
    db->createTable(TableDef{"附属J2档距3", {text("a", 5)}, {}});
    // Two rows, one added and one deleted, make two again. The count is the same before and after
    // the rollback, so it takes the comparison of the values below to show that the rollback was
    // seen.
    EXPECT_EQ(rs->recordCount(), 2);
    db->rollback();
    EXPECT_EQ(rs->recordCount(), 2);  // the open recordset was read again
    EXPECT_EQ(column(*rs, "编号"), (std::vector<std::string>{"A1", "B2"}));
    EXPECT_FALSE(db->hasTable("附属J2档距3"));

    EXPECT_EQ(errorOf([&] { db->commitTrans(); }), err::NotInTransaction);
    EXPECT_EQ(errorOf([&] { db->rollback(); }), err::NotInTransaction);

    // A failed write inside the transaction, then rollback.
    db->beginTrans();
    addRecord(*rs, Value(4), Value("D4"), Value("N4"));
    EXPECT_EQ(errorOf([&] { addRecord(*rs, Value(5), Value("A1"), Value("N5")); }), err::DuplicateKey);
    // The refused row is still in the edit buffer, since a failed update does not drop it.
    rs->cancelUpdate();
    db->rollback();

    // Reopening shows what the file holds: neither the row that was written well in the failed
    // transaction nor the refused one.
    db->close();
    db = Database::open(path);
    auto again = db->openRecordset("记录");
    EXPECT_EQ(column(*again, "编号"), (std::vector<std::string>{"A1", "B2"}));
}

TEST_F(DbEngine, CommitBlockedByAReaderStaysPending) {
    db->createTable(TableDef{"T", {text("a", 5)}, {}});
    db->beginTrans();
    auto rs = db->openRecordset("T");
    rs->addNew();
    rs->setValue(0, Value("x"));
    rs->update();
    // Another connection in the middle of a read holds a shared lock.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "SELECT name FROM sqlite_master", -1, &s, nullptr), SQLITE_OK);
    // One step without finishing the statement keeps its read open, and with it the lock, until
    // the finalize below.
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(errorOf([&] { db->commitTrans(); }), err::DiskOrNetwork);
    // The failed commit does not end the transaction, so the caller decides whether to try again
    // or to roll back.
    EXPECT_TRUE(db->inTransaction());
    sqlite3_finalize(s);
    sqlite3_close(raw);
    db->rollback();
    EXPECT_EQ(db->rowCount("T"), 0);
}

// ---- deny-write and locks held by others ---------------------------------------------------

TEST_F(DbEngine, DenyWriteBetweenTwoDatabases) {
    db->createTable(recordTable("内抱杆表"));
    db->createTable(recordTable("其他"));
    // The write protection has to hold between two Database objects on one file, not just within
    // the one that asked for it.
    auto other = Database::open(path);  // the same program, a second connection
    auto reader = other->openRecordset("内抱杆表");

    {
        auto holder = db->openRecordset("内抱杆表", RecordsetType::Table, DenyWrite);
        addRecord(*holder, Value(1), Value("A1"), Value("N1"));  // the holder's own database writes
        // A recordset without DenyWrite may still write when it belongs to the same Database as
        // the holder.
        auto own = db->openRecordset("内抱杆表");
        addRecord(*own, Value(2), Value("B2"), Value("N2"));

        EXPECT_EQ(errorOf([&] { other->openRecordset("内抱杆表", RecordsetType::Table, DenyWrite); }),
                  err::TableLocked);
        EXPECT_EQ(errorOf([&] { addRecord(*reader, Value(3), Value("C3"), Value("N3")); }), err::TableLocked);
        // The refused row is still pending in the buffer and is dropped before the recordset is
        // used for reading.
        reader->cancelUpdate();
        reader->requery();
        EXPECT_EQ(reader->recordCount(), 2);  // reading goes on
        EXPECT_EQ(errorOf([&] { reader->deleteCurrent(); }), err::TableLocked);
        EXPECT_EQ(errorOf([&] { other->deleteTable("内抱杆表"); }), err::TableLocked);
        EXPECT_EQ(errorOf([&] { other->deleteTable("内抱杆表"); }), err::TableLocked);
        auto elsewhere = other->openRecordset("其他");
        addRecord(*elsewhere, Value(1), Value("A1"), Value("N1"));  // other tables are free
    }
    // Destroying the holder releases the table.
    addRecord(*reader, Value(3), Value("C3"), Value("N3"));
    EXPECT_EQ(db->rowCount("内抱杆表"), 3);

    // Taken again to check the second way of releasing the table, with the recordset object still
    // alive when its database closes.
    auto held = db->openRecordset("内抱杆表", RecordsetType::Table, DenyWrite);
    db->close();  // closing the database closes its recordsets and releases the table
    EXPECT_EQ(errorOf([&] { held->moveFirst(); }), err::ObjectInvalid);
    // The second connection is untouched by the close and can write again: of the three rows, two
    // remain after its deletion.
    reader->requery();
    reader->deleteCurrent();
    EXPECT_EQ(other->rowCount("内抱杆表"), 2);
}

// The failure names the table.
TEST_F(DbEngine, SqliteLockOfAnotherProgramIsTableLocked) {
    db->createTable(TableDef{"T", {text("a", 5)}, {}});
    // A plain SQLite connection stands for the other program. It knows nothing of DenyWrite and
    // locks the file by SQLite's own means.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Joins number and text into one string, so a single comparison checks both, including the
    // table name in the message.
    auto description = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            return std::to_string(e.number) + " " + e.description;
        }
        return std::string("none");
    };
    const std::string locked = "3262 无法锁定表 'T'; 当前它正被另一个人或进程使用。";
    // An exclusive transaction keeps other connections from reading in the journal mode this test
    // relies on, so even opening the recordset fails.
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(description([&] { db->openRecordset("T"); }), locked);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    // An immediate transaction takes the place of the writer but lets others read, so here the
    // recordset opens and the failure comes with the update.
    ASSERT_EQ(sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto rs = db->openRecordset("T");
    rs->addNew();
    rs->setValue(0, Value("x"));
    EXPECT_EQ(description([&] { rs->update(); }), locked);
    sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    // The buffer outlived the refused update, so the same row goes in as soon as the lock is gone,
    // without a new addNew.
    rs->update();
    EXPECT_EQ(db->rowCount("T"), 1);
}

}  // namespace
}  // namespace kesta::db
