// The save writes the record head and the separator first, then the inputs and the results, so
// every field of these tables comes after the separator. Every value is the text of its box.
#include "schema/cross_line_tables.h"

#include "schema/tables.h"

namespace kesta::schema {

namespace {

db::TableDef declare(const char* name, bool halfOpenings) {
    return calculationTable(name, {}, shownTexts(crossLineFields(halfOpenings)));
}

}  // namespace

const std::vector<std::string>& crossLineFields(bool halfOpenings) {
    static const std::vector<std::string> whole = {
        "正面根开 a1(m)", "侧面根开 b1(m)", "正面坡度系数 tgα", "侧面坡度系数 tgβ",
        "上端至基准孔角钢实长 L1(m)", "下端至基准孔角钢实长 L2(m)", "柱面与基准孔截面间棱线实长 LG(m)",
        "基准孔至角钢背距离 e(m)", "正面上顶角根开 Da3(m)", "正面下顶角根开 Da4(m)", "侧面上顶角根开 Db3(m)",
        "侧面下顶角根开 Db4(m)", "上端顶角对角长 Cs(m)", "下端顶角对角长 Cx(m)", "上顶角至基面距离 h1(m)",
        "下顶角至基面距离 h2(m)"};
    static const std::vector<std::string> half = {
        "正面半根开 a1半(m)", "侧面半根开 b1半(m)", "正面坡度系数 tgα", "侧面坡度系数 tgβ",
        "上端至基准孔角钢实长 L1(m)", "下端至基准孔角钢实长 L2(m)", "柱面与基准孔截面间棱线实长 LG(m)",
        "基准孔至角钢背距离 e(m)", "正面上顶角半根开 Da3半(m)", "正面下顶角半根开 Da4半(m)",
        "侧面上顶角半根开 Db3半(m)", "侧面下顶角半根开 Db4半(m)", "上端半对角长 Cs半(m)", "下端半对角长 Cx半(m)",
        "上顶角至柱面距离 h1(m)", "下顶角至柱面距离 h2(m)"};
    return halfOpenings ? half : whole;
}

db::TableDef crossLineTable() { return declare("G7主材", false); }
db::TableDef crossLineHalfTable() { return declare("G13主材半", true); }

}  // namespace kesta::schema
