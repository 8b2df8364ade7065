#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/l/sag_adjustment.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::l::sag_adjustment {
namespace {

using Rows = std::vector<la::SpanRow>;

// Spans 300 m (level) and 400 m (40 m height difference); the end pole's row holds no span.
Rows twoSpans() { return {{"1", "300", "0"}, {"2", "400", "40"}, {"3", "", ""}}; }
// Spans 200 m (level) and 500 m rising 200 m: the steep span weighs in the elastic term by
// 1 / cos²φ (cos²φ2 = 500² / 290000 = 0.862069).
Rows steepSecondSpan() { return {{"1", "200", "0"}, {"2", "500", "200"}, {"3", "", ""}}; }
// One span of 100 m, level.
Rows oneSpan() { return {{"1", "100", "0"}, {"2", "", ""}}; }
// One span of 300 m rising 60 m: cosφ = 300 / √93600 = 0.980581, cos²φ = 0.961538,
// cos³φ = 0.942866.
Rows oneSteepSpan() { return {{"1", "300", "60"}, {"2", "", ""}}; }

// The conductor of the worked examples: w = 15 N/m, A = 400 mm², E = 70000 MPa.
Inputs inputs(Poles poles, const char* f, const char* fMeasured) {
    Inputs in;
    in.poles = std::move(poles);
    in.wireText = "中导线";
    in.wire = {15, 400, 70000};
    in.specifiedSag = f;
    in.measuredSag = fMeasured;
    return in;
}

la::SpanSource over(const Rows& rows) {
    return la::SpanSource{[rows] { return rows; }, {}};
}

// The section's wire length from the specified sag minus that from the measured one, by hand
// from the spans (γ = 0.0375; cosφ2 = 400 / √161600 = 0.995037):
//   S1 = 300³ + 400³·cosφ2 = 9.06824e7, S2 = 300 + 400 / cos²φ2 = 704.000;
//   observed span 1 (l = 300, cosφ = 1), f = 6, f' = 5.8:
//     8·S1·(6² − 5.8²) / (3·300⁴) + 0.0375·300²·0.2·S2 / (8·36·70000) = 0.09395 + 0.00007 = 0.094;
//   observed span 2 (l = 400), f = 8, f' = 8.3:
//     8·0.990099·S1·(64 − 68.89) / (3·400⁴) + 0.0375·400²·(−0.3)·S2 / (8·64·70000·0.995037)
//     = −0.08183 + 0.00057 = −0.081.
// The isolated span (l = 100, λ = 2, G = 600, f = 1, f' = 0.9): γ0 = 600 / 800 = 0.75, r = 20,
//   K2 = 0.02²·19·12 + 1 + 0.02³·19·8·18 = 1.113088, K1 = 4·4·0.7125 / (10⁴·0.0375) + 1 = 1.0304,
//   ΔL = (−0.01·8 + 0.1·16)·K2 / (K1²·300) + 0.1·K1·10⁶·0.0375 / (8·70000) = 0.00531 + 0.00690 = 0.012.
// The steep isolated span (l = 300, cosφ = 0.980581), where the slope enters as cos³φ:
//   λ = 2.4, G = 700, f = 2, f' = 1.7: γ0 = 700 / 960 = 0.729167, r = 19.4444, λ/l = 0.008,
//     K2 = 0.008²·18.4444·12 + 1 + 0.008³·18.4444·8·17.4444 = 1.015483,
//     K1 = 2.4²·4·0.961538·0.691667 / (300²·0.0375) + 1 = 1.004540,
//     ΔL = 0.3·(−0.3·8 + 16·2)·0.942866·K2 / (K1²·900) + 0.3·K1·300³·0.0375 / (4·8·70000·0.942866)
//        = 0.009362 + 0.144473 = 0.154 (the stretch over cosφ alone would give 0.148);
//   λ = 2, G = 600, f = 1, f' = 0.9: K2 = 1.010944, K1 = 4·4·0.961538·0.7125 / (300²·0.0375) + 1
//     = 1.003248, ΔL = 0.1·(−0.1·8 + 16)·0.942866·K2 / (K1²·900) + 0.1·K1·300³·0.0375 /
//     (8·70000·0.942866) = 0.001600 + 0.192382 = 0.194 (over cosφ alone 0.187).
TEST(SagAdjustment, WorkedExamplesWhicheverPoleObserves) {
    struct Case {
        const char* name;
        Rows rows;
        Poles poles;
        const char* f;
        const char* fMeasured;
        const char* stringWeight;
        const char* stringLength;
        bool isolated;
        std::string shown;
        la::Trace trace;
    };
    const Case cases[] = {
        {"first span observed", twoSpans(), {"1", "3", "1", "2"}, "6.0", "5.8", "", "", false, "0.094", {"细调=0.094"}},
        {"first span, observed from its far end", twoSpans(), {"1", "3", "2", "1"}, "6.0", "5.8", "", "", false,
         "0.094", {"细调=0.094"}},
        {"second span observed", twoSpans(), {"1", "3", "2", "3"}, "8.0", "8.3", "", "", false, "-0.081",
         {"细调=-0.081"}},
        {"second span, observed from its far end", twoSpans(), {"1", "3", "3", "2"}, "8.0", "8.3", "", "", false,
         "-0.081", {"细调=-0.081"}},
        {"the sag as specified", twoSpans(), {"1", "3", "1", "2"}, "6", "6", "", "", false, "0.000", {"细调=0.000"}},
        // The strings of a non-isolated section take no part.
        {"strings typed for a section", twoSpans(), {"1", "3", "1", "2"}, "6.0", "5.8", "600", "2", false, "0.094",
         {"细调=0.094"}},
        {"isolated span", oneSpan(), {"1", "2", "1", "2"}, "1.0", "0.9", "600", "2.0", true, "0.012",
         {"K1=1.030", "K2=1.113", "细调=0.012"}},
        {"isolated span the other way round", oneSpan(), {"1", "2", "2", "1"}, "1.0", "0.9", "600", "2.0", true,
         "0.012", {"K1=1.030", "K2=1.113", "细调=0.012"}},
        // The isolated span is decided on the numbers, whatever their texts.
        {"isolated span typed otherwise", oneSpan(), {"01", "2.0", "1.", "2"}, "1.0", "0.9", "600", "2.0", true,
         "0.012", {"K1=1.030", "K2=1.113", "细调=0.012"}},
        {"steep isolated span", oneSteepSpan(), {"1", "2", "1", "2"}, "2.0", "1.7", "700", "2.4", true, "0.154",
         {"K1=1.005", "K2=1.015", "细调=0.154"}},
        {"steep isolated span with small sags", oneSteepSpan(), {"1", "2", "2", "1"}, "1.0", "0.9", "600", "2.0", true,
         "0.194", {"K1=1.003", "K2=1.011", "细调=0.194"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = inputs(c.poles, c.f, c.fMeasured);
        in.stringWeight = c.stringWeight;
        in.stringLength = c.stringLength;
        const Result r = Calculate(in, over(c.rows));
        ASSERT_FALSE(r.failure) << r.failure->message;
        EXPECT_EQ(r.isolated, c.isolated);
        EXPECT_EQ(AdjustmentText(r.adjustment), c.shown);
        EXPECT_EQ(r.trace, c.trace);
    }
}

// The steep section (γ = 0.0375, E = 70000): S1 = 200³ + 500³·0.928477 = 1.240597e8,
//   S2 = 200 + 500 / 0.862069 = 780.000;
//   observed span 1 (l = 200, cosφ = 1), f = 2, f' = 2.5:
//     8·S1·(4 − 6.25) / (3·200⁴) + 0.0375·200²·(−0.5)·S2 / (8·4·70000) = −0.46522 − 0.26116 = −0.726;
//   observed span 2 (l = 500), f = 9, f' = 8.6:
//     8·0.862069·S1·(81 − 73.96) / (3·500⁴) + 0.0375·500²·0.4·S2 / (8·81·70000·0.928477)
//     = 0.03212 + 0.06945 = 0.102.
TEST(SagAdjustment, ASteepSpanOfTheSectionWeighsByItsSlope) {
    struct Case {
        const char* name;
        Poles poles;
        const char* f;
        const char* fMeasured;
        std::string shown;
    };
    const Case cases[] = {
        {"level span beside a steep one", {"1", "3", "1", "2"}, "2.0", "2.5", "-0.726"},
        {"the steep span observed", {"1", "3", "3", "2"}, "9.0", "8.6", "0.102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = Calculate(inputs(c.poles, c.f, c.fMeasured), over(steepSecondSpan()));
        ASSERT_FALSE(r.failure) << r.failure->message;
        EXPECT_EQ(r.isolated, false);
        EXPECT_EQ(AdjustmentText(r.adjustment), c.shown);
        EXPECT_EQ(r.trace, (la::Trace{"细调=" + c.shown}));
    }
}

TEST(SagAdjustment, IsolatedSpanComparesTheNumbersOfThePoles) {
    struct Case {
        Poles poles;
        bool isolated;
    };
    const Case cases[] = {
        {{"1", "2", "1", "2"}, true},     {{"1", "2", "2", "1"}, true},      {{"5", "4", "4", "5"}, true},
        {{"1", "2", "1.0", "2"}, true},   {{"1", "3", "1", "2"}, false},     {{"1", "3", "2", "3"}, false},
        {{"", "", "", ""}, false},        {{"1", "", "1", ""}, false},       {{"1", "2", "1.4", "2"}, false},
        {{"1", "2", "1E999", "2"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.poles.start + "," + c.poles.end + "," + c.poles.observing + "," + c.poles.observed);
        EXPECT_EQ(IsolatedSpan(c.poles), c.isolated);
    }
}

TEST(SagAdjustment, ChecksInTheirOrderWithMessageTitleAndFocus) {
    const Rows fourPoles = {{"1", "300", "0"}, {"2", "400", "40"}, {"3", "350", "0"}, {"4", "", ""}};
    struct Case {
        const char* name;
        Rows rows;
        Poles poles;
        std::function<void(Inputs&)> change;
        Failure expected;
    };
    auto info = [](std::string m, std::string t, std::string focus, int row = 0, int column = -1) {
        return Failure{std::move(m), std::move(t), MessageStyle::Information, std::move(focus), row, column};
    };
    const Case cases[] = {
        {"no start pole", twoSpans(), {"", "3", "1", "2"}, {}, info("请选择开始杆号", "缺少参数", "Text开始杆号")},
        {"no end pole", twoSpans(), {"1", "N3", "1", "2"}, {}, info("请选择结束杆号", "缺少参数", "Text结束杆号")},
        // The observing pole is held as a whole number: 0.4 is none.
        {"no observing pole", twoSpans(), {"1", "3", "0.4", "2"}, {}, info(" 请输入:观测端杆号 ", "缺参数", "Text观测杆号")},
        {"no observed pole", twoSpans(), {"1", "3", "1", ""}, {}, info(" 请输入:被观测端杆号 ", "缺参数", "Text被测杆号")},
        {"no wire", twoSpans(), {"1", "3", "1", "2"}, [](Inputs& in) { in.wireText = ""; },
         info(" 请选择观测对象 ", "缺参数", "Combo对象")},
        {"no specified sag", twoSpans(), {"1", "3", "1", "2"}, [](Inputs& in) { in.specifiedSag = ""; },
         info(" 请输入:复测档的规定弛度(m) ", "缺参数", "Text规定弧垂")},
        {"no measured sag", twoSpans(), {"1", "3", "1", "2"}, [](Inputs& in) { in.measuredSag = "m"; },
         info(" 请输入:复测得到的弛度(m) ", "缺参数", "Text复测弧垂")},
        {"empty table", {}, {"1", "3", "1", "2"}, {}, info(" 请在档距表中输入参数 ", "缺参数", "DBGrid")},
        // Pole numbers are whole numbers in the duplicate check.
        {"a pole twice", {{"12", "300", "0"}, {"12.4", "300", "0"}, {"3", "", ""}}, {"12", "3", "12", "12.4"}, {},
         info(" 杆号 12 重复! ", "检验", "DBGrid")},
        {"start pole not found", twoSpans(), {"7", "3", "1", "2"}, {}, info(" 找不到开始杆号“7” ", "参数错误", "")},
        {"end pole not found", twoSpans(), {"1", "8", "1", "2"}, {}, info(" 找不到结束杆号“8” ", "参数错误", "")},
        {"end before start", twoSpans(), {"3", "1", "1", "2"}, {},
         info(" 结束杆号应在开始杆号之后! ", "参数错误", "Text结束杆号")},
        // Rows are found by the number as typed.
        {"observing pole not found", twoSpans(), {"1", "3", "1.4", "2"}, {},
         info(" 找不到观测端杆号“1.4” ", "参数错误", "Text观测杆号")},
        {"observed pole not found", twoSpans(), {"1", "3", "1", "9"}, {},
         info(" 找不到被观测端杆号“9” ", "参数错误", "Text被测杆号")},
        {"observing pole outside the section", fourPoles, {"2", "4", "1", "2"}, {},
         info(" 观测端杆号应在耐张段内 ", "参数错误", "Text观测杆号")},
        {"observed pole outside the section", fourPoles, {"1", "3", "3", "4"}, {},
         info(" 被观测端杆号应在耐张段内 ", "参数错误", "Text被测杆号")},
        {"poles not neighbours", fourPoles, {"1", "4", "1", "3"}, {},
         info(" 观测端杆号与被观测端杆号应相邻! ", "参数错误", "Text被测杆号")},
        // Poles 1 and 2 follow each other but their rows do not.
        {"rows not neighbours", {{"1", "300", "0"}, {"3", "400", "0"}, {"2", "", ""}}, {"1", "2", "1", "2"}, {},
         info(" 观测端杆号与被观测端杆号应相邻! ", "参数错误", "Text被测杆号")},
        {"a span missing", {{"1", "300", "0"}, {"2", "", "40"}, {"3", "", ""}}, {"1", "3", "1", "2"}, {},
         info("2 杆档距无效!", "参数错误", "DBGrid", 2, 1)},
        // The observed span's poles are looked at before the spans.
        {"a span missing and the observing pole not found", {{"1", "300", "0"}, {"2", "0", "40"}, {"3", "", ""}},
         {"1", "3", "5", "2"}, {}, info(" 找不到观测端杆号“5” ", "参数错误", "Text观测杆号")},
        {"isolated span without the strings", oneSpan(), {"1", "2", "1", "2"}, {},
         info(" 孤立档!请输入:耐张绝缘子串自重力(N) ", "缺少参数", "Text串重")},
        {"isolated span without the string length", oneSpan(), {"1", "2", "2", "1"},
         [](Inputs& in) { in.stringWeight = "600"; },
         info(" 孤立档!请输入:耐张绝缘子串长度(N) ", "缺少参数", "Text串长")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = inputs(c.poles, "6", "5.8");
        if (c.change) c.change(in);
        const Result r = Calculate(in, over(c.rows));
        ASSERT_TRUE(r.failure);
        EXPECT_EQ(*r.failure, c.expected);
        EXPECT_TRUE(r.trace.empty());
    }
}

TEST(SagAdjustment, TheSectionDecidesTheStringFrameBeforeTheStringChecks) {
    // Shown for an isolated span although its strings are missing; hidden for a section.
    const Result isolated = Calculate(inputs({"1", "2", "1", "2"}, "1", "0.9"), over(oneSpan()));
    ASSERT_TRUE(isolated.failure);
    EXPECT_EQ(isolated.isolated, true);
    Inputs in = inputs({"1", "3", "1", "2"}, "6", "5.8");
    const Result section = Calculate(in, over(twoSpans()));
    EXPECT_EQ(section.isolated, false);
    // A check before the section is known decides nothing.
    in.measuredSag = "";
    EXPECT_EQ(Calculate(in, over(twoSpans())).isolated, std::nullopt);
}

TEST(SagAdjustment, RunTimeFaultsAreArithmeticErrors) {
    Rows tooMany;
    for (int i = 1; i <= 101; ++i) tooMany.push_back({std::to_string(i), "100", "0"});
    struct Case {
        const char* name;
        Rows rows;
        std::function<void(Inputs&)> change;
    };
    const Case cases[] = {
        {"no cross-section", twoSpans(), [](Inputs& in) { in.wire.area = 0; }},
        {"no modulus", twoSpans(), [](Inputs& in) { in.wire.modulus = 0; }},
        {"an observing pole beyond the whole numbers", twoSpans(), [](Inputs& in) { in.poles.observing = "3E9"; }},
        {"a sag that overflows", twoSpans(), [](Inputs& in) { in.specifiedSag = "1E999"; }},
        {"a sag whose square overflows", twoSpans(), [](Inputs& in) { in.specifiedSag = "1E200"; }},
        {"a start pole that overflows", twoSpans(), [](Inputs& in) { in.poles.start = "1E400"; }},
        {"more rows than the section holds", tooMany, {}},
        {"a row without pole number", {{"1", "300", "0"}, {"", "400", "0"}, {"3", "", ""}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = inputs({"1", "3", "1", "2"}, "6", "5.8");
        if (c.change) c.change(in);
        EXPECT_THROW(Calculate(in, over(c.rows)), common::ArithmeticError);
    }
}

}  // namespace
}  // namespace kesta::calc::l::sag_adjustment
