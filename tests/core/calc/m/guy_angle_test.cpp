// The guy angle check: the checks in order, the two worked examples with their trace, and the
// stop of a cut length that does not stay above zero.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/m/guy_angle.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/masked_angle.h"
#include "platform/numbers/number_text.h"
#include "schema/guy_tables.h"

namespace kesta::calc::m::guy_angle {
namespace {

// Turns a masked text of degrees, minutes and seconds into radians, the unit in which the inputs
// hold their angles.
double angle(const char* text) { return common::MaskedAngleRadians(text, common::AngleMask::TwoDigit); }

// The X-form example: L斜 10, Δh 6, ΔH 1 with B higher, H 20, S 5, α 60°, θ 30°, ΣL 0.5.
Inputs xExample() {
    Inputs in;
    in.guyForm = XForm;
    in.position = Higher;
    in.slope = 10, in.dh = 6, in.dH = 1, in.H = 20, in.S = 5;
    in.alpha = angle("60°00′00″");
    in.theta = angle("30°00′00″");
    in.sumL = 0.5;
    // For these three fields 0 is a valid entry, so a flag tells an empty box from a typed zero.
    // The other lengths have no flag, and there 0 itself means missing.
    in.dhEmpty = in.dHEmpty = in.sumLEmpty = false;
    return in;
}

// Formats the results as they are displayed, in the fixed order θ实, ΔS, P, L that the expected
// lists follow.
std::vector<std::string> shown(const Result& r) {
    return {AngleText(r.thetaActual), LengthText(r.dS), LengthText(r.P), LengthText(r.L)};
}

TEST(GuyAngle, WorkedExamples) {
    Inputs v = xExample();
    v.guyForm = VForm;
    // With B lower, ΔH is added to H instead of subtracted: 20 + 1 = 21.
    v.position = Lower;
    // At 90° the cosine term drops out, so D² = 8² + 5² = 89 and P = √(89 + 21²) = √530 = 23.022.
    // ΔS = 21 · tan 20° − 8 = -0.357, negative because the guy leans further than designed.
    v.alpha = angle("90°00′00″");
    v.theta = angle("20°00′00″");
    // ∧ takes the distance D for its angle, as X does.
    Inputs lambda = xExample();
    lambda.guyForm = LambdaForm;
    Inputs noAllowance = xExample();
    noAllowance.sumL = 0;
    // For X, D² = 64 + 25 − 2 · 8 · 5 · cos 60° = 49. ΔS is the designed offset less the actual
    // one, 19 · tan 30° − 7 = 3.970, and L is P less ΣL, 20.248 − 0.5 = 19.748.
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> results;  // θ实, ΔS, P, L
        std::vector<std::string> trace;
    } cases[] = {
        // AB = 8, D = 7, H + ΔH′ = 19: θ实 = atan(7 / 19), P = √410.
        {"X", xExample(), {"+20°13′29″", "3.970", "20.248", "19.748"}, {"θ实=+20°13′29″", "ΔS=3.970"}},
        {"∧", lambda, {"+20°13′29″", "3.970", "20.248", "19.748"}, {"θ实=+20°13′29″", "ΔS=3.970"}},
        // The V form leans by AB alone (atan(8 / 21)) but takes D² = 89 for its length.
        {"V", v, {"+20°51′16″", "-0.357", "23.022", "22.522"}, {"θ实=+20°51′16″", "ΔS=-0.357"}},
        {"ΣL 0 gives L = P", noAllowance, {"+20°13′29″", "3.970", "20.248", "20.248"}, {"θ实=+20°13′29″", "ΔS=3.970"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        const Outcome out = Compute(c.in, trace);
        EXPECT_FALSE(out.stop);
        EXPECT_EQ(shown(out.result), c.results);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(GuyAngle, ACutLengthNotAboveZeroStopsWithTheLengthToTheAttachmentPoint) {
    // P is 20.248 in this example, so 25 overshoots it clearly and 20.3 by just 0.052. The message
    // must quote P and not the negative cut length.
    for (double sumL : {25.0, 20.3}) {
        Inputs in = xExample();
        in.sumL = sumL;
        std::vector<std::string> trace;
        const Outcome out = Compute(in, trace);
        ASSERT_TRUE(out.stop);
        EXPECT_EQ(*out.stop, (CalcFailure{" ΣL 应小于拉线棒到挂点长度 (20.248m) ", "参数错误", MessageStyle::Plain,
                                          "Text_ΣL"}));
        // The trace is written only once the cut length has been accepted, so a stopped
        // calculation leaves none.
        EXPECT_TRUE(trace.empty());
    }
}

TEST(GuyAngle, ChecksInOrder) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        std::optional<CalcFailure> expected;
    };
    // All the checks of this form use the plain message style, so a case names just message, title
    // and focus.
    const auto fails = [](const char* m, const char* t, const char* f) {
        return std::optional<CalcFailure>(CalcFailure{m, t, MessageStyle::Plain, f});
    };
    // Each case alters the valid X example, and nullopt means that it must still pass. H = ΔH = 1
    // fails only with B higher, where the height 1 − 1 is zero; with B lower it is 2. 89°60′00″
    // carries over to 90° and is refused like it.
    const Case cases[] = {
        {"no slope length", [](Inputs& i) { i.slope = 0; i.dhEmpty = true; }, fails(" 请输入 AB斜线长度 L(m) ", "缺少参数", "Text_L斜")},
        {"empty Δh", [](Inputs& i) { i.dhEmpty = true; i.dh = 0; }, fails(" 请输入 AB间高差 Δh(m) ", "缺少参数", "Text_Δh")},
        {"Δh equal to L斜", [](Inputs& i) { i.dh = 10; }, fails(" Δh 应小于 L斜 ", "参数错误", "Text_Δh")},
        {"Δh 0 passes", [](Inputs& i) { i.dh = 0; }, std::nullopt},
        {"empty ΔH", [](Inputs& i) { i.dHEmpty = true; i.dH = 0; }, fails(" 请输入 BO间高差 ΔH(m) ", "缺少参数", "Text_ΔH1")},
        {"no position with ΔH", [](Inputs& i) { i.position = ""; }, fails(" 请选择 B点相对O点高低 ", "缺少参数", "")},
        {"no position needed with ΔH 0", [](Inputs& i) { i.position = ""; i.dH = 0; }, std::nullopt},
        {"no H", [](Inputs& i) { i.H = 0; }, fails(" 请输入 拉线挂点至参照点O高差 H(m) ", "缺少参数", "Text_h")},
        {"B higher with H = ΔH", [](Inputs& i) { i.H = 1; }, fails(" 拉线棒较高时 H 应大于 ΔH ", "参数错误", "Text_h")},
        {"B lower with H = ΔH", [](Inputs& i) { i.H = 1; i.position = Lower; }, std::nullopt},
        {"no S", [](Inputs& i) { i.S = 0; }, fails(" 请输入 拉线挂点至A点水平距离 S(m) ", "缺少参数", "Text_s")},
        {"no α", [](Inputs& i) { i.alpha = angle("00°00′00″"); }, fails(" 请输入 AB与AO间水平夹角 α ", "缺少参数", "MaskEdBox_α")},
        {"no θ", [](Inputs& i) { i.theta = 0; }, fails(" 请输入 设计拉线角度θ(度) ", "缺少参数", "MaskEdBox_θ")},
        {"θ 90°", [](Inputs& i) { i.theta = angle("90°00′00″"); }, fails(" 设计拉线角度θ 应小于90度 ", "缺少参数", "MaskEdBox_θ")},
        {"θ 89°60′00″", [](Inputs& i) { i.theta = angle("89°60′00″"); }, fails(" 设计拉线角度θ 应小于90度 ", "缺少参数", "MaskEdBox_θ")},
        {"θ 89°59′59″", [](Inputs& i) { i.theta = angle("89°59′59″"); }, std::nullopt},
        {"empty ΣL", [](Inputs& i) { i.sumLEmpty = true; i.sumL = 0; },
         fails(" 请输入 金具等总减长度 ΣL ( 若无ΣL请输入零 ) ", "缺少参数", "Text_ΣL")},
        // The first failing check speaks.
        {"no S and no θ", [](Inputs& i) { i.S = 0; i.theta = 0; }, fails(" 请输入 拉线挂点至A点水平距离 S(m) ", "缺少参数", "Text_s")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = xExample();
        c.change(in);
        EXPECT_EQ(Check(in), c.expected);
    }
}

TEST(GuyAngle, MinutesBeyondFiftyNineCountOn) {
    // 75 minutes are 1.25 degrees, which makes 11.25. EXPECT_DOUBLE_EQ allows just four units in
    // the last place, so π has to be written with these 15 digits; a fuller value would fall
    // outside that.
    EXPECT_DOUBLE_EQ(angle("10°75′00″"), 11.25 * 3.14159265358979 / 180);
}

TEST(GuyAngle, AFaultIsAnArithmeticError) {
    // A Δh above L斜 (which the checks refuse) leaves the projection of AB a negative square.
    Inputs in = xExample();
    // The horizontal part of AB would be √(10² − 11²), the root of -21. Check is not called here,
    // so Compute itself has to raise the fault.
    in.dh = 11;
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

TEST(GuyAngle, TheTableHoldsTheFieldsTheReportBinds) {
    const db::TableDef t = schema::guyAngleTable();
    EXPECT_EQ(t.name, "M1拉线长");
    std::vector<std::string> names;
    for (const auto& f : t.fields) names.push_back(f.name);
    // The whole list is compared, so order and spelling both count, including the heading that
    // takes up a field of its own.
    const std::vector<std::string> expected = {
        "序号", "编号", "计算日期", "——————计算结果——————", "拉线形式", "AB斜线长度 L斜(m)", "AB间高差 Δh(m)",
        "BO间高差 ΔH(m)", "B点较O点高低", "拉线挂点至参照点O高差 H(m)", "拉线挂点至A点水平距离 S(m)",
        "AB与AO间水平夹角 α", "设计拉线角度 θ", "金具等总减长度 ΣL(m)", "实际拉线平面与铅垂面夹角 θ实",
        "实际拉线与铅垂线夹角 θ实", "B点至挂点长度(m)", "B点偏移误差 ΔS(m)", "拉线裁切长度 L(m)"};
    EXPECT_EQ(names, expected);
}

}  // namespace
}  // namespace kesta::calc::m::guy_angle
