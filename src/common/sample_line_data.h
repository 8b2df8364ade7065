// A complete set of common line data (ground wire GJ-35, conductor LGJ-240/30, a stress table
// from the design institute) with which every calculation window opens. The help's sketches are
// drawn and its worked examples computed on a document holding it.
#pragma once

#include <utility>
#include <vector>

namespace kesta::common {

// The fields of "基本资料" and their values, as text.
inline const std::vector<std::pair<const char*, const char*>>& SampleLineData() {
    static const std::vector<std::pair<const char*, const char*>> fields = {
        {"地线型号", "GJ-35"},
        {"地线每米自重(N)", "2.8498"},
        {"地线截面积(mm2)", "37.17"},
        {"地线弹性模量(MPa)", "181400"},
        {"导线型号", "LGJ-240/30"},
        {"导线每米自重(N)", "9.0437"},
        {"导线截面积(mm2)", "275.96"},
        {"导线弹性模量(MPa)", "73000"},
        {"现场最低温度(℃)", "-10"},
        {"降温补偿度数(℃)", "10"},
        {"温度间隔(℃)", "5"},
        {"计算次数", "3"},
        {"较低温度(℃)", "-20"},
        {"较高温度(℃)", "40"},
        {"设计院提供资料", "应力表"},
        {"耐张绝缘子串平均重力(N)", "600"},
        {"耐张绝缘子串平均长度(m)", "5"}};
    return fields;
}

}  // namespace kesta::common
