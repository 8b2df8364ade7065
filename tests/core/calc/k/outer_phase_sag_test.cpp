/*
 * Exercises the sag correction for the inner and outer conductors of a span that ends at angle
 * towers. The tests start from one shared set of inputs and change single fields, then follow it
 * through Check, Compute and Calculate. Calculate yields either a Result with display texts or a
 * Failure naming the message and the box to focus. Arithmetic faults leave Compute as exceptions,
 * and RuntimeFailure supplies the message for them separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "calc/k/outer_phase_sag.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::k::outer_phase_sag {
namespace {

// An angle as the masked angle box gives it.
double dms(double d, double m, double s) { return (d + m / 60 + s / 3600) * common::Pi / 180; }

// A = 10, B = 8, α = 60°, β = 40°, L = 400, f = 10.
Inputs worked(const char* mode) {
    Inputs in;
    in.mode = mode;
    in.A = 10;
    in.B = 8;
    // Angles are held in radians, so 60° goes in as π/3 and its half angle has a sine of exactly
    // one half on paper.
    in.alpha = dms(60, 0, 0);
    in.beta = dms(40, 0, 0);
    in.L = 400;
    in.f = 10;
    return in;
}

// Each tower shifts the span by spacing times the sine of half its angle: a = 10·sin 30° = 5 and b
// = 8·sin 20° ≈ 2.736. Turns the same way add up, 400 − 7.736 = 392.264 inside; opposite turns
// partly cancel, 400 − 5 + 2.736 = 397.736. Sag follows the squared span ratio: 10·(395/400)² ≈
// 9.752.
TEST(OuterPhaseSag, WorkedCaseForEachMode) {
    struct Case {
        Inputs in;
        const char* innerSpan;
        const char* outerSpan;
        const char* innerSag;
        const char* outerSag;
    };
    // With one angle tower, B and β must not affect the result, so zeroing them has to give the
    // same four texts as the full inputs.
    Inputs oneEndOnly = worked("仅一端转角");
    oneEndOnly.B = 0;
    oneEndOnly.beta = 0;
    const Case cases[] = {
        {worked("仅一端转角"), "395.000", "405.000", "9.752", "10.252"},
        {oneEndOnly, "395.000", "405.000", "9.752", "10.252"},
        {worked("两端同向转角"), "392.264", "407.736", "9.617", "10.391"},
        {worked("先左后右两端转角"), "397.736", "402.264", "9.887", "10.114"},
        {worked("先右后左两端转角"), "402.264", "397.736", "10.114", "9.887"},
    };
    for (const Case& c : cases) {
        Outcome o = Calculate(c.in);
        // ASSERT stops the test here, because std::get on the wrong alternative would throw.
        ASSERT_TRUE(std::holds_alternative<Result>(o)) << c.in.mode;
        const Result& r = std::get<Result>(o);
        EXPECT_EQ(r.textInnerSpan, c.innerSpan) << c.in.mode;
        EXPECT_EQ(r.textOuterSpan, c.outerSpan) << c.in.mode;
        EXPECT_EQ(r.textInnerSag, c.innerSag) << c.in.mode;
        EXPECT_EQ(r.textOuterSag, c.outerSag) << c.in.mode;
    }
}

// Several cases break two inputs at once, and the message for the earlier check must win: A before
// B, B before α, the α limit before an empty β, β before L, L before f.
TEST(OuterPhaseSag, ChecksInOrder) {
    struct Case {
        const char* name;
        const char* mode;
        void (*change)(Inputs&);
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {"A = 0", "两端同向转角", [](Inputs& i) { i.A = 0, i.B = 0; }, " 请输入 第一转角塔处挂点间距 A(m) ", "缺少参数", "Text_a"},
        {"B = 0", "先左后右两端转角", [](Inputs& i) { i.B = 0, i.alpha = 0; }, " 请输入 第二转角塔处挂点间距 B(m) ", "缺少参数",
         "Text_b"},
        {"α empty", "先右后左两端转角", [](Inputs& i) { i.alpha = 0; }, " 请输入 第一线路转角α ", "缺少参数", "MaskEdBox_α"},
        {"α 90°00′01″", "两端同向转角", [](Inputs& i) { i.alpha = dms(90, 0, 1), i.beta = 0; }, " 线路转角α过大 ",
         "参数错误", "MaskEdBox_α"},
        {"α 90°00′01″, one end", "仅一端转角", [](Inputs& i) { i.alpha = dms(90, 0, 1); }, " 线路转角α过大 ", "参数错误",
         "MaskEdBox_α"},
        {"β empty", "两端同向转角", [](Inputs& i) { i.beta = 0, i.L = 0; }, " 请输入 第二线路转角β ", "缺少参数", "MaskEdBox_β"},
        {"β 90°00′01″", "两端同向转角", [](Inputs& i) { i.beta = dms(90, 0, 1); }, " 线路转角β过大 ", "参数错误",
         "MaskEdBox_β"},
        {"L = 0", "两端同向转角", [](Inputs& i) { i.L = 0, i.f = 0; }, " 请输入 观测档中导线档距 L(m) ", "缺少参数", "Text_L"},
        {"L = 0, one end", "仅一端转角", [](Inputs& i) { i.L = 0; }, " 请输入 观测档中导线档距 L(m) ", "缺少参数", "Text_L"},
        {"f = 0", "两端同向转角", [](Inputs& i) { i.f = 0; }, " 请输入 观测档中导线弛度 f(m) ", "缺少参数", "Text_f"},
    };
    for (const Case& c : cases) {
        // A fresh set of inputs for each case keeps one case's damage out of the next.
        Inputs in = worked(c.mode);
        c.change(in);
        Outcome o = Calculate(in);
        ASSERT_TRUE(std::holds_alternative<Failure>(o)) << c.name;
        const Failure& f = std::get<Failure>(o);
        EXPECT_EQ(f.message, c.message) << c.name;
        EXPECT_EQ(f.title, c.title) << c.name;
        EXPECT_EQ(f.style, MessageStyle::Plain) << c.name;
        EXPECT_EQ(f.focus, c.focus) << c.name;
    }
}

// The limit of 90° is inclusive: exactly 90° passes, while one second more is refused in the test
// above.
TEST(OuterPhaseSag, InputsThatPassTheChecks) {
    struct Case {
        const char* name;
        const char* mode;
        void (*change)(Inputs&);
    };
    const Case cases[] = {
        {"α 90°00′00″", "两端同向转角", [](Inputs& i) { i.alpha = dms(90, 0, 0); }},
        {"β 90°00′00″", "先左后右两端转角", [](Inputs& i) { i.beta = dms(90, 0, 0); }},
        // Mode "仅一端转角" neither requires nor limits the hidden B and β.
        {"one end, B and β empty", "仅一端转角", [](Inputs& i) { i.B = 0, i.beta = 0; }},
        {"one end, β too large", "仅一端转角", [](Inputs& i) { i.beta = dms(95, 0, 0); }},
    };
    for (const Case& c : cases) {
        Inputs in = worked(c.mode);
        c.change(in);
        EXPECT_EQ(Check(in), std::nullopt) << c.name;
        EXPECT_TRUE(std::holds_alternative<Result>(Calculate(in))) << c.name;
    }
}

TEST(OuterPhaseSag, ShortenedSpanIsShownAsComputed) {
    // a = 810·sin 30° ≈ 405 > L: the inner span is negative, its sag stays positive.
    Inputs in = worked("仅一端转角");
    in.A = 810;
    // Compute is called directly and returns a Result even for this geometry. Squaring the ratio
    // drops the sign: 10·(−5/400)² ≈ 0.0016, shown as 0.002.
    const Result r = Compute(in);
    EXPECT_EQ(r.textInnerSpan, "-5.000");
    EXPECT_EQ(r.textOuterSpan, "805.000");
    EXPECT_EQ(r.textInnerSag, "0.002");
    EXPECT_GT(r.innerSag, 0);
}

TEST(OuterPhaseSag, RunTimeFaultsRaise) {
    Inputs in = worked("两端同向转角");
    in.f = 1e300;
    in.L = 1e-300;  // the ratio squared overflows
    // The fault must surface as an exception, not as an infinite sag in the result texts.
    EXPECT_THROW(Compute(in), common::ArithmeticError);
    const Failure f = RuntimeFailure();
    EXPECT_EQ(f.message, "数据有误,无法继续计算!");
    EXPECT_EQ(f.title, "参数错误");
    // This style differs from the Plain one that failed input checks carry.
    EXPECT_EQ(f.style, MessageStyle::Information);
}

}  // namespace
}  // namespace kesta::calc::k::outer_phase_sag
