#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/k/ruling_span.h"
#include "schema/sag_tables.h"
#include "schema/tables.h"

namespace kesta::schema {
namespace {

std::vector<std::string> names(const db::TableDef& t) {
    std::vector<std::string> n;
    for (const db::FieldDef& f : t.fields) n.push_back(f.name);
    return n;
}

// The head the save writes first, the separator included.
std::vector<std::string> head() { return {"序号", "编号", "计算日期", ResultSeparator}; }

std::vector<std::string> cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<std::string> rulingSpanFields() {
    std::vector<std::string> n = {"档数", "代表档距(m)"};
    for (int i = 1; i <= 30; ++i) {
        n.push_back("档距 L" + std::to_string(i) + "(m)");
        n.push_back("高差 h" + std::to_string(i) + "(m)");
    }
    return n;
}

TEST(KTables, FieldsInWriterOrder) {
    struct Case {
        db::TableDef table;
        const char* name;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {rulingSpanTable(), "K1代表档距", cat(head(), rulingSpanFields())},
        {spanSideAngleTable(), "K7档侧角度法",
         cat(head(), {"观测目标", "观测档档距 l(m)", "悬挂点高差 h(m)", "最大弧垂 f(m)", "A端相对于B端高低", "αa", "αb",
                      "βb", "βd", "θ"})},
        {outerPhaseSagTable(), "K10转角弛度",
         cat(head(), {"转角方式", "第一转角塔处挂点间距 A(m)", "第二转角塔处挂点间距 B(m)", "第一线路转角α",
                      "第二线路转角β", "观测档中导线档距 L(m)", "观测档中导线弛度 f(m)",
                      "内角侧实际档距(m)", "外角侧实际档距(m)", "内角侧弛度(m)", "外角侧弛度(m)"})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.table.name, c.name);
        EXPECT_EQ(names(c.table), c.fields) << c.name;
        // Every value of these records is the text shown in its box; the longest a box gives
        // are the ten characters of βb and θ.
        for (std::size_t i = 4; i < c.table.fields.size(); ++i) {
            const db::FieldDef& f = c.table.fields[i];
            EXPECT_EQ(f.type, db::FieldType::Text) << c.name << " " << f.name;
            EXPECT_GE(f.size, 10) << c.name << " " << f.name;
        }
        // The template holds these declarations.
        const db::TableDef* declared = findTableDef(c.name);
        ASSERT_NE(declared, nullptr) << c.name;
        EXPECT_EQ(names(*declared), c.fields) << c.name;
    }
}

TEST(KTables, RulingSpanFieldNamesMatchTheComputation) {
    const db::TableDef t = rulingSpanTable();
    for (int i = 1; i <= calc::k::ruling_span::MaxSpans; ++i) {
        EXPECT_NE(t.field(calc::k::ruling_span::SpanLengthField(i)), nullptr) << i;
        EXPECT_NE(t.field(calc::k::ruling_span::SpanHeightField(i)), nullptr) << i;
    }
    EXPECT_EQ(t.field(calc::k::ruling_span::SpanLengthField(31)), nullptr);
}

// The report of the span-side records binds "观测档档距 L(m)" and "悬挂点高差 H(m)": field
// names match without regard to letter case.
TEST(KTables, SpanSideAngleFieldsFoundWhateverTheCase) {
    const db::TableDef t = spanSideAngleTable();
    for (const char* bound : {"编号", "计算日期", "观测目标", "αa", "αb", "βb", "βd", "θ", "观测档档距 L(m)",
                              "悬挂点高差 H(m)", "最大弧垂 f(m)", "A端相对于B端高低"})
        EXPECT_NE(t.field(bound), nullptr) << bound;
}

}  // namespace
}  // namespace kesta::schema
