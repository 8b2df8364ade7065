// "H2悬浮抱杆": one record per calculation of the inner suspended rocker-arm gin pole. The save
// writes the record head and the separator first, then the main-member shape, the column, the arm,
// the lifted piece, the wind and the results, so every field comes after the separator, in that
// order. Every value is stored as the text of its box or list.
#include "schema/suspended_rocker_pole_table.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef suspendedRockerPoleTable() {
    return calculationTable("H2悬浮抱杆", {},
                            shownTexts({
        "抱杆主材", "L1(m)", "L2(m)", "L3(m)", "L4(m)", "抱杆主柱宽度 b主(m)", "抱杆转轴以上主柱重量 Gv(kN)",
        "抱杆主材轴线至边缘距离 Yo(cm)", "抱杆单根主材截面积 F主(cm2)", "抱杆单根主材截面惯性矩 Ix(cm4)", "抱杆重心离地距离 Z(m)", "抱杆材料",
        "摇臂仰角 α(度)", "摇臂自重 G1(kN)", "摇臂宽度 b摇(m)", "摇臂截面积 A摇(cm2)", "摇臂起吊定滑轮偏心距 e1(m)", "摇臂调幅绳固定点偏心距 e2(m)",
        "摇臂截面惯性矩 J摇(cm4)", "摇臂起吊滑轮组工作绳数 n", "摇臂摇臂截面抗弯模量 W摇(cm3)", "摇臂材料", "被吊铁塔最大重量 Go(kN)",
        "起吊滑车与索具重 Q(kN)", "被吊铁塔外廓面积 A吊(m2)", "起吊滑车组综合效率 η", "实测风速的基准高度 a(m)", "10分钟平均风速 v(m/s)",
        "支座反力 R0(kN)", "支座反力 R1(kN)", "支座反力 R2(kN)", "支座反力 R3(kN)", "截面弯矩 M1(kNm)", "截面弯矩 M2(kNm)",
        "截面弯矩 M3(kNm)", "抱杆顶端轴向压力 N杆(kN)", "抱杆转轴处压弯应力 σ杆(kN/cm2)", "摇臂轴向压力 N摇(kN)", "摇臂承受压弯应力 σ摇(kN/cm2)"
                            }));
}

}  // namespace kesta::schema
