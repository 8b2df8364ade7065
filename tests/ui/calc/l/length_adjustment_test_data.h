// What the tests of the two-press length-adjustment windows (FormL2, FormL3) type alike: the
// common line data, a stress table for ruling spans of 300 to 400 m, and a sag table the solver
// finds no stress for.
#pragma once

#include <QLineEdit>
#include <QWidget>
#include <utility>

#include "ui/calc/calc_test_fixture.h"

namespace kesta::test::length_adjustment {

// The conductor w = 10 N/m, A = 400 mm², E = 60000 MPa; the site temperatures -5, 0, 5 ℃ are
// worked at -15, -10, -5 ℃, the two ends of the design table.
inline StoredRecord CommonData(const char* kind = "应力表") {
    return {
        {"地线型号", "GJ-35"},         {"地线每米自重(N)", "2.8498"}, {"地线截面积(mm2)", "37.17"},
        {"地线弹性模量(MPa)", "181400"}, {"导线型号", "样线"},        {"导线每米自重(N)", "10"},
        {"导线截面积(mm2)", "400"},    {"导线弹性模量(MPa)", "60000"}, {"现场最低温度(℃)", "-5"},
        {"降温补偿度数(℃)", "10"},     {"温度间隔(℃)", "5"},         {"计算次数", "3"},
        {"较低温度(℃)", "-15"},        {"较高温度(℃)", "-5"},        {"设计院提供资料", kind},
    };
}

using BoxTexts = std::pair<const char*, const char*>;

// σ 61 / 59 MPa at the lower and 41 / 39 MPa at the higher temperature for 300 / 400 m.
inline constexpr BoxTexts StressTable[] = {
    {"Text_应力表L小", "300"}, {"Text_应力表L大", "400"}, {"Text_σdb低小", "61"},
    {"Text_σdb低大", "59"},    {"Text_σdb高小", "41"},    {"Text_σdb高大", "39"},
};
// Sags that pass the table's checks but that no stress gives.
inline constexpr BoxTexts UnsolvableSagTable[] = {
    {"Text_弛度表L小", "300"}, {"Text_弛度表L大", "1E10"}, {"Text_fdb低小", "1"},
    {"Text_fdb低大", "1E8"},   {"Text_fdb高小", "2"},      {"Text_fdb高大", "2E8"},
};

// Sets the texts of the window's boxes by name (a missing box fails the test).
template <std::size_t N>
void SetBoxes(QWidget* w, const BoxTexts (&texts)[N]) {
    for (const auto& [name, value] : texts) {
        auto* b = w->findChild<QLineEdit*>(QString::fromUtf8(name));
        ASSERT_TRUE(b) << name;
        b->setText(QString::fromUtf8(value));
    }
}

}  // namespace kesta::test::length_adjustment
