// The template's common line data table and the two type catalogues.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

using namespace kesta;

namespace {

class CommonTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kesta-common-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/doc.qzd";
        std::filesystem::copy_file(KESTA_TEMPLATE_PATH, path);
        database = db::Database::open(path);
    }
    void TearDown() override {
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
    ASSERT_EQ(def.fields.size(), std::size(names));
    for (const char* n : names) EXPECT_NE(def.field(n), nullptr) << n;
    EXPECT_EQ(database->rowCount("基本资料"), 0);

    // No defaults: a record that sets only the ground-wire type leaves every other field Null.
    auto rs = database->openRecordset("基本资料");
    rs->addNew();
    rs->setValue("地线型号", db::Value("7.8"));
    rs->update();
    rs->requery();
    rs->moveFirst();
    for (const char* n : names)
        if (std::string(n) != "地线型号") {
            EXPECT_TRUE(rs->value(n).isNull()) << n;
        }
}

TEST_F(CommonTablesTest, CataloguesHoldStandardRowsInNewtonPerMetre) {
    struct Case {
        const char* table;
        int minRows;
        const char* designation;
        double section, kgPerKm, modulus;
        const char* structure;
    };
    const Case cases[] = {
        {"导线型号", 20, "LGJ-95/15", 109.72, 380.8, 76000, "26/2.15+7/1.67"},
        {"导线型号", 20, "LGJ-240/30", 275.96, 922.2, 73000, "24/3.60+7/2.40"},
        {"导线型号", 20, "LGJ-720/50", 775.41, 2397, 63000, "45/4.53+7/3.02"},
        {"地线型号", 6, "7.8", 37.17, 290.6, 181400, "1×7"},
        {"地线型号", 6, "13.0", 100.88, 792.7, 176400, "1×19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.designation);
        auto rs = database->openRecordset(c.table, db::RecordsetType::Dynaset);
        EXPECT_GE(rs->recordCount(), c.minRows);
        bool found = false;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            // Every row is complete and plausible.
            EXPECT_FALSE(rs->value(0).toText().empty());
            for (int i = 1; i <= 3; ++i) EXPECT_GT(rs->value(i).toDouble(), 0.0);
            if (rs->value(0).toText() != c.designation) continue;
            found = true;
            EXPECT_DOUBLE_EQ(rs->value(1).toDouble(), c.section);
            EXPECT_NEAR(rs->value(2).toDouble(), c.kgPerKm * 9.80665 / 1000.0, 0.00005);
            EXPECT_EQ(rs->value(2).toText().size() <= 7, true) << rs->value(2).toText();
            EXPECT_DOUBLE_EQ(rs->value(3).toDouble(), c.modulus);
            EXPECT_EQ(rs->value(4).toText(), c.structure);
        }
        EXPECT_TRUE(found);
    }
    // The first conductor row, as the picker shows it.
    auto rs = database->openRecordset("导线型号", db::RecordsetType::Dynaset);
    rs->moveFirst();
    EXPECT_EQ(rs->value(0).toText(), "LGJ-95/15");
    EXPECT_EQ(rs->value(1).toText(), "109.72");
    EXPECT_EQ(rs->value(2).toText(), "3.7344");
    EXPECT_EQ(rs->value(3).toText(), "76000");
}

}  // namespace
