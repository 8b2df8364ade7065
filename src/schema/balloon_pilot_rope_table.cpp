// The balloon pilot-rope record: the balloon count, the inputs of that count and the results;
// the fields of another count hold Null. Every value is stored as the text shown.
#include "schema/pilot_rope_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef balloonPilotRopeTable() {
    return calculationTable("J7气球放线", {},
                            shownTexts({
                                "气球个数",
                                "导引绳单位长度重力 w(N/m)",
                                "气球升空高度 h(m)",
                                "气球升力 F(N)",
                                "系留绳等自重 Q(N)",
                                "地面锚固点间距 x(m)",
                                "左右气球间距 x中(m)",
                                "气球与地面锚固点间距 x边(m)",
                                "地面锚固点对导引绳下压力 P(N)",
                                "左右导引绳水平张力 H(N)",
                                "导引绳最大轴向张力 Hmax(N)",
                                "左右导引绳实际长度 L(m)",
                                "气球间导引绳弛度 f(m)",
                                "气球间导引绳离地距离 Δ(m)",
                                "气球间导引绳实际长度 L中(m)",
                                "中间气球配重 Q配重(N)",
                            }));
}

}  // namespace kesta::schema
