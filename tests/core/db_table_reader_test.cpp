// Reading a whole table with one statement: the row order of each index, the fields chosen,
// the values as a recordset reads them, and the failures.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/table_reader.h"
#include "test_support.h"

namespace kesta::db {
namespace {

using kesta::test::errorOf;
using kesta::test::TempDir;

// Tests name fields by their position here: 0 序号, 1 编号, 2 值, 3 图. That makes 4 the first position
// outside the table, the one the failure cases use.
TableDef table() {
    return TableDef{"记录",
                    {{"序号", FieldType::Long, 4, true}, {"编号", FieldType::Text, 20, false},
                     {"值", FieldType::Double, 8, true}, {"图", FieldType::LongBinary, 0, true}},
                    {{"序号", {"序号"}, false}, {"编号", {"编号"}, true}}};
}

// Each test gets its own fixture object and so a newly built database, which is why a test can
// update, empty or drop the table without touching the others.
class TableReaderTest : public ::testing::Test {
protected:
    // Goes through the recordset, so the rows a reader gives are compared with what the recordset
    // wrote. 图 is not set in any row and stays Null. The order of the rows matters: the tests rely
    // on rowids 1 to 5 following it.
    void SetUp() override {
        db = Database::create(dir.file("doc.qzd"));
        db->createTable(table());
        auto rs = db->openRecordset("记录");
        // Stored order: c, a, B, d, e.
        const std::vector<std::tuple<Value, std::string, Value>> rows = {
            {Value(3), "c", Value(1.5)}, {Value(1), "a", Value()}, {Value(3), "B", Value(2.0)},
            {Value(), "d", Value(-0.25)}, {Value(2), "e", Value(7.0)}};
        for (const auto& [no, id, v] : rows) {
            rs->addNew();
            rs->setValue("序号", no);
            rs->setValue("编号", Value(id));
            rs->setValue("值", v);
            rs->update();
        }
    }

    // Reads everything through one reader and joins the chosen fields with "|". A Null becomes
    // empty text, so fields {2, 0} of row "d", which has no 序号, give "-0.25|". Null and empty text
    // look alike here; tests that care about the difference ask for the kind.
    std::vector<std::string> read(const std::string& index, const std::vector<int>& fields) {
        std::vector<std::string> out;
        TableReader r(*db, db->tableDef("记录"), fields, index);
        while (r.next()) {
            std::string row;
            for (int k = 0; k < r.fieldCount(); ++k) row += (k ? "|" : "") + r.value(k).toText();
            out.push_back(row);
        }
        return out;
    }

    // Declared before db because members are destroyed in reverse order: the database goes first,
    // then the directory its file lies in.
    TempDir dir;
    std::unique_ptr<Database> db;
};

TEST_F(TableReaderTest, RowsComeInTheOrderOfTheIndexWithStoredOrderForEqualKeys) {
    struct Case {
        std::string index;
        std::vector<std::string> ids;
    };
    // In the order of 编号 "B" comes before "a", since upper case letters have the smaller byte
    // values; an order that ignored case would give a, B, c.
    const Case cases[] = {
        {"", {"c", "a", "B", "d", "e"}},
        {"序号", {"d", "a", "e", "c", "B"}},  // Null first; the two 3s as stored
        {"编号", {"B", "a", "c", "d", "e"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // Only 编号 is read, so for the index on 序号 the rows must come in key order although the key
        // is not among the chosen fields.
        EXPECT_EQ(read(c.index, {1}), c.ids);
    }
}

TEST_F(TableReaderTest, ChosenFieldsAsTheRecordsetReadsThem) {
    // The fields come in the order asked for, not the table's: 值 first, then 序号. Row "a" has no 值
    // and gives "|1".
    EXPECT_EQ(read("序号", {2, 0}), (std::vector<std::string>{"-0.25|", "|1", "7|2", "1.5|3", "2|3"}));
    // A whole number stored in the floating field (a column of another affinity) is a double.
    ASSERT_EQ(sqlite3_exec(db->handle(), "UPDATE \"记录\" SET \"值\" = CAST(4 AS INTEGER) WHERE \"编号\" = 'a'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // The order of 编号 puts the updated row "a" second, hence two steps before the checks. value()
    // takes the position in the chosen list, so value(0) is 值 and value(1) is 图.
    TableReader r(*db, db->tableDef("记录"), {2, 3}, "编号");
    ASSERT_TRUE(r.next());  // "B"
    ASSERT_TRUE(r.next());  // "a"
    EXPECT_EQ(r.value(0).kind(), Value::Kind::Double);
    EXPECT_TRUE(r.value(1).isNull());
}

TEST_F(TableReaderTest, AFieldAsTextIsTheTextOfItsValue) {
    // Bytes in one row's picture, a whole number in the floating field of another; the text a
    // reader gives for each field of each row (out reused, so that it must be replaced whole).
    ASSERT_EQ(sqlite3_exec(db->handle(),
                           "UPDATE \"记录\" SET \"值\" = CAST(4 AS INTEGER) WHERE \"编号\" = 'a';"
                           "UPDATE \"记录\" SET \"图\" = X'0102' WHERE \"编号\" = 'c'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // No index is named, so the rows are expected in stored order, and the fields in the shuffled
    // order 编号, 序号, 值, 图.
    TableReader r(*db, db->tableDef("记录"), {1, 0, 2, 3});
    std::vector<std::string> rows;
    std::string text;
    while (r.next()) {
        std::string row;
        for (int k = 0; k < r.fieldCount(); ++k) {
            // Text left from before would show up at a Null: row "d" has no 序号 and must give
            // "d||-0.25|", not "d|stale|-0.25|".
            text = "stale";
            r.text(k, text);
            row += (k ? "|" : "") + text;
        }
        rows.push_back(row);
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"c|3|1.5|", "a|1|4|", "B|3|2|", "d||-0.25|", "e|2|7|"}));
}

TEST_F(TableReaderTest, LargestValueOfAFieldAsTheRecordsetReadsIt) {
    const TableDef def = db->tableDef("记录");
    struct Case {
        const char* what;
        const char* sql;  // run first
        int field;
        Value::Kind kind;
        std::string text;
    };
    // The order of the cases matters, because their statements add up on one database. The
    // floating field has 7 as its largest value until the next update stores 9, and the deletion
    // comes last since nothing is left after it.
    const Case cases[] = {
        {"whole numbers, a Null among them", "", 0, Value::Kind::Integer, "3"},
        {"floating field", "", 2, Value::Kind::Double, "7"},
        {"text", "", 1, Value::Kind::Text, "e"},
        {"whole number stored in the floating field",
         "UPDATE \"记录\" SET \"值\" = CAST(9 AS INTEGER) WHERE \"编号\" = 'a'", 2, Value::Kind::Double, "9"},
        {"only Nulls", "UPDATE \"记录\" SET \"序号\" = NULL", 0, Value::Kind::Null, ""},
        {"no rows", "DELETE FROM \"记录\"", 2, Value::Kind::Null, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.sql) ASSERT_EQ(sqlite3_exec(db->handle(), c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        const Value v = TableReader::largest(*db, def, c.field);
        EXPECT_EQ(v.kind(), c.kind);
        if (c.kind != Value::Kind::Null) EXPECT_EQ(v.toText(), c.text);
    }
    // The table is empty by now, so the error has to come from the field's position and not from a
    // row.
    EXPECT_EQ(errorOf([&] { TableReader::largest(*db, def, 4); }), err::ItemNotFound);
}

TEST_F(TableReaderTest, ARangeOfTheOrderWithEachRowsRowid) {
    // "序号" order: d, a, e, c, B; stored (rowid) order: c 1, a 2, B 3, d 4, e 5.
    struct Case {
        RowRange range;
        std::vector<std::string> rows;  // 编号@rowid
    };
    // A limit of -1 means no limit. {1, 3} skips "d" and gives a, e, c; {3, 10} gives just the two
    // rows left; an offset of 5 is already past the end and gives none, without an error.
    const Case cases[] = {
        {{0, -1}, {"d@4", "a@2", "e@5", "c@1", "B@3"}},
        {{1, 3}, {"a@2", "e@5", "c@1"}},
        {{3, 10}, {"c@1", "B@3"}},
        {{4, -1}, {"B@3"}},
        {{5, 2}, {}},
        {{0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.offset << "+" << c.range.limit);
        TableReader r(*db, db->tableDef("记录"), {1}, "序号", c.range);
        std::vector<std::string> rows;
        while (r.next()) rows.push_back(r.value(0).toText() + "@" + std::to_string(r.rowid()));
        EXPECT_EQ(rows, c.rows);
        // The loop ended with next() returning false, which leaves no row to ask for. The last two
        // ranges check the same for a reader that had no row at all.
        EXPECT_EQ(errorOf([&] { r.rowid(); }), err::NoCurrentRecord);
    }
}

TEST_F(TableReaderTest, SummaryCountsTheRowsAndTakesTheLargestValue) {
    const TableDef def = db->tableDef("记录");
    struct Case {
        const char* what;
        const char* sql;  // run first
        int field;
        std::int64_t rows;
        Value::Kind kind;
        std::string largest;
    };
    // Nulls count as rows but not as values: with every 序号 Null there are still 5 rows, and the
    // largest value is Null. As the statements add up, the deletion has to stay last.
    const Case cases[] = {
        {"whole numbers, a Null among them", "", 0, 5, Value::Kind::Integer, "3"},
        {"floating field", "", 2, 5, Value::Kind::Double, "7"},
        {"only Nulls", "UPDATE \"记录\" SET \"序号\" = NULL", 0, 5, Value::Kind::Null, ""},
        {"no rows", "DELETE FROM \"记录\"", 0, 0, Value::Kind::Null, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.sql) ASSERT_EQ(sqlite3_exec(db->handle(), c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        const TableReader::Summary s = TableReader::summary(*db, def, c.field);
        EXPECT_EQ(s.rows, c.rows);
        EXPECT_EQ(s.largest.kind(), c.kind);
        if (c.kind != Value::Kind::Null) EXPECT_EQ(s.largest.toText(), c.largest);
    }
    EXPECT_EQ(errorOf([&] { TableReader::summary(*db, def, 4); }), err::ItemNotFound);
}

TEST_F(TableReaderTest, RowsLookedUpByRowidInAnyOrderAsTheRecordsetReadsThem) {
    // Stored (rowid) order: c 1, a 2, B 3, d 4, e 5.
    ASSERT_EQ(sqlite3_exec(db->handle(), "UPDATE \"记录\" SET \"值\" = CAST(4 AS INTEGER) WHERE \"编号\" = 'a'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    // One lookup serves all the reads below. Its positions are those of this list, so value(1) is
    // 值, field 2 of the table.
    RowLookup lookup(*db, db->tableDef("记录"), {1, 2, 0});
    struct Case {
        std::int64_t rowid;
        bool found;
        std::string row;  // 编号|值|序号
    };
    // The rowids jump forwards and back, with misses in between, so a read cannot depend on where
    // the one before it ended.
    const Case cases[] = {
        {4, true, "d|-0.25|"}, {1, true, "c|1.5|3"}, {9, false, ""}, {2, true, "a|4|1"}, {0, false, ""}, {5, true, "e|7|2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rowid);
        ASSERT_EQ(lookup.read(c.rowid), c.found);
        // A miss must also drop the row found before it: after rowid 1 was read, rowid 9 leaves
        // nothing for value() to return.
        if (!c.found) {
            EXPECT_EQ(errorOf([&] { lookup.value(0); }), err::NoCurrentRecord);
            continue;
        }
        std::string row;
        for (int k = 0; k < lookup.fieldCount(); ++k) row += (k ? "|" : "") + lookup.value(k).toText();
        EXPECT_EQ(row, c.row);
    }
    // The whole number in the floating field reads as a double, as from the recordset.
    ASSERT_TRUE(lookup.read(2));
    EXPECT_EQ(lookup.value(1).kind(), Value::Kind::Double);
    // The field is checked on construction, before any read.
    EXPECT_EQ(errorOf([&] { RowLookup r(*db, db->tableDef("记录"), {4}); }), err::ItemNotFound);
    // No read stays pending between reads: the table can be emptied, and dropped, at once.
    EXPECT_NO_THROW(db->deleteAllRows("记录"));
    // The same lookup still works after the deletion and sees it: rowid 2, found a moment ago, is
    // now a miss.
    EXPECT_FALSE(lookup.read(2));
    EXPECT_NO_THROW(db->deleteTable("记录"));
    // Closing comes last, while the lookup still exists. From then on a read throws instead of
    // reporting a miss.
    db->close();
    EXPECT_EQ(errorOf([&] { lookup.read(1); }), err::ObjectInvalid);
}

TEST_F(TableReaderTest, Failures) {
    const TableDef def = db->tableDef("记录");
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    };
    // In three of the cases building the reader is enough to fail. The other two build it
    // successfully and fail in value(), once before any next() and once after next() returned
    // false.
    const Case cases[] = {
        {"unknown index", [&] { TableReader r(*db, def, {0}, "杆号"); }, err::ItemNotFound},
        {"field outside", [&] { TableReader r(*db, def, {4}); }, err::ItemNotFound},
        {"before the first row", [&] { TableReader r(*db, def, {0}); r.value(0); }, err::NoCurrentRecord},
        {"after the last row",
         [&] {
             TableReader r(*db, def, {0});
             while (r.next()) {
             }
             r.value(0);
         },
         err::NoCurrentRecord},
        {"a table that is gone",
         [&] {
             // Changes a copy, so the definition stays valid in all but its name and the other
             // cases keep theirs.
             TableDef other = def;
             other.name = "没有";
             TableReader r(*db, other, {0});
         },
         err::MissingTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(errorOf(c.action), c.number);
    }
}

}  // namespace
}  // namespace kesta::db
