// The template's common line data table and the two type catalogues.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "test_paths.h"

using namespace kesta;

namespace {

// Gives each test its own copy of the template database in a fresh temporary directory, so a test
// may add records without changing the template or what another test sees. SetUp makes the
// directory, copies the file and opens it; TearDown undoes this in reverse.
class CommonTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. The name must end in six X characters,
        // which mkdtemp overwrites in place, so the pattern has to be a writable string rather
        // than a literal.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kesta-common-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Taken only after mkdtemp has succeeded, because until then the pattern still holds the X
        // placeholders and names no directory.
        dir = pattern;
        path = dir + "/doc.qzd";
        std::filesystem::copy_file(KESTA_TEMPLATE_PATH, path);
        database = db::Database::open(path);
    }
    void TearDown() override {
        // The database is released before its directory is deleted, so the file is no longer held
        // through this pointer when it goes.
        database.reset();
        std::filesystem::remove_all(dir);
    }
    std::string dir, path;
    std::unique_ptr<db::Database> database;
};

TEST_F(CommonTablesTest, CommonDataTableHasTheSeventeenFieldsAndNoRecord) {
    ASSERT_TRUE(database->hasTable("基本资料"));
    const db::TableDef def = database->tableDef("基本资料");
    const char* names[] = {"地线型号", "地线每米自重(N)", "地线截面积(mm2)", "地线弹性模量(MPa)", "导线型号",
                           "导线每米自重(N)", "导线截面积(mm2)", "导线弹性模量(MPa)", "现场最低温度(℃)",
                           "降温补偿度数(℃)", "温度间隔(℃)", "计算次数", "较低温度(℃)", "较高温度(℃)",
                           "设计院提供资料", "耐张绝缘子串平均重力(N)", "耐张绝缘子串平均长度(m)"};
    // Since the listed names are all different, an equal count together with a successful lookup
    // of each name also proves that the table has no further field.
    ASSERT_EQ(def.fields.size(), std::size(names));
    for (const char* n : names) EXPECT_NE(def.field(n), nullptr) << n;
    EXPECT_EQ(database->rowCount("基本资料"), 0);

    // No defaults: a record that sets only the ground-wire type leaves every other field Null.
    auto rs = database->openRecordset("基本资料");
    rs->addNew();
    rs->setValue("地线型号", db::Value("7.8"));
    rs->update();
    // The row is fetched again before it is checked. The table was empty until now, so moveFirst
    // can only land on the record just added.
    rs->requery();
    rs->moveFirst();
    for (const char* n : names)
        if (std::string(n) != "地线型号") {
            EXPECT_TRUE(rs->value(n).isNull()) << n;
        }
}

// Reads the catalogue rows in their stored order (the order the picker lists them).
struct StoredRow {
    // Section, weight and modulus are kept both as text and as numbers: the text shows how a value
    // is displayed, and the double lets the test compare it within a tolerance.
    std::string designation, structure, sectionText, weightText, modulusText;
    double section, weight, modulus;
};
// Columns are read by position: 0 designation, 1 section, 2 weight, 3 modulus, 4 structure. The
// braces below fill StoredRow in member order, which is why the indexes run 0, 4, 1, 2, 3, 1, 2,
// 3; reordering the members means reordering the reads.
std::vector<StoredRow> ReadCatalogue(db::Database& database, const char* table) {
    std::vector<StoredRow> out;
    auto rs = database.openRecordset(table, db::RecordsetType::Dynaset);
    // An empty table returns here, before moveFirst is asked to go to a row that does not exist.
    if (rs->recordCount() == 0) return out;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out.push_back({rs->value(0).toText(), rs->value(4).toText(), rs->value(1).toText(),
                       rs->value(2).toText(), rs->value(3).toText(), rs->value(1).toDouble(),
                       rs->value(2).toDouble(), rs->value(3).toDouble()});
    return out;
}

// Compares the stored rows with the expected list position by position, so a change in the order
// of the rows fails just as a wrong value does.
TEST_F(CommonTablesTest, ConductorCatalogueHoldsTheSteelCoredAluminiumSizes) {
    // GB 1179-83 steel-cored aluminium (LGJ): aluminium and steel sections as the standard
    // tabulates them (n·π·d²/4 of each stranding, to 0.01 mm²), the mass per km, and the final
    // modulus of the stranding (26/7 and 7/7: 76000 MPa, 24/7: 73000, 54/7: 69000, 48/7:
    // 65000, 45/7: 63000). The table keeps the total section and the weight in N/m
    // (kg/km · 9.80665 / 1000, to 0.0001 N/m).
    struct Conductor {
        const char* designation;
        double aluminium, steel;  // mm²
        double kgPerKm;
        // For the first row, 380.8 kg/km · 9.80665 / 1000 = 3.73437, kept as 3.7344.
        double newtonPerMetre;
        double modulus;
        const char* structure;
    };
    const Conductor expected[] = {
        {"LGJ-95/15", 94.39, 15.33, 380.8, 3.7344, 76000, "26/2.15+7/1.67"},
        {"LGJ-95/20", 95.14, 18.82, 408.9, 4.0099, 76000, "7/4.16+7/1.85"},
        {"LGJ-120/20", 115.67, 18.82, 466.8, 4.5777, 76000, "26/2.38+7/1.85"},
        {"LGJ-150/20", 145.68, 18.82, 549.4, 5.3878, 73000, "24/2.78+7/1.85"},
        {"LGJ-150/25", 148.86, 24.25, 601.0, 5.8938, 76000, "26/2.70+7/2.10"},
        {"LGJ-185/25", 187.03, 24.25, 706.1, 6.9245, 73000, "24/3.15+7/2.10"},
        {"LGJ-185/30", 181.34, 29.59, 732.6, 7.1844, 76000, "26/2.98+7/2.32"},
        {"LGJ-210/25", 209.02, 27.10, 789.1, 7.7384, 73000, "24/3.33+7/2.22"},
        {"LGJ-210/35", 211.73, 34.36, 853.9, 8.3739, 76000, "26/3.22+7/2.50"},
        {"LGJ-240/30", 244.29, 31.67, 922.2, 9.0437, 73000, "24/3.60+7/2.40"},
        {"LGJ-240/40", 238.84, 38.90, 964.3, 9.4566, 76000, "26/3.42+7/2.66"},
        {"LGJ-300/25", 306.21, 27.10, 1058.0, 10.3754, 65000, "48/2.85+7/2.22"},
        {"LGJ-300/40", 300.09, 38.90, 1133.0, 11.1109, 73000, "24/3.99+7/2.66"},
        {"LGJ-300/50", 299.54, 48.82, 1210.0, 11.8660, 76000, "26/3.83+7/2.98"},
        {"LGJ-400/35", 390.88, 34.36, 1349.0, 13.2292, 65000, "48/3.22+7/2.50"},
        {"LGJ-400/50", 399.72, 51.82, 1511.0, 14.8178, 69000, "54/3.07+7/3.07"},
        {"LGJ-400/65", 398.94, 65.06, 1611.0, 15.7985, 76000, "26/4.42+7/3.44"},
        {"LGJ-500/35", 497.01, 34.36, 1642.0, 16.1025, 63000, "45/3.75+7/2.50"},
        {"LGJ-500/45", 488.58, 43.10, 1688.0, 16.5536, 65000, "48/3.60+7/2.80"},
        {"LGJ-630/45", 623.45, 43.10, 2060.0, 20.2017, 63000, "45/4.20+7/2.80"},
        {"LGJ-630/55", 639.92, 56.30, 2209.0, 21.6629, 65000, "48/4.12+7/3.20"},
        {"LGJ-720/50", 725.27, 50.14, 2397.0, 23.5065, 63000, "45/4.53+7/3.02"},
    };
    const std::vector<StoredRow> stored = ReadCatalogue(*database, "导线型号");
    // This has to be an ASSERT: the loop runs to stored.size() and indexes expected with the same
    // k, so a surplus row would read past the end of the array.
    ASSERT_EQ(stored.size(), std::size(expected));
    for (std::size_t k = 0; k < stored.size(); ++k) {
        const Conductor& c = expected[k];
        const StoredRow& r = stored[k];
        // Adds the designation to any failure in this pass, since the checks themselves print only
        // the values.
        SCOPED_TRACE(c.designation);
        EXPECT_EQ(r.designation, c.designation);
        EXPECT_EQ(r.structure, c.structure);
        // The table holds one total, so the two parts are added: 94.39 + 15.33 = 109.72 for the
        // first row. The tolerance only absorbs the rounding of that sum.
        EXPECT_NEAR(r.section, c.aluminium + c.steel, 1e-9);
        EXPECT_NEAR(r.weight, c.newtonPerMetre, 1e-9);
        // Compared exactly, because whole numbers of this size have no rounding error in a double.
        EXPECT_EQ(r.modulus, c.modulus);
    }
    // The first conductor row, as the picker shows it.
    EXPECT_EQ(stored[0].sectionText, "109.72");
    EXPECT_EQ(stored[0].weightText, "3.7344");
    EXPECT_EQ(stored[0].modulusText, "76000");
}

TEST_F(CommonTablesTest, GroundWireCatalogueHoldsTheSteelStrandSizes) {
    // GB 1200-88 galvanised steel strand, listed by its nominal diameter: 1×7 of wires d/3,
    // 1×19 of wires d/5; section n·π·d²/4 to 0.01 mm²; the mass per km; final modulus 181400
    // MPa for 1×7 and 176400 MPa for 1×19.
    struct GroundWire {
        const char* diameter;  // the designation
        // Selects the factor in the diameter check at the end of the loop: with wires of 2.20 mm,
        // 7 wires give 2.20 · 3 = 6.6 and 19 wires give 2.20 · 5 = 11.0, which are the
        // designations of those rows.
        int wires;
        double wireDiameter;  // mm
        // For the first row, 7 · π · 2.20² / 4 = 26.609, kept as 26.61.
        double section;       // mm²
        double kgPerKm;
        double newtonPerMetre;
        double modulus;
        const char* structure;
    };
    const GroundWire expected[] = {
        {"6.6", 7, 2.20, 26.61, 208.1, 2.0408, 181400, "1×7"},
        {"7.8", 7, 2.60, 37.17, 290.6, 2.8498, 181400, "1×7"},
        {"9.0", 7, 3.00, 49.48, 386.9, 3.7942, 181400, "1×7"},
        {"9.6", 7, 3.20, 56.30, 440.2, 4.3169, 181400, "1×7"},
        {"10.5", 7, 3.50, 67.35, 526.6, 5.1642, 181400, "1×7"},
        {"11.0", 19, 2.20, 72.23, 567.6, 5.5663, 176400, "1×19"},
        {"13.0", 19, 2.60, 100.88, 792.7, 7.7737, 176400, "1×19"},
        {"15.0", 19, 3.00, 134.30, 1055.3, 10.3490, 176400, "1×19"},
    };
    const std::vector<StoredRow> stored = ReadCatalogue(*database, "地线型号");
    // Stops the test on a different row count, which keeps expected[k] within its array.
    ASSERT_EQ(stored.size(), std::size(expected));
    for (std::size_t k = 0; k < stored.size(); ++k) {
        const GroundWire& c = expected[k];
        const StoredRow& r = stored[k];
        SCOPED_TRACE(c.diameter);
        EXPECT_EQ(r.designation, c.diameter);
        EXPECT_EQ(r.structure, c.structure);
        EXPECT_NEAR(r.section, c.section, 1e-9);
        EXPECT_NEAR(r.weight, c.newtonPerMetre, 1e-9);
        EXPECT_EQ(r.modulus, c.modulus);
        // The strand's diameter is its wire diameter times 3 (1×7) or 5 (1×19).
        EXPECT_NEAR(std::stod(r.designation), c.wireDiameter * (c.wires == 7 ? 3 : 5), 1e-9);
    }
}

}  // namespace
