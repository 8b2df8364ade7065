// The six sag-observation record tables: every field the window writes, in its writer order,
// and only the fields of the table's method.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "schema/sag_tables.h"
#include "schema/tables.h"

namespace kesta::schema {
namespace {

std::vector<std::string> names(const db::TableDef& t) {
    std::vector<std::string> n;
    for (const db::FieldDef& f : t.fields) n.push_back(f.name);
    return n;
}

// The fields the save writes for a method, in the order it writes them.
std::vector<std::string> writerOrder(bool intercept, bool horizontal, bool angles, bool levelSight) {
    std::vector<std::string> n = {"序号", "编号", "计算日期", ResultSeparator, "观测方法", "耐张段起始杆号",
                                  "耐张段末端杆号", "代表档距(m)", "观测对象", "观测档档距(m)", "线高差(m)",
                                  "观测端高低", "观测端杆号", "被观测端杆号", "孤立档", "孤立档弛度是否修正",
                                  "观测档中耐张串位置", "设计资料中较低温度(℃)", "设计资料中较高温度(℃)",
                                  "降温补偿度数(℃)"};
    if (intercept) n.push_back("观测端垂直截距(m)");
    if (horizontal) n.push_back("观测端水平距离(m)");
    if (angles) n.push_back("线间距(m)");
    for (int i = 1; i <= 10; ++i) {
        const std::string k = std::to_string(i);
        n.push_back("T" + k + "(℃)");
        n.push_back("f" + k + "(m)");
        if (intercept) n.push_back("b" + k + "(m)");
        if (angles)
            for (const char* a : {"θ", "平扫θ", "平扫α"}) n.push_back(a + k);
        if (levelSight) {
            n.push_back("高端平视高差" + k + "(m)");
            n.push_back("低端平视高差" + k + "(m)");
        }
    }
    n.push_back("计算方法");
    for (const char* f : {"应力表中较大档距 L大(m)", "应力表中较小档距 L小(m)", "较小档距较低温度应力 σ小低(MPa)",
                          "较大档距较低温度应力 σ大低(MPa)", "较小档距较高温度应力 σ小高(MPa)",
                          "较大档距较高温度应力 σ大高(MPa)", "弛度表中较大档距 L大(m)", "弛度表中较小档距 L小(m)",
                          "较小档距较低温度对应弛度 f小低(m)", "较大档距较低温度对应弛度 f大低(m)",
                          "较小档距较高温度对应弛度 f小高(m)", "较大档距较高温度对应弛度 f大高(m)"})
        n.push_back(f);
    return n;
}

TEST(SagObservationTables, EveryFieldOfTheMethodInWriterOrder) {
    struct Case {
        const char* table;
        bool intercept, horizontal, angles, levelSight;
        std::size_t count;
    };
    const Case cases[] = {
        {"K2平行四边形法", false, false, false, false, 53},
        {"K3异长法", true, false, false, false, 64},
        {"K4档端角度法", true, false, true, false, 95},
        {"K5档内角度法", true, true, true, false, 96},
        {"K6档外角度法", true, true, true, false, 96},
        {"K8平视法", false, false, false, true, 73},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const db::TableDef t = sagObservationTable(c.table);
        EXPECT_EQ(t.name, c.table);
        EXPECT_EQ(names(t), writerOrder(c.intercept, c.horizontal, c.angles, c.levelSight));
        EXPECT_EQ(t.fields.size(), c.count);
        // The template holds the same declaration.
        const db::TableDef* declared = findTableDef(c.table);
        ASSERT_NE(declared, nullptr);
        EXPECT_EQ(names(*declared), names(t));
        // "序号" and the design data's three temperatures are whole numbers, the rest texts
        // with room for any number a box can show.
        for (const db::FieldDef& f : t.fields) {
            SCOPED_TRACE(f.name);
            const bool whole = f.name == "序号" || f.name == "设计资料中较低温度(℃)" ||
                               f.name == "设计资料中较高温度(℃)" || f.name == "降温补偿度数(℃)";
            EXPECT_EQ(f.type, whole ? db::FieldType::Long : db::FieldType::Text);
            if (f.name.find("(m)") != std::string::npos || f.name.find("(MPa)") != std::string::npos ||
                f.name.find("杆号") != std::string::npos) {
                EXPECT_GE(f.size, 25);
            }
        }
        // "序号" not unique, "编号" unique.
        ASSERT_EQ(t.indexes.size(), 2u);
        EXPECT_FALSE(t.indexes[0].unique);
        EXPECT_TRUE(t.indexes[1].unique);
    }
}

}  // namespace
}  // namespace kesta::schema
