// The record tables of the ruling span, the span-side angle method and the outer-phase sag next
// to angle towers. The save writes the record head and the separator first, then the window's
// inputs and results; the columns follow that writer order, so every field of these tables
// comes after the separator. Every value is stored as the text shown in its box.
#include "schema/sag_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

using db::FieldDef;
using db::FieldType;

namespace {


}  // namespace

// "档数", the result "代表档距(m)", then the 30 spans as pairs "档距 L<i>(m)" / "高差 h<i>(m)".
db::TableDef rulingSpanTable() {
    std::vector<FieldDef> fields = {shownText("档数"), shownText("代表档距(m)")};
    for (int i = 1; i <= 30; ++i) {
        fields.push_back(shownText("档距 L" + std::to_string(i) + "(m)"));
        fields.push_back(shownText("高差 h" + std::to_string(i) + "(m)"));
    }
    return calculationTable("K1代表档距", {}, std::move(fields));
}

// "βd" is entered for the target "任意点" and computed for the other two; it is stored with θ.
db::TableDef spanSideAngleTable() {
    return calculationTable("K7档侧角度法", {},
                            shownTexts({"观测目标", "观测档档距 l(m)", "悬挂点高差 h(m)", "最大弧垂 f(m)",
                                   "A端相对于B端高低", "αa", "αb", "βb", "βd", "θ"}));
}

db::TableDef outerPhaseSagTable() {
    return calculationTable("K10转角弛度", {},
                            shownTexts({"转角方式", "第一转角塔处挂点间距 A(m)", "第二转角塔处挂点间距 B(m)",
                                   "第一线路转角α", "第二线路转角β", "观测档中导线档距 L(m)",
                                   "观测档中导线弛度 f(m)", "内角侧实际档距(m)", "外角侧实际档距(m)",
                                   "内角侧弛度(m)", "外角侧弛度(m)"}));
}

}  // namespace kesta::schema
