// "H3座地抱杆". The save writes the record head and the separator first, then fields 5 to 37 of
// the record in this order; so every field of the table comes after the separator.
#include "schema/ground_rocker_pole_table.h"
#include "schema/tables.h"

namespace kesta::schema {

db::TableDef groundRockerPoleTable() {
    return calculationTable("H3座地抱杆", {}, shownTexts({"摇臂以上抱杆主柱长度 H(m)", "最上腰环以上主柱长度 h(m)", "抱杆主材轴线至边缘距离 yo(cm)",
                          "抱杆单根主材截面积 F主(cm2)", "最上腰环离地高度 Z(m)", "顶滑车偏心距 e(m)",
                          "抱杆单根主材截面惯性矩 Ix(cm4)", "最上腰环以上抱杆主柱重量 G(kN)",
                          "上腰环至上部抱杆主柱重心距 HG(m)", "两侧平衡钢丝绳下压力 P4(kN)", "抱杆材料",
                          "被吊铁塔最大重量 Q(kN)", "起吊滑车重 G2(kN)", "被吊铁塔控制大绳下压分力 P5(kN)",
                          "起吊滑车组综合效率 η", "10分钟平均风速 v(m/s)", "测风基准高度 a(m)",
                          "摇臂水平宽度(抱杆宽) b(m)", "摇臂长度 L(m)", "摇臂自重 G1(kN)", "摇臂单侧调幅滑车重 G3(kN)",
                          "摇臂单根主材截面积 F摇(cm2)", "摇臂起吊滑轮组工作绳数 n", "摇臂主材失稳方向惯性半径 r(cm)",
                          "摇臂最大仰角αmax(度)", "起吊两侧不平衡下压力 ΔP(kN)", "摇臂材料",
                          "抱杆主材σ离地(kN/cm2)", "抱杆主材σ离地后(kN/cm2)", "抱杆整体σ离地时(kN/cm2)",
                          "抱杆整体σ离地后(kN/cm2)", "摇臂σ离地(kN/cm2)", "摇臂σ就位(kN/cm2)"}));
}

}  // namespace kesta::schema
