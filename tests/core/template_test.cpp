/*
 * Checks the document template from two sides: the table declarations held in memory and the
 * database file that carries them. expectedTableNames gives one ordered list, and the
 * declarations, the built template and a file freshly written by writeTemplate are all compared
 * with it. Tests that only read the built template open a FileCopy of it; tests that write files
 * work in a TempFolder. Further tests try the index rules with real rows, the replacing and
 * failing of writeTemplate, and the figures of the rebound table.
 */
#include <algorithm>
#include "schema/tables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "schema/catalogue.h"
#include "test_paths.h"
#include "test_support.h"

namespace fs = std::filesystem;
using kesta::db::Database;
using kesta::db::DbError;
using kesta::db::FieldType;
using kesta::db::OpenMode;
using kesta::db::RecordsetType;
using kesta::db::TableDef;
using kesta::db::Value;
namespace schema = kesta::schema;
using kesta::test::FileCopy;

namespace {

// A fresh folder under the temp folder, removed with its contents.
class TempFolder {
public:
    // mkdtemp replaces the six X characters in place, so the pattern goes into a writable buffer
    // with its own closing zero. An unset or empty TMPDIR falls back to /tmp.
    TempFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kesta-template-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!::mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
        path_ = buf.data();
    }
    // The error_code form keeps a failed removal from throwing out of the destructor, which would
    // end the program. In the tests the folder is declared before the database, so the database
    // object is destroyed first and its files are removed afterwards.
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// The order is part of the expectation, because callers compare whole vectors. The calculation
// tables are taken from the schema, so a change there moves both sides together; the names written
// out here have to be edited along with the declarations.
std::vector<std::string> expectedTableNames() {
    std::vector<std::string> names = {"MARK"};
    for (const std::string& t : schema::calculationTables()) names.push_back(t);
    // The common line data, the conductor catalogues, the span tables and the rebound conversion
    // table follow.
    for (const char* t : {"基本资料", "导线型号", "地线型号", "公共档距", "公共档距temp", "回弹仪强度换算表"})
        names.push_back(t);
    // Then the work tables of the calculation windows.
    for (const char* t : {
             "档距",
             "线盘档距",
             "展放档距",
             "基础模板",
             "连倾档距",
             "内抱杆表",
             "小抱杆",
             "外拉线内抱杆",
             "无拉线小抱杆",
             "回弹仪表",
             "环状索道",
             "装配线测量",
             "运距",
             "基础重量",
             "杆塔重量",
             "绝缘子重量",
         })
        names.push_back(t);
    return names;
}

// A failed ASSERT leaves only this helper and the calling test runs on. It keeps the values from
// being read unless there is exactly one row.
void expectMarkRow(Database& db) {
    auto rs = db.openRecordset(schema::MarkTable, RecordsetType::Dynaset);
    ASSERT_EQ(rs->recordCount(), 1);
    rs->moveFirst();
    EXPECT_EQ(rs->value(0), Value(""));
    EXPECT_EQ(rs->value(1), Value("2.0.0"));
}

// The collation of the first key column of a stored index.
std::string indexCollation(Database& db, const std::string& storedIndex) {
    sqlite3_stmt* st = nullptr;
    std::string coll;
    if (sqlite3_prepare_v2(db.handle(), "SELECT coll FROM pragma_index_xinfo(?1) WHERE cid >= 0 ORDER BY seqno",
                           -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, storedIndex.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) coll = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    }
    // The column text belongs to the statement, so it is copied into coll before this call. If the
    // prepare failed, st is still null, which finalize accepts, and the empty result matches
    // neither collation name the test expects.
    sqlite3_finalize(st);
    return coll;
}

// Stores the pending row and gives 0, or the number of the DbError that refused it. A refused row
// is cancelled, so the caller can start the next addNew on the same recordset. Other exceptions
// pass through.
int updateError(kesta::db::Recordset& rs) {
    try {
        rs.update();
    } catch (const DbError& e) {
        rs.cancelUpdate();
        return e.number;
    }
    return 0;
}

}  // namespace

TEST(Template, DeclaresMarkThenEveryCalculationTableInTreeOrder) {
    std::vector<std::string> declared;
    for (const TableDef& t : schema::documentTables()) declared.push_back(t.name);
    EXPECT_EQ(declared, expectedTableNames());
    // This compares addresses: findTableDef has to point into the very list that documentTables
    // gives, not at a copy. Names are matched in exact letter case, so "mark" finds nothing.
    EXPECT_EQ(schema::findTableDef("MARK"), &schema::documentTables().front());
    EXPECT_EQ(schema::findTableDef("mark"), nullptr);
    EXPECT_EQ(schema::findTableDef("no such table"), nullptr);
    ASSERT_NE(schema::findTableDef("K2平行四边形法"), nullptr);
    EXPECT_EQ(schema::findTableDef("K2平行四边形法")->name, "K2平行四边形法");
}

TEST(Template, CalculationTableHeadInputsSeparatorResults) {
    // Two inputs and one result are enough to show what calculationTable adds by itself: three
    // head fields before the inputs, and the separator between inputs and results.
    const TableDef t = schema::calculationTable(
        "T", {{"a", FieldType::Text, 20, true}, {"b", FieldType::Double, 8, true}},
        {{"r", FieldType::Text, 30, true}});
    std::vector<std::string> names;
    for (const auto& f : t.fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"序号", "编号", "计算日期", "a", "b",
                                               "——————计算结果——————", "r"}));
    EXPECT_EQ(std::string(schema::ResultSeparator), "——————计算结果——————");
    // Six em dashes (U+2014), the words, six em dashes.
    const std::string dashes = "\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94\xE2\x80\x94";
    // Spelling the dashes as bytes pins the exact character. A look-alike dash put into both the
    // constant and the literal above would still pass the comparison before this one.
    EXPECT_EQ(std::string(schema::ResultSeparator), dashes + "计算结果" + dashes);
}

TEST(Template, BuiltTemplateHoldsTheDeclaredTables) {
    const FileCopy templ(KESTA_TEMPLATE_PATH);
    auto db = Database::open(templ.path(), OpenMode::ReadOnly);
    EXPECT_EQ(db->tableNames(), expectedTableNames());
    expectMarkRow(*db);

    const TableDef mark = db->tableDef("MARK");
    ASSERT_EQ(mark.fields.size(), 2u);
    EXPECT_EQ(mark.fields[0].name, "密码");
    EXPECT_EQ(mark.fields[0].type, FieldType::Text);
    EXPECT_EQ(mark.fields[0].size, 128);
    EXPECT_EQ(mark.fields[1].name, "版本");
    EXPECT_EQ(mark.fields[1].type, FieldType::Text);
    EXPECT_EQ(mark.fields[1].size, 10);

    struct Head {
        const char* name;
        FieldType type;
        int size;
    };
    // The first three entries are checked by position. The separator's position depends on how
    // many inputs a table has, so the last entry is looked up by name.
    const Head head[] = {
        {"序号", FieldType::Long, 4},
        {"编号", FieldType::Text, 14},
        {"计算日期", FieldType::Text, 20},
        {"——————计算结果——————", FieldType::Text, 2},
    };
    for (const std::string& name : schema::calculationTables()) {
        SCOPED_TRACE(name);
        const TableDef t = db->tableDef(name);
        // Four is the head plus the separator. The check also guards the fixed subscripts 0 to 2
        // and the search that starts at field 3.
        ASSERT_GE(t.fields.size(), 4u);
        // The head first; the separator between the inputs and the results.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(t.fields[i].name, head[i].name);
            EXPECT_EQ(t.fields[i].type, head[i].type);
            EXPECT_EQ(t.fields[i].size, head[i].size);
        }
        const auto separator = std::find_if(t.fields.begin() + 3, t.fields.end(),
                                            [&](const auto& f) { return f.name == head[3].name; });
        ASSERT_NE(separator, t.fields.end());
        EXPECT_EQ(separator->type, head[3].type);
        EXPECT_EQ(separator->size, head[3].size);
        ASSERT_EQ(t.indexes.size(), 2u);
        for (const auto& ix : t.indexes) {
            ASSERT_TRUE(ix.name == "序号" || ix.name == "编号") << ix.name;
            EXPECT_EQ(ix.fields, std::vector<std::string>{ix.name});
            // Both sides are booleans, so this demands that "编号" is unique and equally that "序号"
            // is not.
            EXPECT_EQ(ix.unique, ix.name == "编号");
            // The text key is kept without regard to letter case, the number as it is.
            EXPECT_EQ(indexCollation(*db, name + "__" + ix.name), ix.name == "编号" ? "NOCASE" : "BINARY");
        }
    }

    // The file is exactly what the declarations say, field for field.
    for (const TableDef& want : schema::documentTables()) {
        SCOPED_TRACE(want.name);
        const TableDef got = db->tableDef(want.name);
        // Equal counts make the same subscript valid in both lists, and a surplus field in the
        // file fails here. Fields are compared by position, so their order counts too. Indexes are
        // not part of this pass.
        ASSERT_EQ(got.fields.size(), want.fields.size());
        for (std::size_t i = 0; i < want.fields.size(); ++i) {
            EXPECT_EQ(got.fields[i].name, want.fields[i].name);
            EXPECT_EQ(got.fields[i].type, want.fields[i].type);
            EXPECT_EQ(got.fields[i].size, want.fields[i].size);
        }
    }
}

TEST(Template, UniqueIdentifierAndRepeatableOrderNumberOnACopy) {
    TempFolder dir;
    const fs::path copy = dir / "copy.qzd";
    // The rows below are written to this copy, so the built template stays as it is for the other
    // tests.
    fs::copy_file(KESTA_TEMPLATE_PATH, copy);
    auto db = Database::open(copy.string(), OpenMode::ReadWrite);

    for (const std::string& name : {std::string("C1方坑"), std::string("K2平行四边形法"),
                                    std::string("J2多次紧线"), std::string("N6状态方程")}) {
        SCOPED_TRACE(name);
        auto rs = db->openRecordset(name, RecordsetType::Table);
        struct Row {
            int seq;
            const char* id;
            int error;
        };
        // The first, second and fourth rows are stored and the other two refused, which gives the
        // count of 3 after the requery. "b-1" collides with "B-1" because the key is kept as
        // NOCASE.
        const Row rows[] = {
            {1, "A-1", 0},
            {1, "A-2", 0},                                  // "序号" may repeat
            {2, "A-1", kesta::db::err::DuplicateKey},       // "编号" may not
            {3, "B-1", 0},
            {4, "b-1", kesta::db::err::DuplicateKey},       // not even in other letter case
        };
        for (const Row& r : rows) {
            rs->addNew();
            rs->setValue("序号", Value(r.seq));
            rs->setValue("编号", Value(r.id));
            rs->setValue(schema::ResultSeparator, Value(" "));
            EXPECT_EQ(updateError(*rs), r.error) << r.id;
        }
        rs->requery();
        EXPECT_EQ(rs->recordCount(), 3);
    }
}

TEST(Template, WriteTemplateReplacesAnExistingFile) {
    TempFolder dir;
    const fs::path out = dir / "KESTA.dat";
    {
        // The inner block closes the stream, so the junk is on disk before writeTemplate meets it.
        std::ofstream junk(out, std::ios::binary);
        junk << "not a document";
    }
    schema::writeTemplate(out.string());
    schema::writeTemplate(out.string());  // and again over a real template
    // What a run killed while it wrote left beside the old file goes with it.
    for (const char* leftover : {"-journal", "-wal", "-shm"}) {
        // SQLite looks for files with these endings beside a database, so stale ones could be
        // taken as belonging to the new template.
        std::ofstream junk(out.string() + leftover, std::ios::binary);
        junk << std::string(600, '\x7f');
    }
    schema::writeTemplate(out.string());
    // This has to come before the file is opened, since SQLite may create such files itself while
    // a database is in use.
    for (const char* leftover : {"-journal", "-wal", "-shm"}) EXPECT_FALSE(fs::exists(out.string() + leftover)) << leftover;
    auto db = Database::open(out.string(), OpenMode::ReadOnly);
    EXPECT_EQ(db->tableNames(), expectedTableNames());
    expectMarkRow(*db);
}

TEST(Template, WriteTemplateFailsWithoutLeavingAFile) {
    TempFolder dir;
    const fs::path missingFolder = dir / "missing" / "KESTA.dat";
    EXPECT_THROW(schema::writeTemplate(missingFolder.string()), std::exception);
    EXPECT_FALSE(fs::exists(missingFolder));

    const fs::path folder = dir / "a folder";
    fs::create_directory(folder);
    // The folder is empty, so a clean-up that simply removed the target path could delete it. The
    // next check holds that it survives the failed write.
    EXPECT_THROW(schema::writeTemplate(folder.string()), DbError);
    EXPECT_TRUE(fs::is_directory(folder));
}

// The rebound conversion table comes with the template, written from the unified curve
// f = 0.025 · R^2.0108 · 10^(−0.0358·d) to 0.1 MPa, the empty text outside 10.0 .. 60.0 MPa; it
// is read by an "=" seek on its index "R".
TEST(Template, ReboundConversionTableFollowsTheCurve) {
    const FileCopy templ(KESTA_TEMPLATE_PATH);
    auto db = Database::open(templ.path(), OpenMode::ReadOnly);
    const TableDef def = db->tableDef("回弹仪强度换算表");
    std::vector<std::string> names;
    for (const auto& f : def.fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"R", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                               "12"}));
    auto rs = db->openRecordset("回弹仪强度换算表", RecordsetType::Table);
    // 32 is the number of whole values from 20 to 51, the lowest and highest rebounds sought
    // below.
    EXPECT_EQ(rs->recordCount(), 32);
    rs->setIndex("R");
    // Column "4" means 4 · 0.5 = 2 mm. For R = 33 the curve gives about 28.27 at 0 mm and 28.27 ·
    // 10^(−0.0716), about 23.98, at 2 mm, hence "28.3" and "24.0". R = 20 drops to about 8.8 at 2
    // mm and R = 51 starts at about 67.9, both outside the limits, so those cells are empty.
    struct Case {
        const char* rebound;
        const char* column;  // depth / 0.5 mm
        const char* strength;
    } cases[] = {
        {"20", "0", "10.3"}, {"20", "4", ""},     {"20", "12", ""},
        {"33", "0", "28.3"}, {"33", "4", "24.0"}, {"33", "12", "17.2"},
        {"51", "0", ""},     {"51", "4", "57.5"}, {"51", "12", "41.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rebound) + "/" + c.column);
        rs->seek("=", {Value(c.rebound)});
        // Stops before a value is read when the seek found no row to read it from.
        ASSERT_FALSE(rs->noMatch());
        // Strengths are compared as text, so the one decimal place counts: "24.0" is expected, not
        // "24".
        EXPECT_EQ(rs->value(c.column), Value(c.strength));
    }
    // These are the neighbours just outside the table's range; a seek for them must find nothing
    // rather than settle on the nearest row.
    for (const char* absent : {"19", "52"}) {
        rs->seek("=", {Value(absent)});
        EXPECT_TRUE(rs->noMatch()) << absent;
    }
}
