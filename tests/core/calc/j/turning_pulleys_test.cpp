// The turning-pulley layout: the checks in their order (an angle of 0 accepted, 180° refused, a
// count below one refused), the worked layouts and a single pulley in degrees, minutes and
// seconds, and the whole count that Text_n shows on leaving.
#include <gtest/gtest.h>

#include "calc/j/turning_pulleys.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::j::turning_pulleys {
namespace {

Inputs inputs(const char* α, double n, double T) {
    Inputs in;
    in.αText = α, in.n = n, in.T = T;
    return in;
}

TEST(TurningPulleys, ChecksInOrder) {
    const auto fails = [](const char* m, const char* t, const char* f) {
        return std::optional<CalcFailure>(CalcFailure{m, t, MessageStyle::Information, f});
    };
    const auto αMissing = fails(" 请输入: 进出牵引绳转向角 α(度) ", "缺少参数", "Text_α");
    const auto αTooLarge = fails(" 进出牵引绳转向角 α应在180°以内 ", "参数错误", "Text_α");
    struct Case {
        Inputs in;
        std::optional<CalcFailure> expected;
    } cases[] = {
        {inputs("", 0, 0), αMissing},
        {inputs("", 3, 10), αMissing},
        {inputs("180", 3, 10), αTooLarge},
        {inputs("200", 3, 10), αTooLarge},
        {inputs("179.9", 3, 10), std::nullopt},
        {inputs("0", 4, 10), std::nullopt},
        {inputs("120", 0, 10), fails(" 请输入: 转向滑车个数 n ", "缺少参数", "Text_n")},
        {inputs("120", -3, 10), fails(" 转向滑车个数 n 应不少于1只 ", "参数错误", "Text_n")},
        {inputs("120", 0.5, 10), fails(" 转向滑车个数 n 应不少于1只 ", "参数错误", "Text_n")},
        {inputs("120", 3, 0), fails(" 请输入: 牵引绳张力 T(kN) ", "缺少参数", "Text_T")},
        {inputs("120", 1, 10), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(Check(c.in), c.expected) << c.in.αText << " " << c.in.n;
}

TEST(TurningPulleys, Layouts) {
    struct Case {
        Inputs in;
        const char *P, *β, *γ;
    } cases[] = {
        // β = 60° / 3 = 20° (a hair below it in the program's π, still shown whole), γ = 70°,
        // P = 20 · sin 10°.
        {inputs("120", 3, 10), "3.473", "+20°00′00″", "+70°00′00″"},
        // β = 90° / 2 = 45°, γ = (180° − 45°) / 2 = 67.5°, P = 40 · sin 22.5°.
        {inputs("90", 2, 20), "15.307", "+45°00′00″", "+67°30′00″"},
        // β = 180° / 4 = 45°, γ = (180° − 135°) / 2 = 22.5° (a hair below, shown whole), P = 20 · sin 22.5°.
        {inputs("0", 4, 10), "7.654", "+45°00′00″", "+22°30′00″"},
        // β = 0.1° / 2 = 3′ (a hair below), γ = 89.975° (the nearest double lies a hair below
        // it): both shown whole, 3′ and 89°58′30″; P = 20 · sin 0.025°.
        {inputs("179.9", 2, 10), "0.009", "+00°03′00″", "+89°58′30″"},
        // β = (180° − 150°) / 5 = 6° (a hair below, shown whole), γ = (180° − 24°) / 2 = 78°,
        // P = 66.6 · sin 3°.
        {inputs("150", 5, 33.3), "3.486", "+06°00′00″", "+78°00′00″"},
        // One pulley takes the whole turn of 120°: γ = 90°, P = 2 · 10 · cos 30°.
        {inputs("60", 1, 10), "17.321", "+120°00′00″", "+90°00′00″"},
        // β = 143° / 7 = 20.428571° = 20°25′42.86″, γ = (180° − 6 · 20.428571°) / 2 = 402° / 14 =
        // 28.714286° = 28°42′51.43″ (seconds cut), P = 25.2 · sin 10.214286° = 25.2 · 0.177330.
        {inputs("37", 7, 12.6), "4.469", "+20°25′42″", "+28°42′51″"},
        // β = 115.5° / 3 = 38.5°, γ = (180° − 77°) / 2 = 51.5°, P = 55.6 · sin 19.25° = 55.6 · 0.329691.
        {inputs("64.5", 3, 27.8), "18.331", "+38°30′00″", "+51°30′00″"},
        // One pulley turning the rope by 79°: γ = 90°, P = 9.4 · sin 39.5° = 9.4 · 0.636078.
        {inputs("101", 1, 4.7), "5.979", "+79°00′00″", "+90°00′00″"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.αText);
        const Result r = Compute(c.in);
        EXPECT_EQ(PText(r), c.P);
        EXPECT_EQ(βText(r), c.β);
        EXPECT_EQ(γText(r), c.γ);
    }
}

TEST(TurningPulleys, AnOverflowIsARunTimeFailure) {
    EXPECT_THROW(Compute(inputs("90", 2, 1e308)), common::ArithmeticError);
}

TEST(TurningPulleys, TheCountShownOnLeaving) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"", "0"}, {"abc", "0"}, {"3.7", "3"}, {"2.9", "2"}, {"4", "4"}, {"-2.5", "-3"}, {"-0", "0"},
                 {"-0.5", "-1"}, {"1e400", "1e400"},
                 // Fifteen digits stay written out; from 1E+15 up the count is shown with an exponent.
                 {"999999999999999.7", "999999999999999"}, {"1e15", "1E+15"}, {"2.5e16", "2.5E+16"}};
    for (const auto& c : cases) EXPECT_EQ(WholeCountText(c.typed), c.shown) << c.typed;
}

}  // namespace
}  // namespace kesta::calc::j::turning_pulleys
