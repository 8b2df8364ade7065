// Reading files of the earlier Windows format through the reader child. Expected values were
// taken from the library's own export (mdb-export) of the fixture.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "platform/db/jet_file.h"
#include "support/jet3_writer.h"
#include "test_paths.h"
#include "support/fixtures.h"
#include "test_support.h"

namespace kesta::db {
namespace {

using kesta::test::TempDir;
using kesta::test::errorOf;
using kesta::test::readFile;

// The path is looked up on each call, not held in a global, so a missing sample throws inside the
// test that asks for it and fails that test by name.
std::string Fixture() { return kesta::test::fixturePath(kesta::test::Jet3Sample); }

// Binary mode keeps the bytes exact, and truncation drops the tail of a longer file written
// earlier to the same path, which the mutation test reuses in each round. The stream closes on
// return, so the file is complete before a reader opens it.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Gives a reference into the caller's vector, so the vector must outlive it. An absent name throws
// and so fails the calling test, instead of giving an empty table whose checks might pass.
const JetTable& tableOf(const std::vector<JetTable>& tables, const std::string& name) {
    for (const JetTable& t : tables)
        if (t.name == name) return t;
    throw std::runtime_error("no table " + name);
}

// The column is found by name, so expectations don't depend on column order; the row counts from
// 0. A row or cell outside the table throws from at(), and an unknown column throws with its name.
Value cell(const JetTable& t, std::size_t row, const std::string& column) {
    for (std::size_t c = 0; c < t.columns.size(); ++c)
        if (t.columns[c].name == column) return t.rows.at(row).at(c);
    throw std::runtime_error("no column " + column);
}

TEST(JetFile, ReadsEveryTableOfTheFixtureWithItsRowCount) {
    const auto tables = readJetFile(Fixture());
    struct Case {
        const char* name;
        std::size_t rows;
        std::size_t columns;
    };
    // In the order in which the reader lists the tables: the loop below pairs both lists by index,
    // so a changed order fails as well as a changed count.
    const Case cases[] = {
        {"Order Details", 2155, 5}, {"Orders", 830, 14},   {"Products", 77, 10},
        {"Shippers", 3, 3},         {"Categories", 8, 4},  {"Customers", 91, 11},
        {"Employees", 9, 17},       {"Suppliers", 29, 12}, {"Umsätze", 830, 14},
    };
    // Has to stop the test: the loop runs over the tables and indexes the cases, so one table too
    // many would read past the array.
    ASSERT_EQ(tables.size(), std::size(cases));
    for (std::size_t i = 0; i < tables.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(tables[i].name, cases[i].name);
        EXPECT_TRUE(tables[i].read);
        EXPECT_EQ(tables[i].rows.size(), cases[i].rows);
        EXPECT_EQ(tables[i].columns.size(), cases[i].columns);
    }
}

TEST(JetFile, ValuesOfEveryColumnTypeAsTheExportShowsThem) {
    const auto tables = readJetFile(Fixture());
    struct Case {
        const char* table;
        std::size_t row;
        const char* column;
        Value expected;
    };
    // Dates are day numbers counted from 1899-12-30, so 1994-11-16 is 34654. True is -1, not 1. A
    // single is widened to double: 0.15f becomes about 0.150000006, so comparing with the double
    // 0.15 would fail. Null is expected as an empty Value, not as an empty text.
    const Case cases[] = {
        {"Shippers", 0, "CompanyName", Value("Speedy Express")},                          // text
        {"Customers", 1, "Address", Value("Avda. de la Constitución 2222")},              // code page
        {"Customers", 1, "Region", Value()},                                              // Null
        {"Orders", 1, "ShipRegion", Value()},
        {"Categories", 0, "Description", Value("Soft drinks, coffees, teas, beers, and ales")},  // memo
        {"Orders", 0, "OrderID", Value(std::int64_t(10330))},                             // long
        {"Products", 0, "UnitsInStock", Value(39)},                                       // integer
        {"Products", 0, "UnitPrice", Value(18.0)},                                        // currency
        {"Products", 4, "UnitPrice", Value(21.35)},
        {"Products", 0, "Discontinued", Value(0)},                                        // boolean
        {"Products", 4, "Discontinued", Value(-1)},
        {"Order Details", 6, "Discount", Value(static_cast<double>(0.15f))},              // single
        {"Orders", 0, "OrderDate", Value(34654.0)},                                       // 1994-11-16
        {"Employees", 0, "BirthDate", Value(17875.0)},                                    // 1948-12-08
        {"Employees", 1, "ReportsTo", Value()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " row " + std::to_string(c.row));
        EXPECT_EQ(cell(tableOf(tables, c.table), c.row, c.column), c.expected);
    }
    // Pictures (long binary): the bytes whole.
    const Bytes photo = cell(tableOf(tables, "Employees"), 0, "Photo").toBytes();
    // Stops here on a wrong size, because the iterators four bytes from either end below would
    // leave a shorter buffer.
    ASSERT_EQ(photo.size(), 21626u);
    EXPECT_EQ(Bytes(photo.begin(), photo.begin() + 4), (Bytes{0x15, 0x1c, 0x2f, 0x00}));
    EXPECT_EQ(Bytes(photo.end() - 4, photo.end()), (Bytes{0x82, 0xad, 0x05, 0xfe}));
    std::size_t all = 0;
    // Column 14 holds the photo. The sum over all rows catches a picture cut short in a row other
    // than the first, whose size and ends are checked above.
    for (const auto& row : tableOf(tables, "Employees").rows) all += row[14].toBytes().size();
    EXPECT_EQ(all, 194730u);
    EXPECT_EQ(cell(tableOf(tables, "Categories"), 0, "Picture").toBytes().size(), 10746u);
}

TEST(JetFile, ColumnTypesAndSizes) {
    const auto tables = readJetFile(Fixture());
    const JetTable& products = tableOf(tables, "Products");
    // One pair for each column of "Products", in stored order. The size of a text is its declared
    // length, such as 40; that of a number is its width in bytes, 8 for currency and 2 for an
    // integer.
    const std::vector<std::pair<FieldType, int>> expected = {
        {FieldType::Long, 4},     {FieldType::Text, 40},    {FieldType::Long, 4},    {FieldType::Long, 4},
        {FieldType::Text, 20},    {FieldType::Currency, 8}, {FieldType::Integer, 2}, {FieldType::Integer, 2},
        {FieldType::Integer, 2},  {FieldType::Boolean, 1},
    };
    // Both lists are indexed together below, so a table with fewer columns must not get that far.
    ASSERT_EQ(products.columns.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(products.columns[i].type, expected[i].first) << products.columns[i].name;
        EXPECT_EQ(products.columns[i].size, expected[i].second) << products.columns[i].name;
    }
    const JetTable& categories = tableOf(tables, "Categories");
    EXPECT_EQ(categories.columns[2].type, FieldType::Memo);
    EXPECT_EQ(categories.columns[3].type, FieldType::LongBinary);
    EXPECT_EQ(tableOf(tables, "Orders").columns[3].type, FieldType::Date);
    EXPECT_EQ(tableOf(tables, "Order Details").columns[4].type, FieldType::Single);
}

// An environment variable set for the time of a scope (unset when value is nullptr), then put
// back as it was.
class EnvironmentVariable {
public:
    // The old value is copied before the change, since the pointer from getenv may no longer be
    // valid after setenv or unsetenv.
    EnvironmentVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    // A variable that was not set before is removed again, not set to an empty text, which a
    // program can tell apart from unset.
    ~EnvironmentVariable() {
        if (old_) ::setenv(name_.c_str(), old_->c_str(), 1);
        else ::unsetenv(name_.c_str());
    }

private:
    std::string name_;
    // Without a value when the variable was not set; an empty string means that it was set, but
    // empty.
    std::optional<std::string> old_;
};

// Files whose header declares a code page, their texts written in it: the names of tables and
// fields and the values come back as written, a code page that cannot be converted (none, or
// one that no conversion knows) is read as 936, and nothing in the environment changes that.
TEST(JetFile, TextsAreReadInTheCodePageTheFileDeclares) {
    struct Case {
        const char* what;
        std::uint16_t declared;
        const char* writtenIn;
        std::string table, field, text;
    };
    // Shared by the first three cases: the same bytes in CP936 under the declared numbers 936, 0
    // and 4711, so the last two pass only if the reader falls back to 936.
    const std::string chinese[] = {"基本资料", "导线型号", "钢芯铝绞线 LGJ-240/30, 每米自重 9.0437 N"};
    const Case cases[] = {
        {"936", 936, "CP936", chinese[0], chinese[1], chinese[2]},
        {"none declared", 0, "CP936", chinese[0], chinese[1], chinese[2]},
        {"one no conversion knows", 4711, "CP936", chinese[0], chinese[1], chinese[2]},
        {"950", 950, "CP950", "基本資料", "導線型號", "鋼芯鋁絞線"},
        {"1252", 1252, "CP1252", "Umsätze", "Straße", "Bestellwert in €"},
    };
    struct Setting {
        const char* name;
        const char* value;
    };
    // The values other than the unset one name charsets that are wrong for at least some of the
    // cases, so a reader that followed the environment would return garbled names and texts.
    const Setting settings[] = {
        {"MDB_JET3_CHARSET", nullptr}, {"MDB_JET3_CHARSET", "CP1252"}, {"MDB_JET3_CHARSET", "CP936"},
        {"MDBICONV", "ISO-8859-1"},
    };
    TempDir dir;
    for (const Setting& setting : settings) {
        // Lives until the end of the round, so it covers each generated file and the fixture read
        // after them, and is undone before the next setting is applied.
        const EnvironmentVariable env(setting.name, setting.value);
        SCOPED_TRACE(std::string(setting.name) + "=" + (setting.value ? setting.value : "(none)"));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            test::jet3::Table t;
            t.name = c.table;
            t.columns = {{"No", test::jet3::Type::Long, 4}, {c.field, test::jet3::Type::Text, 100}};
            // A text, an empty text and a Null in the same column: the expected rows below keep
            // the last two apart.
            t.rows = {{Value(1), Value(c.text)}, {Value(2), Value("")}, {Value(3), Value()}};
            test::jet3::FileOptions options;
            options.headerFrom = Fixture();
            options.codePage = c.declared;
            options.charset = c.writtenIn;
            const std::string path = dir.file("old.mdb");
            test::jet3::writeFile(path, {t}, options);
            const auto tables = readJetFile(path);
            ASSERT_EQ(tables.size(), 1u);
            EXPECT_EQ(tables[0].name, c.table);
            ASSERT_EQ(tables[0].columns.size(), 2u);
            EXPECT_EQ(tables[0].columns[1].name, c.field);
            const std::vector<std::vector<Value>> rows = {
                {Value(std::int64_t(1)), Value(c.text)}, {Value(std::int64_t(2)), Value("")}, {Value(std::int64_t(3)), Value()}};
            EXPECT_EQ(tables[0].rows, rows);
        }
        // The fixture declares 1252.
        const auto fixture = readJetFile(Fixture(), [](const std::string& name) { return name == "Customers"; });
        // The filter wants only "Customers", yet a table that is not wanted is still listed by
        // name, so the last name can be checked without reading its rows.
        EXPECT_EQ(fixture.back().name, "Umsätze");
        EXPECT_EQ(cell(tableOf(fixture, "Customers"), 1, "Address"), Value("Avda. de la Constitución 2222"));
    }
}

// The fixture with its header declaring 936 and every "Shippers" written as the bytes of
// "基本资料" in that code page (BB F9 B1 BE D7 CA C1 CF, as long): the table is listed under its
// Chinese name with its rows, and the German "Umsätze" reads as code page 936 has it (ä and t
// form one character there).
TEST(JetFile, AFixtureCopyDeclaring936ReadsItsNamesInThatCodePage) {
    TempDir dir;
    std::string bytes = readFile(Fixture());
    // The code page lies in the scrambled part of the header: changed by its difference.
    bytes[0x3C] = static_cast<char>(bytes[0x3C] ^ ((1252 ^ 936) & 0xff));
    // XOR with old ^ new changes a value scrambled by XOR without knowing the key. 1252 is 0x04E4
    // and 936 is 0x03A8, which differ by 0x074C: 0x4C goes into the low byte at 0x3C and 0x07 into
    // the high byte here.
    bytes[0x3D] = static_cast<char>(bytes[0x3D] ^ ((1252 ^ 936) >> 8));
    const std::string gbk = "\xBB\xF9\xB1\xBE\xD7\xCA\xC1\xCF";
    // Replacing eight bytes by eight moves nothing, so every offset in the file stays valid. The
    // next search may start at the same place, because the new bytes no longer match, and the loop
    // ends.
    for (std::size_t at = bytes.find("Shippers"); at != std::string::npos; at = bytes.find("Shippers", at))
        bytes.replace(at, gbk.size(), gbk);
    writeFile(dir.file("936.mdb"), bytes);
    const auto tables = readJetFile(dir.file("936.mdb"));
    // Guards the indexes 3 and 8 below, the places that "Shippers" and "Umsätze" have in the
    // unchanged fixture.
    ASSERT_EQ(tables.size(), 9u);
    EXPECT_EQ(tables[3].name, "基本资料");
    ASSERT_EQ(tables[3].rows.size(), 3u);
    EXPECT_EQ(cell(tables[3], 0, "CompanyName"), Value("Speedy Express"));
    EXPECT_EQ(tables[8].name, "Ums鋞ze");
}

TEST(JetFile, OnlyTheWantedTablesAreRead) {
    const auto tables = readJetFile(Fixture(), [](const std::string& name) { return name == "Shippers"; });
    ASSERT_EQ(tables.size(), 9u);
    for (const JetTable& t : tables) {
        // The flag tells a table that was passed over from one that was read and has no rows; both
        // have an empty row list.
        EXPECT_EQ(t.read, t.name == "Shippers") << t.name;
        EXPECT_EQ(t.rows.size(), t.name == "Shippers" ? 3u : 0u) << t.name;
    }
}

TEST(JetFile, FormatsByHeader) {
    TempDir dir;
    std::string jet3 = readFile(Fixture()).substr(0, 4096);
    std::string jet4 = jet3;
    // The byte at 0x14 is the version: 0 is Jet 3, while 1 here and 2 in the ACE header below
    // count as later formats.
    jet4[0x14] = 1;
    std::string ace = jet3;
    // Both names are 15 characters long, so the version byte stays at 0x14.
    ace.replace(4, 15, "Standard ACE DB");
    ace[0x14] = 2;
    struct Case {
        const char* name;
        std::string bytes;
        JetFormat format;
    };
    // The short file has 20 bytes, offsets 0 to 19: the whole magic but no version byte, so it has
    // no format. The text file has the magic at offset 0 instead of 4 and is not recognized
    // either.
    const Case cases[] = {
        {"jet3.mdb", jet3, JetFormat::Jet3},
        {"jet4.mdb", jet4, JetFormat::Later},
        {"ace.accdb", ace, JetFormat::Later},
        {"short.mdb", jet3.substr(0, 0x14), JetFormat::None},
        {"empty.mdb", "", JetFormat::None},
        {"sqlite.qzd", readFile(KESTA_TEMPLATE_PATH), JetFormat::None},
        {"text.qzd", "Standard Jet DB, but as text and not at its place", JetFormat::None},
    };
    for (const Case& c : cases) {
        writeFile(dir.file(c.name), c.bytes);
        EXPECT_EQ(jetFormatOf(dir.file(c.name)), c.format) << c.name;
    }
    // A path that is missing or is a folder gives None here, whereas readJetFile raises an error
    // of its own for each.
    EXPECT_EQ(jetFormatOf(dir.file("missing.mdb")), JetFormat::None);
    EXPECT_EQ(jetFormatOf(dir.path()), JetFormat::None);
}

TEST(JetFile, FilesThatCannotBeReadAreRefused) {
    TempDir dir;
    const std::string bytes = readFile(Fixture());
    std::string jet4 = bytes;
    jet4[0x14] = 1;
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cuts fall within the header, after the first page of 2048 bytes, and 100 bytes into the
    // fourth page (6244 bytes). The Jet 4 copy is complete and differs only in its version byte,
    // so that alone must be enough to refuse it.
    const Case cases[] = {
        {"header.mdb", bytes.substr(0, 0x20)},
        {"first-page.mdb", bytes.substr(0, 2048)},
        {"catalogue-cut.mdb", bytes.substr(0, 3 * 2048 + 100)},
        {"jet4.mdb", jet4},
        {"text.mdb", "not a database at all"},
    };
    for (const Case& c : cases) {
        writeFile(dir.file(c.name), c.bytes);
        EXPECT_EQ(errorOf([&] { readJetFile(dir.file(c.name)); }), err::UnrecognizedFormat) << c.name;
    }
    // Trouble with the path keeps its own error numbers, so a caller can tell it from a file whose
    // content is no readable database.
    EXPECT_EQ(errorOf([&] { readJetFile(dir.file("missing.mdb")); }), err::FileNotFoundDb);
    EXPECT_EQ(errorOf([&] { readJetFile(dir.path()); }), err::InvalidPath);
}

TEST(JetFile, AReportThatIsCutOrChangedIsRefused) {
    JetTable t;
    t.name = "T";
    t.read = true;
    t.columns = {{"a", FieldType::Text, 10}, {"b", FieldType::Double, 8}, {"c", FieldType::LongBinary, 0}};
    // The second row is Null in every column, so the round trip covers Null for a text, a number
    // and a binary value.
    t.rows = {{Value("x"), Value(1.5), Value(Bytes{1, 2, 3})}, {Value(), Value(), Value()}};
    const std::string names = encodeJetNames({"T"});
    const std::string report = names + encodeJetTable(t) + encodeJetEnd();
    std::size_t consumed = 0;
    // On success, consumed is the offset just past the names; the tables are decoded from there,
    // in the same buffer.
    ASSERT_TRUE(decodeJetNames(report, consumed));
    ASSERT_EQ(consumed, names.size());
    const auto back = decodeJetTables(report, consumed);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].rows, t.rows);
    // Every shorter report and every report with one byte changed: refused or decoded, never
    // read past its end.
    for (std::size_t n = consumed; n < report.size(); ++n)
        EXPECT_EQ(errorOf([&] { decodeJetTables(report.substr(0, n), consumed); }), err::UnrecognizedFormat) << n;
    // Success is allowed as well, since a changed byte inside a value may simply decode as another
    // value. What must not appear is a different error.
    for (std::size_t i = consumed; i < report.size(); ++i) {
        std::string changed = report;
        changed[i] = static_cast<char>(0xff);
        const int e = errorOf([&] { decodeJetTables(changed, consumed); });
        EXPECT_TRUE(e == 0 || e == err::UnrecognizedFormat) << i;
    }
    // Incomplete names are answered with false, not with an error as cut tables are. This runs
    // over each proper prefix, the empty one included.
    for (std::size_t n = 0; n < names.size(); ++n) {
        std::size_t c = 0;
        EXPECT_FALSE(decodeJetNames(names.substr(0, n), c)) << n;
    }
}

// Damaged copies read whole, every table with its rows: each gives tables, 3343 or 3049 (a table
// that cannot be read whole), within the time limit, and the copy is never changed.
TEST(JetFile, MutatedCopiesReadWholeOrAreRefused) {
    TempDir dir;
    const std::string base = readFile(Fixture());
    // The limit is a global that other tests in this process share, so it is kept here and put
    // back at the end.
    const int savedLimit = JetReaderTimeLimitMs;
    JetReaderTimeLimitMs = 5000;
    // The fixed seed gives the same damaged copies on each run, so a round number in a failure
    // leads back to its file. Adding, removing or reordering a draw changes the rounds that
    // follow.
    std::mt19937 rng(20261217);
    const std::string path = dir.file("old.mdb");
    int read = 0, refused = 0;
    for (int round = 0; round < 24; ++round) {
        std::string bytes = base;
        // From 1 to 32 writes. Two may hit the same byte, or a write may leave it as it was, so
        // fewer bytes can really differ.
        const int changes = 1 + static_cast<int>(rng() % 32);
        for (int c = 0; c < changes; ++c) bytes[rng() % bytes.size()] = static_cast<char>(rng() & 0xff);
        // Rounds 4, 9, 14 and 19 are also cut, to a length from 0 to one byte less than the whole.
        if (round % 5 == 4) bytes.resize(rng() % bytes.size());
        writeFile(path, bytes);
        const auto started = std::chrono::steady_clock::now();
        const int e = errorOf([&] { readJetFile(path); });
        // Two seconds more than the reader's limit of 5000 ms, to leave room for starting and
        // ending the read.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(7)) << "round " << round;
        EXPECT_TRUE(e == 0 || e == err::UnrecognizedFormat || e == err::DamagedPart) << "round " << round << ": " << e;
        (e == 0 ? read : refused)++;
        EXPECT_EQ(readFile(path), bytes) << "round " << round;
    }
    JetReaderTimeLimitMs = savedLimit;
    // Shows only that each round was counted: a copy with an unexpected error also counts as
    // refused here and is reported by the check on its number above.
    EXPECT_EQ(read + refused, 24);
}

// A file that the reader cannot read within its limits is said as such, naming the file, and
// not called damaged: a reader given no time, a file larger than the format allows.
TEST(JetFile, AFilePastTheReadersLimitsIsSaidToBe) {
    TempDir dir;
    const std::string made = dir.file("made.mdb");
    // A valid file with one table and one row, so neither its content nor its size gives the
    // reader a reason to refuse it.
    test::jet3::writeFile(made, {[] {
                              test::jet3::Table t;
                              t.name = "T";
                              t.columns = {{"a", test::jet3::Type::Long, 4}};
                              t.rows = {{Value(1)}};
                              return t;
                          }()},
                          [] {
                              test::jet3::FileOptions o;
                              o.headerFrom = Fixture();
                              return o;
                          }());
    // The space and the Chinese characters check that the message carries the path unchanged.
    const std::string large = dir.file("大 文件.mdb");
    std::filesystem::copy_file(made, large);
    // One page of 2048 bytes beyond 1 GiB. The start is still the valid small file and the added
    // part reads as zeros, so size is what sets this copy apart.
    std::filesystem::resize_file(large, (std::uintmax_t(1) << 30) + 2048);  // sparse
    struct Case {
        std::string path;
        int timeLimitMs;
    };
    // Each case meets one limit: the small file gets no time at all, while the large one gets a
    // minute, so that its size is the reason.
    const Case cases[] = {{made, 0}, {large, 60000}};
    const int savedLimit = JetReaderTimeLimitMs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        JetReaderTimeLimitMs = c.timeLimitMs;
        // Caught by hand because the description is checked along with the number; both limits
        // give the same sentence with the path in it.
        try {
            readJetFile(c.path);
            ADD_FAILURE() << "read";
        } catch (const DbError& e) {
            EXPECT_EQ(e.number, err::Operation);
            EXPECT_EQ(e.description, "无法在读取程序限定的时间和大小内读完文件 '" + c.path + "'。");
        }
    }
    JetReaderTimeLimitMs = savedLimit;
}

// A read that its caller stops ends at once with 3059.
TEST(JetFile, AReadThatIsStoppedEnds) {
    int calls = 0;
    const auto started = std::chrono::steady_clock::now();
    // The callback answers whether to go on: the first call gives 1 < 2, true, and the second 2 <
    // 2, false, which stops the read. The empty second argument sets no table filter.
    EXPECT_EQ(errorOf([&] { readJetFile(Fixture(), {}, [&] { return ++calls < 2; }); }), 3059);
    // Exactly two calls: the reader asked again after the first answer, and no more once it was
    // told to stop.
    EXPECT_EQ(calls, 2);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

}  // namespace
}  // namespace kesta::db
