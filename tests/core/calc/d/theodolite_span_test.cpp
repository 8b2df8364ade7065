// The span and height difference by theodolite: the checks in order, the four sighting cases of
// the worked examples with their trace, and the limit of 1.57 radians.
#include <gtest/gtest.h>

#include <functional>

#include "calc/d/theodolite_span.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/masked_angle.h"
#include "schema/theodolite_span_tables.h"

namespace kesta::calc::d::theodolite_span {
namespace {

// Exercises Check, Compute and the table definition for a sight from one tower to the upper and
// lower ends of a target of length h on another. Masked text in degrees, minutes and seconds
// becomes radians here, and sighting() packs two such angles with their senses and lengths into an
// Inputs. The sense is held apart from the angle, so a downward angle is entered without a sign.
// The refusal test alters a fresh copy of one passing sighting for each row.
double angle(const char* text) { return common::MaskedAngleRadians(text, common::AngleMask::TwoDigit); }

Inputs sighting(const char* alpha, const char* alphaSense, const char* beta, const char* betaSense, double h,
                double i) {
    Inputs in;
    // Check refuses an empty tower number, so both are filled to let the later rules be reached.
    in.observingTower = "12";
    in.observedTower = "13";
    in.alpha = angle(alpha);
    in.beta = angle(beta);
    in.alphaSense = alphaSense;
    in.betaSense = betaSense;
    in.h = h;
    in.i = i;
    return in;
}

// The expected numbers follow from L = h / (tan α − tan β), with a downward angle counted as
// negative, and Δ = i + L · tan β. The first case gives 4 / (0.22169 + 0.05678) = 14.364 and 1.5 −
// 14.364 · 0.05678 = 0.684.
TEST(TheodoliteSpan, WorkedExamples) {
    struct Case {
        const char* what;
        Inputs in;
        const char* L;
        const char* delta;
        std::vector<std::string> trace;
    } cases[] = {
        {"α up, β down", sighting("12°30′00″", Elevation, "03°15′00″", Depression, 4, 1.5), "14.364", "0.684",
         {"a=14.364", "b=0.684"}},
        {"both up", sighting("10°00′00″", Elevation, "05°00′00″", Elevation, 3, 1.4), "33.769", "4.354",
         {"a=33.769", "b=4.354"}},
        {"both down", sighting("02°00′00″", Depression, "06°00′00″", Depression, 2.5, 1.5), "35.621", "-2.244",
         {"a=35.621", "b=-2.244"}},
        // A level sight to the upper end: Δ = i − h.
        {"α level", sighting("00°00′00″", Elevation, "04°00′00″", Depression, 3, 1.5), "42.902", "-1.500",
         {"a=42.902", "b=-1.500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        // Starts empty for each case, so the comparison covers the lines of this one call.
        std::vector<std::string> trace;
        const Result r = Compute(c.in, trace);
        EXPECT_EQ(ResultText(r.L), c.L);
        EXPECT_EQ(ResultText(r.delta), c.delta);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(TheodoliteSpan, ChecksInOrder) {
    // Wraps the expected refusal in an optional, so a single comparison serves both refused rows
    // and accepted ones, which hold nullopt.
    const auto fails = [](const char* m, const char* t, const char* f) {
        return std::optional<CalcFailure>(CalcFailure{m, t, MessageStyle::Information, f});
    };
    const Inputs base = sighting("12°30′00″", Elevation, "03°15′00″", Depression, 4, 1.5);
    // The limit of 1.57 radians is about 89°57′15.7″, which is why 15″ passes and 16″ is refused.
    // Some rows break two rules to fix the order: two zero angles are reported before the unchosen
    // senses, and β up with α down before α 89°59′ fails the range. Equal angles are refused when
    // both point the same way.
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        std::optional<CalcFailure> expected;
    } cases[] = {
        {"no observing tower", [](Inputs& i) { i.observingTower = ""; }, fails(" 请输入: 观测端杆塔号 ", "缺参数", "Text_观测杆号")},
        {"no observed tower", [](Inputs& i) { i.observedTower = ""; }, fails(" 请输入: 被观测端杆塔号 ", "缺参数", "Text_被测杆号")},
        {"both angles zero, no options",
         [](Inputs& i) { i.alpha = i.beta = 0; i.alphaSense = i.betaSense = ""; },
         fails(" 观测角α 与 β 不能同时为零", "缺参数", "MaskEdBox_α")},
        {"no sense of α", [](Inputs& i) { i.alphaSense = ""; }, fails(" 请选择: 观测上端倾角α是仰视角或俯视角 ", "缺参数", "MaskEdBox_α")},
        {"no sense of β", [](Inputs& i) { i.betaSense = ""; }, fails(" 请选择: 观测下端倾角β是仰视角或俯视角 ", "缺参数", "MaskEdBox_β")},
        {"β up with α down, before the range",
         [](Inputs& i) { i.alphaSense = Depression; i.betaSense = Elevation; i.alpha = angle("89°59′00″"); },
         fails(" β为仰视角的时候α不可能为俯视角 ", "缺参数", "MaskEdBox_α")},
        {"α 89°57′16″", [](Inputs& i) { i.alpha = angle("89°57′16″"); }, fails(" 角度α 应小于 90 度 ", "参数错误", "MaskEdBox_α")},
        {"α 89°57′15″", [](Inputs& i) { i.alpha = angle("89°57′15″"); }, std::nullopt},
        {"β 89°57′16″ down", [](Inputs& i) { i.beta = angle("89°57′16″"); }, fails(" 角度β 应小于 90 度 ", "参数错误", "MaskEdBox_β")},
        {"both down, equal",
         [](Inputs& i) { i.alphaSense = Depression; i.alpha = i.beta = angle("05°00′00″"); },
         fails(" α与β均为俯视角的时候，α 应小于 β ", "参数错误", "MaskEdBox_α")},
        {"both up, equal",
         [](Inputs& i) { i.betaSense = Elevation; i.alpha = i.beta = angle("05°00′00″"); },
         fails(" 观测角α 应高于 观测角β ", "参数错误", "MaskEdBox_α")},
        {"no h", [](Inputs& i) { i.h = 0; }, fails(" 请输入: 观测目标长度 h(m) ", "缺参数", "Text_h")},
        {"no i", [](Inputs& i) { i.i = 0; }, fails(" 请输入: 经纬仪高度 i(m) ", "缺参数", "Text_i")},
        // Minutes past 59 count on: 4°75′ is 5°15′, still above β.
        {"minutes 75", [](Inputs& i) { i.alpha = angle("04°75′00″"); }, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = base;
        c.change(in);
        EXPECT_EQ(Check(in), c.expected);
    }
}

TEST(TheodoliteSpan, SeventyFiveMinutesAreOneDegreeAndFifteen) {
    // Minutes are neither capped nor rejected: 4 + 75/60 = 5.25, the same as 5 + 15/60.
    EXPECT_DOUBLE_EQ(angle("04°75′00″"), angle("05°15′00″"));
}

TEST(TheodoliteSpan, TheTableHoldsTheWindowsFieldsInOrder) {
    const db::TableDef t = schema::theodoliteSpanTable();
    EXPECT_EQ(t.name, "D6测档距高差");
    std::vector<std::string> names;
    // The first four fields are passed over without a check. A field added or removed ahead of the
    // eight names would shift them and fail the comparison.
    for (std::size_t i = 4; i < t.fields.size(); ++i) names.push_back(t.fields[i].name);
    EXPECT_EQ(names, (std::vector<std::string>{"观测端杆塔号", "被观测端杆塔号", "观测上端倾角α", "观测下端倾角β",
                                               "观测目标长度 h(m)", "经纬仪高度 i(m)", "观测档档距 L(m)",
                                               "观测档高差 Δ(m)"}));
}

}  // namespace
}  // namespace kesta::calc::d::theodolite_span
