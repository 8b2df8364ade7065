// The helicopter stringing record: the inputs as shown (the angles in degrees, the end level
// "高" or "低"), then the four results, all stored as the text shown.
#include "schema/pilot_rope_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef helicopterStringingTable() {
    return calculationTable("J6飞机放线", {},
                            shownTexts({
                                "直升飞机主吊索最大后偏角 β(度)",
                                "直升飞机最大前倾角 θ(度)",
                                "飞机悬挂点与另一端高差 hi(m)",
                                "飞机导引绳悬挂点相对高低",
                                "飞机悬挂点与最低点高差 f高(m)",
                                "控制档档距 li(m)",
                                "导引绳单位长度自重 w(N/m)",
                                "飞机最大前倾角时水平拉力 P(N)",
                                "飞机最大前倾角时水平阻力 I(N)",
                                "直升飞机总自重力 G(N)",
                                "导引绳水平张力 Hi(N)",
                                "导引绳承受最大张力 T高(N)",
                                "主吊索承受最大张力 T主(N)",
                                "直升飞机配重重量 Q(N)",
                            }));
}

}  // namespace kesta::schema
