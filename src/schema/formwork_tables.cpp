// The foundation list of the trapezoidal formwork: one row per foundation, every value other
// than "序号" stored as text.
#include "schema/formwork_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

db::TableDef formworkListTable() {
    return calculationTable("G11基础模板",
                            shownTexts({"基础顶面宽 a(m)", "基础底面宽 b(m)", "顶面内侧顶角偏移量 x(m)",
                                   "顶面内侧顶角偏移量 y(m)", "基础高度 H(m)"}),
                            shownTexts({"模板高度 H1(m)", "模板高度 H2(m)", "模板高度 H3(m)", "模板高度 H4(m)",
                                   "模板斜边长 L1(m)", "模板斜边长 L2(m)", "模板斜边长 L3(m)", "模板斜边长 L4(m)"}));
}

db::TableDef formworkWorkTable() {
    db::TableDef t = formworkListTable();
    t.name = "基础模板";
    t.indexes.clear();
    return t;
}

}  // namespace kesta::schema
