// Converting documents of the earlier Windows format into new documents.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include "document/document.h"
#include "document/legacy_document.h"
#include "platform/db/database.h"
#include "platform/db/jet_file.h"
#include "platform/db/recordset.h"
#include "schema/tables.h"
#include "support/fault_saves.h"
#include "support/killed_save.h"
#include "support/old_document.h"
#include "support/permissions_in_force.h"
#include "test_paths.h"
#include "support/fixtures.h"
#include "test_support.h"

namespace kesta::document {
namespace {

using kesta::test::TempDir;
using kesta::test::errorOf;
using kesta::test::FileCopy;
using kesta::test::readFile;
namespace fs = std::filesystem;
using db::FieldType;
using db::JetTable;
using db::Value;

std::string Fixture() { return kesta::test::fixturePath(kesta::test::Jet3Sample); }

std::vector<std::string> filesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

JetTable& tableOf(std::vector<JetTable>& tables, const std::string& name) {
    for (JetTable& t : tables)
        if (t.name == name) return t;
    throw std::runtime_error("no table " + name);
}

void rename(JetTable& t, std::vector<std::pair<std::string, std::string>> names) {
    for (auto& [from, to] : names)
        for (auto& c : t.columns)
            if (c.name == from) c.name = to;
}

// The fixture's tables under the names of declared tables: "Employees" as the record table
// "I5三点吊" (its photos as the diagrams "tu"), "Order Details" as the attached table
// "附属L1档距1", a hand-made "MARK" with a clear password; "Customers" stays unknown.
std::vector<JetTable> mappedFixture() {
    std::vector<JetTable> tables = db::readJetFile(Fixture());
    JetTable mark;
    mark.name = "MARK";
    mark.read = true;
    mark.columns = {{"密码", FieldType::Text, 50}, {"版本", FieldType::Text, 50}};
    mark.rows = {{Value("ABC"), Value("2.0.0")}};
    tables.insert(tables.begin(), mark);
    JetTable& employees = tableOf(tables, "Employees");
    employees.name = "I5三点吊";
    rename(employees, {{"EmployeeID", "序号"}, {"LastName", "编号"}, {"BirthDate", "计算日期"},
                       {"Photo", "tu"}, {"Title", "杆塔形式"}, {"ReportsTo", "吊点数"}});
    JetTable& details = tableOf(tables, "Order Details");
    details.name = "附属L1档距1";
    rename(details, {{"OrderID", "杆号"}, {"UnitPrice", "档距(m)"}, {"Discount", "悬挂点高差(m)"}});
    // The mapped tables keep only the columns that have a field of their declaration.
    for (JetTable* t : {&employees, &details}) {
        const db::TableDef* def = schema::findTableDef(t == &employees ? "I5三点吊" : "档距");
        std::vector<std::size_t> keep;
        for (std::size_t c = 0; c < t->columns.size(); ++c) {
            for (const db::FieldDef& f : def->fields)
                if (f.name == t->columns[c].name) keep.push_back(c);
        }
        JetTable only = *t;
        only.columns.clear();
        for (std::size_t c : keep) only.columns.push_back(t->columns[c]);
        for (std::size_t r = 0; r < t->rows.size(); ++r) {
            only.rows[r].clear();
            for (std::size_t c : keep) only.rows[r].push_back(t->rows[r][c]);
        }
        *t = std::move(only);
    }
    std::vector<JetTable> kept;
    for (JetTable& t : tables)
        if (t.name == "MARK" || t.name == "I5三点吊" || t.name == "附属L1档距1" || t.name == "Customers")
            kept.push_back(std::move(t));
    return kept;
}

TEST(LegacyDocument, ConvertedPathIsAFreeNameBesideTheOldFile) {
    TempDir dir;
    EXPECT_EQ(convertedDocumentPath(dir.file("工程.qzd")), dir.file("工程 (新).qzd"));
    std::ofstream(dir.file("工程 (新).qzd")) << "x";
    EXPECT_EQ(convertedDocumentPath(dir.file("工程.qzd")), dir.file("工程 (新 2).qzd"));
    std::ofstream(dir.file("工程 (新 2).qzd")) << "x";
    EXPECT_EQ(convertedDocumentPath(dir.file("工程.qzd")), dir.file("工程 (新 3).qzd"));
    EXPECT_EQ(convertedDocumentPath(dir.file("old.mdb")), dir.file("old (新).qzd"));
    EXPECT_EQ(convertedDocumentPath(dir.file("a.b/plain")), dir.file("a.b/plain (新).qzd"));
}

TEST(LegacyDocument, TablesAreConvertedToTheDeclaredTypes) {
    TempDir dir;
    const std::string path = dir.file("new.qzd");
    const auto skipped = writeConvertedDocument(mappedFixture(), path);
    EXPECT_EQ(skipped, std::vector<std::string>{"Customers"});

    auto database = db::Database::open(path);
    EXPECT_FALSE(database->hasTable("Customers"));
    // "MARK" by its names; the clear password became its hash.
    const Mark mark = readMark(*database);
    EXPECT_FALSE(isLegacyClear(mark.password));
    EXPECT_TRUE(passwordMatches(mark.password, "abc"));
    EXPECT_EQ(mark.version, Value("2.0.0"));
    EXPECT_EQ(database->rowCount("MARK"), 1);

    EXPECT_EQ(database->rowCount("I5三点吊"), 9);
    auto rs = database->openRecordset("I5三点吊", db::RecordsetType::Dynaset);
    struct Case {
        const char* field;
        Value first;
        Value second;
    };
    const Case cases[] = {
        {"序号", Value(std::int64_t(1)), Value(std::int64_t(2))},   // long from long
        {"编号", Value("Davolio"), Value("Fuller")},                  // text
        {"计算日期", Value("17875"), Value("19043")},                  // a day number as text
        {"杆塔形式", Value("Sales Representative"), Value("Vice President, Sales")},
        {"吊点数", Value(std::int64_t(2)), Value()},                  // Null kept
        {"抱杆根数", Value(), Value()},                               // not in the old table
    };
    for (const Case& c : cases) {
        rs->moveFirst();
        EXPECT_EQ(rs->value(c.field), c.first) << c.field;
        rs->moveNext();
        EXPECT_EQ(rs->value(c.field), c.second) << c.field;
    }
    rs->moveFirst();
    EXPECT_EQ(rs->value("tu").toBytes().size(), 21626u);

    // The attached table, made like its work table.
    EXPECT_EQ(database->tableDef("附属L1档距1").fields.size(), database->tableDef("档距").fields.size());
    EXPECT_EQ(database->rowCount("附属L1档距1"), 2155);
    auto spans = database->openRecordset("附属L1档距1", db::RecordsetType::Dynaset);
    for (int i = 0; i < 6; ++i) spans->moveNext();
    EXPECT_EQ(spans->value("杆号"), Value("10250"));
    EXPECT_EQ(spans->value("档距(m)"), Value("42.4"));
    EXPECT_EQ(spans->value("悬挂点高差(m)"), Value("0.150000005960464"));
    // Declared tables the old file lacks are as the template holds them.
    const FileCopy templCopy(KESTA_TEMPLATE_PATH);
    auto templ = db::Database::open(templCopy.path(), db::OpenMode::ReadOnly);
    for (const char* t : {"导线型号", "地线型号", "档距", "基本资料"})
        EXPECT_EQ(database->rowCount(t), templ->rowCount(t)) << t;
}

TEST(LegacyDocument, AFailureLeavesNoFile) {
    TempDir dir;
    struct Case {
        const char* what;
        std::function<void(std::vector<JetTable>&)> spoil;
        int error;
    };
    const Case cases[] = {
        {"no MARK", [](std::vector<JetTable>& t) { t.erase(t.begin()); }, db::err::MissingTable},
        {"text too long for its field",
         [](std::vector<JetTable>& t) { tableOf(t, "I5三点吊").rows[3][1] = Value(std::string(15, 'x')); },
         db::err::ValueTooLong},
        {"duplicate identifier",
         [](std::vector<JetTable>& t) { tableOf(t, "I5三点吊").rows[8][1] = Value("davolio"); },
         db::err::DuplicateKey},
        // Columns that do not match the declaration: the table cannot be read as declared.
        {"a column that no field of the declaration has",
         [](std::vector<JetTable>& t) { rename(tableOf(t, "I5三点吊"), {{"杆塔形式", "杆塔型式"}}); },
         db::err::DamagedPart},
        {"two columns of one field",
         [](std::vector<JetTable>& t) { rename(tableOf(t, "附属L1档距1"), {{"档距(m)", "杆号"}}); },
         db::err::DamagedPart},
        {"a MARK without its version", [](std::vector<JetTable>& t) { rename(tableOf(t, "MARK"), {{"版本", "Fassung"}}); },
         db::err::DamagedPart},
        {"a MARK without its password",
         [](std::vector<JetTable>& t) {
             JetTable& mark = tableOf(t, "MARK");
             mark.columns.erase(mark.columns.begin());
             for (auto& row : mark.rows) row.erase(row.begin());
         },
         db::err::DamagedPart},
    };
    for (const Case& c : cases) {
        std::vector<JetTable> tables = mappedFixture();
        c.spoil(tables);
        EXPECT_EQ(errorOf([&] { writeConvertedDocument(tables, dir.file("new.qzd")); }), c.error) << c.what;
        EXPECT_TRUE(filesIn(dir.path()).empty()) << c.what;
    }
}

TEST(LegacyDocument, TheFixtureHasNoMarkAndLeavesNothing) {
    TempDir dir;
    const std::string old = dir.file("nwind.qzd");
    fs::copy_file(Fixture(), old);
    const std::string before = readFile(old);
    EXPECT_EQ(errorOf([&] { convertLegacyDocument(old); }), db::err::MissingTable);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"nwind.qzd"});
    EXPECT_EQ(readFile(old), before);
}

// The old document of a user, with and without a password: every table of it comes into the
// new document with every value, in the type its declaration gives; "MARK" holds the password's
// hash; the old file is not changed and nothing else is written beside it.
TEST(LegacyDocument, AnOldDocumentIsConvertedWithEveryValue) {
    for (const std::string password : {"", test::OldDocumentPassword}) {
        SCOPED_TRACE("password \"" + password + "\"");
        TempDir dir;
        const std::string old = dir.file("线路 工程.qzd");
        test::writeOldDocument(old, password);
        const std::string before = readFile(old);
        const Conversion c = convertLegacyDocument(old);
        EXPECT_EQ(c.path, dir.file("线路 工程 (新).qzd"));
        EXPECT_TRUE(c.skipped.empty());
        EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"线路 工程 (新).qzd", "线路 工程.qzd"}));
        EXPECT_EQ(readFile(old), before);

        auto database = db::Database::open(c.path);
        const Mark mark = readMark(*database);
        EXPECT_EQ(mark.version, Value("2.0.0"));
        if (password.empty()) {
            EXPECT_TRUE(hasNoPassword(mark.password));
        } else {
            EXPECT_FALSE(isLegacyClear(mark.password));
            EXPECT_TRUE(passwordMatches(mark.password, "xl2002"));
            EXPECT_FALSE(passwordMatches(mark.password, "xl2003"));
        }
        for (const test::jet3::Table& t : test::oldDocumentTables(password)) {
            if (t.name == "MARK") continue;
            SCOPED_TRACE(t.name);
            ASSERT_TRUE(database->hasTable(t.name));
            const db::TableDef def = database->tableDef(t.name);
            ASSERT_EQ(def.fields.size(), t.columns.size());
            auto rs = database->openRecordset(t.name, db::RecordsetType::Dynaset);
            std::size_t r = 0;
            for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++r) {
                ASSERT_LT(r, t.rows.size());
                for (std::size_t f = 0; f < def.fields.size(); ++f) {
                    EXPECT_EQ(def.fields[f].name, t.columns[f].name);
                    EXPECT_TRUE(rs->value(static_cast<int>(f)) == t.rows[r][f]) << "row " << r << " " << t.columns[f].name;
                }
            }
            EXPECT_EQ(r, t.rows.size());
        }
    }
}

// An old document with a table that cannot be read whole (the page of its rows damaged, or the
// file cut short within them) converts into nothing: the failure names the table, nothing is
// written beside it, and the old file is unchanged.
TEST(LegacyDocument, ATableThatCannotBeReadWholeIsNamedAndNothingIsWritten) {
    enum class Spoil { Zeroed, Cut };
    struct Case {
        std::string table;
        Spoil spoil;
    };
    const Case cases[] = {
        {"MARK", Spoil::Cut},              // its one row
        {"基本资料", Spoil::Zeroed},       // the common data's row
        {"附属K9连倾档距1", Spoil::Zeroed},  // the span rows of a record
        {"I13五点吊", Spoil::Zeroed},      // two records
        {"I13五点吊", Spoil::Cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table + (c.spoil == Spoil::Cut ? " cut" : " zeroed"));
        TempDir dir;
        const std::string old = dir.file("线路.qzd");
        std::vector<std::uint32_t> pages;
        for (const test::jet3::TablePages& t : test::writeOldDocument(old))
            if (t.name == c.table) pages = t.data;
        ASSERT_EQ(pages.size(), 1u);
        std::string bytes = readFile(old);
        const std::size_t at = pages[0] * test::jet3::PageBytes;
        ASSERT_LT(at, bytes.size());
        if (c.spoil == Spoil::Cut)
            bytes.resize(at + test::jet3::PageBytes / 2);
        else
            std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), test::jet3::PageBytes, '\0');
        std::ofstream(old, std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_EQ(readFile(old), bytes);
        try {
            convertLegacyDocument(old);
            ADD_FAILURE() << "converted";
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.number, db::err::DamagedPart);
            EXPECT_EQ(e.description, "无法读取表 '" + c.table + "' 的全部数据，文件已经损坏。");
        }
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"线路.qzd"});
        EXPECT_EQ(readFile(old), bytes);
    }
}

// An old document with more tables than one page of its catalogue lists (others' tables before
// the records): a damaged last page of the catalogue hides the tables listed there, the records
// among them. The file is refused as damaged, and nothing is written.
TEST(LegacyDocument, ACatalogueThatCannotBeReadWholeRefusesTheFile) {
    TempDir dir;
    std::vector<test::jet3::Table> tables = test::oldDocumentTables();
    ASSERT_EQ(tables.back().name, "I13五点吊");
    for (int i = 0; i < 40; ++i) {
        test::jet3::Table other;
        other.name = "其他 " + std::to_string(i);
        other.columns = {{"名称", test::jet3::Type::Text, 20}};
        tables.insert(tables.end() - 1, other);
    }
    const std::string old = dir.file("线路.qzd");
    test::writeOldDocument(old, tables);
    std::string bytes = readFile(old);
    // The catalogue's rows: on data pages owned by its definition, page 2.
    std::vector<std::size_t> cataloguePages;
    for (std::size_t at = 0; at + test::jet3::PageBytes <= bytes.size(); at += test::jet3::PageBytes)
        if (bytes.compare(at, 2, "\x01\x01") == 0 && bytes.compare(at + 4, 4, std::string("\x02\0\0\0", 4)) == 0)
            cataloguePages.push_back(at);
    ASSERT_GE(cataloguePages.size(), 2u);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(cataloguePages.back()), test::jet3::PageBytes, '\0');
    std::ofstream(old, std::ios::binary | std::ios::trunc) << bytes;
    ASSERT_EQ(readFile(old), bytes);
    EXPECT_EQ(errorOf([&] { convertLegacyDocument(old); }), db::err::UnrecognizedFormat);
    EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"线路.qzd"});
    EXPECT_EQ(readFile(old), bytes);
}

// Only the table names are read to tell whether a file can be an old document.
TEST(LegacyDocument, ACheckTellsAnOldDocumentFromOtherJetFiles) {
    TempDir dir;
    test::writeOldDocument(dir.file("old.mdb"));
    const std::string bytes = readFile(dir.file("old.mdb"));
    std::ofstream(dir.file("cut.mdb"), std::ios::binary) << bytes.substr(0, 2 * 2048 + 100);
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {dir.file("old.mdb"), 0},
        {Fixture(), db::err::MissingTable},
        {dir.file("cut.mdb"), db::err::UnrecognizedFormat},
        {dir.file("missing.mdb"), db::err::FileNotFoundDb},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf([&] { checkLegacyDocument(c.path); }), c.error) << c.path;
}

// Beside the old file: a "(新).qzd" that is there stays as it is and the next free name is
// taken; a folder that takes no new file is said as such, and no file is left.
TEST(LegacyDocument, TheNewDocumentTakesAFreeNameOrSaysWhyItCannot) {
    TempDir dir;
    const std::string old = dir.file("旧 线路.qzd");
    test::writeOldDocument(old);
    std::ofstream(dir.file("旧 线路 (新).qzd")) << "earlier";
    EXPECT_EQ(convertLegacyDocument(old).path, dir.file("旧 线路 (新 2).qzd"));
    EXPECT_EQ(readFile(dir.file("旧 线路 (新).qzd")), "earlier");

    const std::string folder = dir.file("只读 文件夹");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string locked = folder + "/线路.qzd";
    test::writeOldDocument(locked);
    ASSERT_EQ(::chmod(locked.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // 0: as expected; otherwise which check failed.
    auto check = [&]() -> int {
        try {
            convertLegacyDocument(locked);
            return 1;
        } catch (const db::DbError& e) {
            if (e.number != db::err::NoPermission) return 2;
            if (e.description != "无法在文件夹 " + folder + " 中写入新文档: 没有写入权限") return 3;
        }
        return filesIn(folder) == std::vector<std::string>{"线路.qzd"} ? 0 : 4;
    };
    {
        // Root writes into any folder: the conversion runs without that power.
        const test::PermissionsInForce permissions;
        ASSERT_TRUE(permissions.inForce());
        EXPECT_EQ(check(), 0);
    }
    EXPECT_EQ(filesIn(folder), std::vector<std::string>{"线路.qzd"});
    ::chmod(folder.c_str(), 0755);
}

// Every table of a document with its rows, in stored order.
std::map<std::string, std::vector<std::vector<Value>>> tablesOf(const std::string& path) {
    std::map<std::string, std::vector<std::vector<Value>>> tables;
    auto database = db::Database::open(path, db::OpenMode::ReadOnly);
    for (const std::string& name : database->tableNames()) {
        auto& rows = tables[name];
        auto rs = database->openRecordset(name, db::RecordsetType::Dynaset);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            std::vector<Value> row;
            for (int f = 0; f < rs->fieldCount(); ++f) row.push_back(rs->value(f));
            rows.push_back(std::move(row));
        }
    }
    return tables;
}

// A name is free only without a journal beside it: records saved in the converted document and a
// save of it killed in the middle, the converted file deleted by the user, the old document
// converted again: the new document takes the next free name, whole as the first conversion was,
// and the journal stays as it is.
TEST(LegacyDocument, ANameWithAJournalBesideItIsNotFree) {
    TempDir dir;
    const std::string old = dir.file("线路.qzd");
    test::writeOldDocument(old);
    const Conversion first = convertLegacyDocument(old);
    ASSERT_EQ(first.path, dir.file("线路 (新).qzd"));
    const auto intact = tablesOf(first.path);
    {
        auto d = db::Database::open(first.path);
        test::fault::fillWorkTable(*d);
        for (int i = 0; i < 3; ++i) test::fault::saveRecord(*d, "R-");
    }
    ASSERT_TRUE(test::fault::killInTheMiddle(first.path, test::fault::KilledWork::Save));
    const std::string journal = readFile(first.path + "-journal");
    ASSERT_EQ(::unlink(first.path.c_str()), 0);

    EXPECT_EQ(convertedDocumentPath(old), dir.file("线路 (新 2).qzd"));
    const Conversion second = convertLegacyDocument(old);
    EXPECT_EQ(second.path, dir.file("线路 (新 2).qzd"));
    EXPECT_EQ(filesIn(dir.path()), (std::vector<std::string>{"线路 (新 2).qzd", "线路 (新).qzd-journal", "线路.qzd"}));
    EXPECT_TRUE(readFile(first.path + "-journal") == journal);
    EXPECT_TRUE(tablesOf(second.path) == intact);
}

// Damaged copies of the old document whose damage the reader can see (a table's definition, its
// long values, the catalogue) convert into nothing, at once: the failure names the table that
// cannot be read as declared (the catalogue's: the file is refused as damaged), nothing is
// written beside the old file, which is unchanged.
TEST(LegacyDocument, ADamagedDefinitionLongValueOrCatalogueIsRefused) {
    const int savedLimit = db::JetReaderTimeLimitMs;
    db::JetReaderTimeLimitMs = 10000;
    for (const test::OldDocumentDamage& damage : test::oldDocumentDamages()) {
        SCOPED_TRACE(damage.what);
        TempDir dir;
        const std::string old = dir.file("线路.qzd");
        const auto placed = test::writeOldDocument(old);
        std::string bytes = readFile(old);
        damage.spoil(bytes, placed);
        ASSERT_NE(bytes, readFile(old));
        std::ofstream(old, std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_EQ(readFile(old), bytes);
        const auto started = std::chrono::steady_clock::now();
        try {
            convertLegacyDocument(old);
            ADD_FAILURE() << "converted";
        } catch (const db::DbError& e) {
            if (damage.table.empty()) {
                EXPECT_EQ(e.number, db::err::UnrecognizedFormat) << e.description;
            } else {
                EXPECT_EQ(e.number, db::err::DamagedPart) << e.description;
                EXPECT_EQ(e.description, "无法读取表 '" + damage.table + "' 的全部数据，文件已经损坏。");
            }
        }
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
        EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{"线路.qzd"});
        EXPECT_EQ(readFile(old), bytes);
    }
    db::JetReaderTimeLimitMs = savedLimit;
}

// "MARK" is read by its field names: with its columns in the other order, the password is still
// the password and the version the version.
TEST(LegacyDocument, MarkIsReadByItsFieldNames) {
    TempDir dir;
    std::vector<test::jet3::Table> tables = test::oldDocumentTables(test::OldDocumentPassword);
    test::jet3::Table& mark = tables.at(0);
    ASSERT_EQ(mark.name, "MARK");
    std::swap(mark.columns[0], mark.columns[1]);
    std::swap(mark.rows.at(0)[0], mark.rows.at(0)[1]);
    ASSERT_EQ(mark.columns[0].name, "版本");
    const std::string old = dir.file("线路.qzd");
    test::writeOldDocument(old, tables);
    const Conversion c = convertLegacyDocument(old);
    auto database = db::Database::open(c.path);
    const Mark converted = readMark(*database);
    EXPECT_EQ(converted.version, Value("2.0.0"));
    EXPECT_TRUE(passwordMatches(converted.password, "xl2002"));
    EXPECT_FALSE(passwordMatches(converted.password, "2.0.0"));
}

// The version in "MARK" is numbers joined by dots, or Null: anything else (such as a password
// that came under its name) is no document's "MARK", and the conversion writes nothing.
TEST(LegacyDocument, AMarkWhoseVersionIsNoVersionIsRefused) {
    struct Case {
        Value version;
        bool converts;
    };
    const Case cases[] = {
        {Value("2.0.0"), true}, {Value("1.5"), true},     {Value("10"), true},      {Value(), true},
        {Value(""), false},     {Value("XL2002"), false}, {Value("2.0."), false},   {Value(".2.0"), false},
        {Value("2..0"), false}, {Value("2.0.0 "), false}, {Value("v2.0"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version.isNull() ? std::string("Null") : "\"" + c.version.toText() + "\"");
        TempDir dir;
        JetTable mark;
        mark.name = "MARK";
        mark.read = true;
        mark.columns = {{"密码", FieldType::Text, 50}, {"版本", FieldType::Text, 50}};
        mark.rows = {{Value(""), c.version}};
        const std::string path = dir.file("新.qzd");
        if (c.converts) {
            writeConvertedDocument({mark}, path);
            auto database = db::Database::open(path);
            EXPECT_EQ(readMark(*database).version, c.version);
        } else {
            try {
                writeConvertedDocument({mark}, path);
                ADD_FAILURE() << "converted";
            } catch (const db::DbError& e) {
                EXPECT_EQ(e.number, db::err::DamagedPart);
                EXPECT_EQ(e.description, "无法读取表 'MARK' 的全部数据，文件已经损坏。");
            }
            EXPECT_EQ(filesIn(dir.path()), std::vector<std::string>{});
        }
    }
}

// What conversions of the old document killed while they wrote left beside it ("<name>
// (新).<pid>.<n>.part" and its journal, of a process that runs no more) is removed when the next
// conversion starts; the files of a conversion that still runs (its process alive, or the
// document lock held on its file, as from another machine) and every other file stay.
TEST(LegacyDocument, LeftoversOfConversionsThatNoLongerRunAreRemoved) {
    TempDir dir;
    const std::string old = dir.file("线路.qzd");
    test::writeOldDocument(old);
    // A process that has ended, and one that runs.
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const pid_t alive = ::fork();
    if (alive == 0) {
        ::pause();
        ::_exit(0);
    }
    ASSERT_GT(alive, 0);
    const std::string dead = std::to_string(ended), live = std::to_string(alive);
    const std::vector<std::string> removed = {
        "线路 (新)." + dead + ".0.part", "线路 (新)." + dead + ".0.part-journal",
        "线路 (新)." + dead + ".7.part",                 // without a journal
        "线路 (新)." + dead + ".9.part-journal",         // a journal whose file is gone
    };
    const std::vector<std::string> kept = {
        "线路 (新)." + live + ".0.part", "线路 (新)." + live + ".0.part-journal",  // still running
        "线路 (新)." + dead + ".3.part", "线路 (新)." + dead + ".3.part-journal",  // locked
        "线路 (新)." + dead + ".0.part.bak",
        "线路 (新)." + dead + ".0.partial",
        "线路 (新).0" + dead + ".0.part",
        "线路 (新)." + dead + ".part",
        "线路 (新).x" + dead + ".0.part",
        "线路 (新 2)." + dead + ".0.part",
        "线路(新)." + dead + ".0.part",
        "其他 (新)." + dead + ".0.part",
        "旧 线路 (新)." + dead + ".0.part",
        "线路 (新).qzd",
        "线路.qzd",
        "目标",
    };
    for (const auto* names : {&removed, &kept})
        for (const std::string& name : *names)
            if (name != "线路.qzd") std::ofstream(dir.file(name)) << name;
    // A folder and a link of such names stay too, and so does what the link points at.
    ASSERT_EQ(::mkdir(dir.file("线路 (新)." + dead + ".5.part").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(dir.file("目标").c_str(), dir.file("线路 (新)." + dead + ".6.part").c_str()), 0);
    const int lock = ::open(dir.file("线路 (新)." + dead + ".3.part").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);

    const Conversion c = convertLegacyDocument(old);
    ::close(lock);
    ::kill(alive, SIGKILL);
    ::waitpid(alive, nullptr, 0);
    EXPECT_EQ(c.path, dir.file("线路 (新 2).qzd"));
    std::vector<std::string> expected = kept;
    expected.push_back("线路 (新)." + dead + ".5.part");
    expected.push_back("线路 (新)." + dead + ".6.part");
    expected.push_back("线路 (新 2).qzd");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(filesIn(dir.path()), expected);
    for (const std::string& name : kept) {
        if (name != "线路.qzd") {
            EXPECT_EQ(readFile(dir.file(name)), name) << name;
        }
    }
}

}  // namespace
}  // namespace kesta::document
