// The record table of the light well-point dewatering. The save writes the record head and the
// separator first, then the window's inputs and results, so every field comes after the
// separator, in that order. Every value is stored as the text shown in its box.
#include "schema/well_point_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef wellPointTable() {
    return calculationTable(
        "G10井点抽水", {},
        shownTexts({"土的种类", "地下水位至基坑底距离 h1(m)", "地下水下不透水层深度 G(m)",
                    "地下水位至集水总管距离 h2(m)", "井点管至基坑中心距离 L1(m)", "已降水位至坑底安全距离 Δh(m)",
                    "土的渗透系数 K(m/天)", "基坑长度 B(m)", "基坑宽度 C(m)", "滤管半径 r(m)", "滤管长度 L(m)",
                    "抽水时间(天)", "总抽水高度 A(m)", "地下水上部有无不透水层", "承压含水层厚度 D(m)",
                    "井点埋置深度 H(m)", "基坑总涌水量 Q(m3/天)", "井点数 n", "电动抽水机功率 P电(千瓦)",
                    "内燃抽水机功率 P燃(千瓦)"}));
}

}  // namespace kesta::schema
