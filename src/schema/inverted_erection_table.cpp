// "I16倒装吊塔": the tower erection by the inverted method. The record head, the inputs, the
// separator, the four results and then the four fields of each of the fourteen segments, in the
// order in which the window's save writes them. Every value is the text shown.
#include "schema/erection_tables.h"
#include "schema/tables.h"

namespace kesta::schema {

std::string inverted_erection::SegmentField(int segment, int column) {
    static const char* const names[] = {"重力 w(kN)", "重心高度 h(m)", "正侧面轮廓投影面积 Fn(m2)",
                                        "正侧面实际投影面积 Fi(m2)"};
    return "塔段" + std::to_string(segment) + names[column - 1];
}

db::TableDef invertedErectionTable() {
    std::vector<db::FieldDef> inputs = shownTexts({
        "塔段材料", "杆塔分段数", "4根拉线的布置方向", "塔段总高度 h(m)", "提升钢丝绳与竖直夹角 φ(度)",
        "10分钟平均风速的基准高度", "10分钟平均正常风速 V常(m/s)", "10分钟平均大风风速 V大(m/s)",
        "拉线固定点至塔段底高度 h'(m)", "拉线与地面夹角 θ(度)", "塔段离地高度 d(m)", "拉线正常预张力 T00(kN)",
        "拉线大风预张力 T01(kN)", "塔段顶最大偏心距离 δ(m)", "塔段底部结构宽度 Dm(m)", "拉线固定处塔身宽度 D1(m)",
        "拉线固定处塔身宽度 D2(m)",
    });
    std::vector<db::FieldDef> results = shownTexts({
        "防倾拉线正常最大拉力 T拉00(kN)", "防倾拉线大风最大拉力 T拉01(kN)", "提升钢丝绳正常最大受力 T提00(kN)",
        "提升钢丝绳大风最大受力 T提01(kN)",
    });
    namespace ie = inverted_erection;
    for (int i = 1; i <= ie::MaxSegments; ++i)
        for (int column = 1; column <= 4; ++column) results.push_back(shownText(ie::SegmentField(i, column)));
    return calculationTable("I16倒装吊塔", std::move(inputs), std::move(results));
}

}  // namespace kesta::schema
