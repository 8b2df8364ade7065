// The report definitions: every report with its command, title, width and bound fields, the
// headings that differ from their fields, and the bound fields held against the declarations
// of the tables the reports read.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/db/tabledef.h"
#include "records/report_data.h"
#include "records/report_definitions.h"
#include "schema/tables.h"

namespace kesta {
namespace {

using report::ReportDefinition;
using report::SectionKind;

struct Expected {
    const char* name;
    const char* member;
    const char* title;
    int width;
    std::size_t fields;
    const char* first;  // first bound field in reading order
    const char* last;   // last bound field in reading order
};

const Expected kReports[] = {
    {"ReportC1", "C1方坑_分组", "带边坡基础坑土石方量", 10000, 13, "编号", "土石方量 P(t)"},
    {"ReportD1", "D1基础分坑_分组", "基础分坑计算", 14925, 50, "编号", "θ_D4"},
    {"ReportE1", "E1地锚材料_分组", "埋入式地锚材料计算", 10000, 9, "编号", "地锚容许拉力 Q(kN)"},
    {"ReportE2", "E2地锚埋深_分组", "土中埋入式地锚抗拔力计算", 10000, 9, "编号", "地锚承载能力 Q(kN)"},
    {"ReportG4", "G4混凝土配方_分组", "混凝土配方", 15090, 17, "编号", "计算方法"},
    {"ReportG9", "G9不等高基础_分组", "不等高基础角钢根开计算", 15000, 19, "编号", "角钢棱BD之间连线长度 Dbd(m)"},
    {"ReportG11", "G11基础模板_分组", "主材插入式基础梯形模板计算", 15007, 14, "编号", "模板斜边长 L4(m)"},
    {"ReportI1_1", "I1塔重心_分组", "塔总重和重心位置计算", 14972, 26, "编号", "补强梁高度 h补(m)"},
    {"ReportI1_2", "I1杆重心_分组", "杆总重和重心位置计算", 15000, 20, "编号", "杆型"},
    {"ReportK1", "K1代表档距_分组", "代表档距", 13770, 63, "编号", "高差 h30(m)"},
    {"ReportK2", "K2平行四边形法_分组", "平行四边形法弛度观测", 12813, 43, "编号", "f10(m)"},
    {"ReportK3", "K3异长法_分组", "异长法、平行四边形法弛度观测", 12885, 54, "编号", "b10(m)"},
    {"ReportK4", "K4档端角度法_分组", "档端角度法、平行四边形法弛度观测", 15015, 85, "观测档档距(m)", "平扫α10"},
    {"ReportK5", "K5档内角度法_分组", "档内角度法、平行四边形法弛度观测", 15017, 86, "观测档档距(m)", "平扫α10"},
    {"ReportK6", "K6档外角度法_分组", "档外角度法、平行四边形法弛度观测", 15000, 86, "观测档档距(m)", "平扫α10"},
    {"ReportK7", "K7档侧角度法_分组", "档侧角度法弛度观测", 15000, 12, "编号", "A端相对于B端高低"},
    {"ReportK8", "K8平视法_分组", "平视法弛度观测", 12903, 55, "观测档档距(m)", "低端平视高差10(m)"},
    {"ReportK9", "K9倾斜档_分组", "连续倾斜地形弛度观测", 15064, 134, "观测档档距(m)", "竣工低端平视高差10(m)"},
    {"ReportL6", "L6地面画印_分组", "地面画印紧线法施工", 14960, 39, "编号", "导线对地间距(m)"},
    {"ReportL9", "L9四分裂_分组", "四分裂导线高空画印线长调整量", 14910, 64, "编号", "外相ΔL内下(m)"},
    {"ReportM1", "M1拉线长_分组", "拉线角度校核和拉线长度计算", 14593, 16, "编号", "拉线裁切长度 L(m)"},
    {"ReportN4", "N4跳线长_分组", "一段或二段型跳线的长度计算", 14286, 59, "分裂子导线根数", "内下总跳线长(m)"},
    {"Report装配线测量", "装配线测量", "装配式架线线长计算 - 各档参数", 9915, 8, "档号", "h(m)"},
    {"Report运距", "运距", "运输情况表", 9948, 12, "杆塔号", "总运量(吨)"},
    {"Report环状索道", "环状索道", "简易环状索道设计计算", 10011, 21, "承载索单件最大纵向水平力(kN)", "众钢索暴风水平风压力(kN)"},
    {"Report回弹仪表", "回弹仪表", "回弹值表", 9706, 20, "测区", "混凝土强度换算值 f(MPa)"},
    {"Report内抱杆表", "内抱杆表", "内拉线内悬浮抱杆分解组塔计算", 10000, 21, "次序", "承托钢丝绳的拉力 V'(kN)"},
    {"Report小抱杆", "小抱杆", "外拉线塔上抱杆分解组塔", 10065, 19, "次序", "每根提升钢丝绳张力f(kN)"},
    {"Report无拉线小抱杆", "无拉线小抱杆", "无拉线塔上小抱杆分解组塔计算", 10173, 17, "次序", "抱杆校核"},
    {"Report外拉线内抱杆", "外拉线内抱杆", "外拉线内悬浮抱杆分解组塔", 10000, 21, "次序", "承托钢丝绳的拉力 V'(kN)"},
    {"Report展放档距", "展放档距", "张力放线档距及计算结果", 10170, 33, "序号(后-前)", "31"},
    {"Report线盘档距", "线盘档距", "线盘布置档距及接头位置", 10000, 4, "杆号", "接头位置"},
    {"Report连倾档距", "连倾档距", "连续倾斜地形画印位置移量", 13437, 14, "杆号", "移印长度10(m)"},
    {"Report档距", "档距", "档距表", 7215, 3, "杆号", "悬挂点高差(m)"},
    {"Report公共档距", "公共档距_分组", "档距表", 8850, 5, "杆号", "转角(度)"},
    {"Report线型温度资料", "线型温度资料", "计算基本资料(线型、温度)", 8620, 17, "地线型号", "耐张绝缘子串平均长度(m)"},
    {"Report线型资料", "线型温度资料", "计算基本资料(线型)", 5714, 8, "地线型号", "导线弹性模量(MPa)"},
};

// A declared table with fields of its own beyond the record head.
bool hasOwnFields(const db::TableDef* t) {
    if (!t) return false;
    const std::set<std::string> head = {"序号", "编号", "计算日期", schema::ResultSeparator};
    return std::any_of(t->fields.begin(), t->fields.end(), [&](const db::FieldDef& f) { return !head.count(f.name); });
}

TEST(ReportDefinitions, EveryReportWithItsCommandTitleWidthAndFields) {
    ASSERT_EQ(records::reportDefinitions().size(), std::size(kReports));
    for (const Expected& e : kReports) {
        SCOPED_TRACE(e.name);
        const ReportDefinition* d = records::findReport(e.name);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->dataMember, e.member);
        EXPECT_EQ(d->title, e.title);
        EXPECT_EQ(d->width, e.width);
        EXPECT_EQ(d->margin, 850);
        EXPECT_EQ(d->orientation, e.width > 10173 ? report::Orientation::Landscape : report::Orientation::Portrait);
        const records::DataCommand* command = records::findDataCommand(d->dataMember);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->table, d->sourceTable);
        const std::vector<std::string> fields = report::boundFields(*d);
        // Each field once: a repeated name would mean a run expanded wrongly.
        std::set<std::string> distinct(fields.begin(), fields.end());
        EXPECT_EQ(distinct.size(), fields.size());
        ASSERT_EQ(fields.size(), e.fields);
        EXPECT_EQ(fields.front(), e.first);
        EXPECT_EQ(fields.back(), e.last);
        // Every bound field, not only the ends, is one the table declares (once the table has
        // fields of its own), and the fields stand in the band in reading order: top to bottom,
        // left to right.
        const db::TableDef* table = schema::findTableDef(d->sourceTable);
        if (hasOwnFields(table))
            for (const std::string& f : fields) {
                const db::FieldDef* declared = table->field(f);
                EXPECT_NE(declared, nullptr) << f << " is not declared in " << d->sourceTable;
                if (declared) EXPECT_NE(declared->type, db::FieldType::LongBinary) << f;
            }
        std::vector<const report::Item*> placed;
        for (const report::Item& i : d->detail.items)
            if (i.kind == report::ItemKind::Field) placed.push_back(&i);
        std::stable_sort(placed.begin(), placed.end(), [](const report::Item* a, const report::Item* b) {
            return a->y != b->y ? a->y < b->y : a->x < b->x;
        });
        std::vector<std::string> reading;
        for (const report::Item* i : placed) reading.push_back(i->text);
        EXPECT_EQ(reading, fields);
        EXPECT_EQ(d->caption, std::string(e.name) == "ReportL6" ? "报表" : records::PreviewCaption);
    }
}

std::string headingsOf(const ReportDefinition& d) {
    std::string out;
    for (const report::Item& i : d.pageHeader.items)
        if (i.kind == report::ItemKind::Label) out += "|" + i.text;
    return out + "|";
}

TEST(ReportDefinitions, HeadingsThatDifferFromTheirFields) {
    struct Case {
        const char* report;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const std::vector<Case> cases = {
        {"ReportK2", {"始杆号", "末杆号", "观测号", "被观测号", "档距(m)", "高差(m)", "弛度表L大(m)", "f小低(m)", "σ大高(MPa)", "f大低(m)", "耐张串位置"},
         {"观测端杆号", "观测档档距(m)"}},
        {"ReportK3", {"观测端垂直a(m)", "b10(m)"}, {"观测端 a(m)"}},
        {"ReportK5", {"观测端 a(m)", "观测端L'(m):", "平扫α10"}, {}},
        {"ReportK8", {"高h1(m)", "低h10(m)"}, {"高端平视高差1(m)"}},
        {"ReportK9", {"高h1(m)", "f10(m)", "b1(m)", "θ10"}, {"竣工f1(m)", "竣工高端平视高差1(m)"}},
        {"ReportC1", {"土石方量 P(吨)"}, {"土石方量 P(t)"}},
        {"ReportI1_1", {"塔总重 j(kN)", "塔重心高度 k(m)", "塔总高度 h(m)"}, {"杆塔总重 j(kN)"}},
        {"ReportK1", {"档距 L1", "高差 h30", "代表档距(m)"}, {"档距 L1(m)"}},
        {"ReportK7", {"观测档档距L(m)", "悬挂点高差H(m)"}, {}},
        {"Report回弹仪表", {"Rm 1", "Rm 16", "测区"}, {"1"}},
        {"Report运距", {"运距1(km)", "运距4(km)"}, {"运距1"}},
        {"ReportL6", {"挂点至中心Y直(m)", "耐张串重力Go(N)"}, {}},
        {"ReportL9", {"耐张串合计重量 Gj(N)", "内上线耐张串长度 λ内上(m)", "四分裂导线高空画印线长调整量"}, {"内相ΔL内上(m)"}},
        {"Report档距", {"档距 L(m)", "悬挂点高差 h(m)"}, {}},
    };
    for (const Case& c : cases) {
        const ReportDefinition* d = records::findReport(c.report);
        ASSERT_NE(d, nullptr) << c.report;
        const std::string h = headingsOf(*d);
        for (const std::string& p : c.present) EXPECT_NE(h.find("|" + p + "|"), std::string::npos) << c.report << ": " << p;
        for (const std::string& a : c.absent) EXPECT_EQ(h.find("|" + a + "|"), std::string::npos) << c.report << ": " << a;
    }
    // The common line data reports carry their captions in the detail band.
    std::string captions;
    for (const report::Item& i : records::findReport("Report线型温度资料")->detail.items)
        if (i.kind == report::ItemKind::Label) captions += "|" + i.text;
    for (const char* c : {"现场实际最低温度(℃)", "表中较高温度(℃)", "表中较低温度(℃)", "温度间隔(℃):"})
        EXPECT_NE(captions.find(c), std::string::npos) << c;
}

TEST(ReportDefinitions, PhaseBlocksOfReportL9BindThePhasesOwnFields) {
    const ReportDefinition& d = *records::findReport("ReportL9");
    // The label of each block, then that block's fields below it.
    for (const char* phase : {"内相", "中相", "外相"}) {
        int labelY = -1;
        for (const report::Item& i : d.detail.items)
            if (i.kind == report::ItemKind::Label && i.text == phase) labelY = i.y;
        ASSERT_GE(labelY, 0) << phase;
        for (const char* pos : {"内上", "外上", "外下", "内下"}) {
            const std::string f = std::string(phase) + pos + "与挂点垂直距 Δh" + pos + "(m)";
            auto it = std::find_if(d.detail.items.begin(), d.detail.items.end(),
                                   [&](const report::Item& i) { return i.kind == report::ItemKind::Field && i.text == f; });
            ASSERT_NE(it, d.detail.items.end()) << f;
            EXPECT_GT(it->y, labelY) << f;
        }
    }
    EXPECT_EQ(d.reportHeader.height, 0);
    EXPECT_EQ(d.reportFooter.height, 0);
}

TEST(ReportDefinitions, CheckFindsAFieldTheTableLacks) {
    ReportDefinition d = *records::findReport("Report公共档距");
    report::Item extra;
    extra.kind = report::ItemKind::Field;
    extra.text = "不存在的字段";
    d.detail.items.push_back(extra);
    EXPECT_EQ(records::missingBoundFields(d), std::vector<std::string>{"不存在的字段"});
    d.sourceTable = "没有这张表";
    EXPECT_EQ(records::missingBoundFields(d).size(), report::boundFields(d).size());
}

// Every report is held to the declaration of the table it reads, as soon as that declaration
// has its own fields. Tables still declared with the record head only, or not yet declared
// (several work tables), are skipped; each one enters this check when its fields are declared.
TEST(ReportDefinitions, BoundFieldsExistInTheTableDeclarations) {
    int checked = 0;
    std::vector<std::string> skipped;
    for (const ReportDefinition& d : records::reportDefinitions()) {
        if (!hasOwnFields(schema::findTableDef(d.sourceTable))) {
            skipped.push_back(d.name);
            continue;
        }
        ++checked;
        const std::vector<std::string> missing = records::missingBoundFields(d);
        std::string list;
        for (const std::string& m : missing) list += "\n  \"" + m + "\"";
        EXPECT_TRUE(missing.empty()) << d.name << " binds fields that table \"" << d.sourceTable
                                     << "\" does not declare:" << list;
    }
    EXPECT_GT(checked, 0);
    std::string names;
    for (const std::string& s : skipped) names += " " + s;
    RecordProperty("skipped", names);
}

}  // namespace
}  // namespace kesta
