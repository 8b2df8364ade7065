/*
 * Checks the table definitions behind the two cross-line records. Each is looked up by name, its
 * field names are compared in order with a written-out list, and the fields after the separator
 * are then tested for type and size. Renaming, adding or moving a field in the schema therefore
 * fails here until the list follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/cross_line_tables.h"
#include "schema/tables.h"

namespace kesta::schema {
namespace {

std::vector<std::string> names(const db::TableDef& t) {
    std::vector<std::string> n;
    for (const db::FieldDef& f : t.fields) n.push_back(f.name);
    return n;
}

// Both records: the head and the separator, then the eight inputs and the eight results.
TEST(CrossLineTables, FieldsInWriterOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"G7主材",
         {"序号", "编号", "计算日期", "——————计算结果——————", "正面根开 a1(m)", "侧面根开 b1(m)", "正面坡度系数 tgα",
          "侧面坡度系数 tgβ", "上端至基准孔角钢实长 L1(m)", "下端至基准孔角钢实长 L2(m)",
          "柱面与基准孔截面间棱线实长 LG(m)", "基准孔至角钢背距离 e(m)", "正面上顶角根开 Da3(m)",
          "正面下顶角根开 Da4(m)", "侧面上顶角根开 Db3(m)", "侧面下顶角根开 Db4(m)", "上端顶角对角长 Cs(m)",
          "下端顶角对角长 Cx(m)", "上顶角至基面距离 h1(m)", "下顶角至基面距离 h2(m)"}},
        {"G13主材半",
         {"序号", "编号", "计算日期", "——————计算结果——————", "正面半根开 a1半(m)", "侧面半根开 b1半(m)",
          "正面坡度系数 tgα", "侧面坡度系数 tgβ", "上端至基准孔角钢实长 L1(m)", "下端至基准孔角钢实长 L2(m)",
          "柱面与基准孔截面间棱线实长 LG(m)", "基准孔至角钢背距离 e(m)", "正面上顶角半根开 Da3半(m)",
          "正面下顶角半根开 Da4半(m)", "侧面上顶角半根开 Db3半(m)", "侧面下顶角半根开 Db4半(m)",
          "上端半对角长 Cs半(m)", "下端半对角长 Cx半(m)", "上顶角至柱面距离 h1(m)", "下顶角至柱面距离 h2(m)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const db::TableDef* t = findTableDef(c.name);
        // Stops the test before the pointer is dereferenced if the name is not found.
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(names(*t), c.fields);
        // Every value is the text of its box; an input box takes ten characters.
        for (std::size_t i = 4; i < t->fields.size(); ++i) {
            // Index 4 is the first input, since 序号, 编号, 计算日期 and the separator take 0 to 3.
            EXPECT_EQ(t->fields[i].type, db::FieldType::Text) << t->fields[i].name;
            // Ten is a lower bound, so wider fields also pass.
            EXPECT_GE(t->fields[i].size, 10) << t->fields[i].name;
        }
    }
}

}  // namespace
}  // namespace kesta::schema
