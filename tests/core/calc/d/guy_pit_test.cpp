// The guy-anchor pit position: the checks in order, the worked example for the exit point N,
// the anchor point M with its formula, and the rows of a signed range.
#include <gtest/gtest.h>

#include <functional>

#include "calc/d/guy_pit.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::d::guy_pit {
namespace {

// Feeds altered copies of one worked input set to Check and Compute. Angles are written in degrees
// and multiplied by Deg, since the inputs hold radians. The terrain picks the target, exit point N
// or anchor point M, and with it the formula behind the rows. Compute returns 21 evenly spaced
// height differences with their distances, which are compared as rounded text.
constexpr double Deg = 3.14159265358979 / 180;

Inputs example(const char* terrain = AnchorHigher) {
    Inputs in;
    in.terrain = terrain;
    in.target = TargetOf(terrain);
    in.dhMin = 0, in.dhMax = 2, in.K = 1, in.h = 10, in.S = 2, in.theta = 30 * Deg;
    // Zero is a legal Δh and a legal K, so emptiness travels in separate flags and not in the
    // value.
    in.dhMinEmpty = in.dhMaxEmpty = in.KEmpty = false;
    return in;
}

std::string f2(double v) { return common::FormatPattern(v, "0.00"); }

TEST(GuyPit, ChecksInOrder) {
    struct Case {
        std::function<void(Inputs&)> change;
        const char* message;
        const char* title;
        const char* focus;
    };
    // Equality is refused twice: dhMax 0 against dhMin 0, and h 1 against K 1. The first row
    // breaks two rules at once and expects the terrain message, which pins the order. The last row
    // passes with θ at exactly 80° and K at 0.
    const Case cases[] = {
        {[](Inputs& in) { in.terrain = "", in.dhMinEmpty = true; }, " 请选择 拉线坑所在位置地形 ", "缺少参数", ""},
        {[](Inputs& in) { in.dhMinEmpty = true; }, " 请输入 目标点最低可能高差Δh ", "缺少参数", "Text_Δh小"},
        {[](Inputs& in) { in.dhMaxEmpty = true; }, " 请输入 目标点最高可能高差Δh ", "缺少参数", "Text_Δh大"},
        {[](Inputs& in) { in.dhMax = 0; }, " 最高Δh 应大于 最低Δh ", "缺少参数", "Text_Δh大"},
        {[](Inputs& in) { in.KEmpty = true; }, " 请输入 中心桩需降基面高度 K ( 如无降基面高度请输入零 ) ", "缺少参数",
         "Text_K"},
        {[](Inputs& in) { in.h = 0; }, " 请输入 拉线悬挂点至已降基面高度 h ", "缺少参数", "Text_h"},
        {[](Inputs& in) { in.h = 1; }, " h 应大于 k ", "参数错误", "Text_h"},
        {[](Inputs& in) { in.S = 0; }, " 请输入 拉线地锚入土深度 S ", "缺少参数", "Text_s"},
        {[](Inputs& in) { in.theta = 0; }, " 请输入 拉线平面倾斜角 θ ", "缺少参数", "Text_θ"},
        {[](Inputs& in) { in.theta = 80.01 * Deg; }, "  θ 不能大于 80度 ", "参数错误", "Text_θ"},
        {[](Inputs& in) { in.theta = 80 * Deg, in.K = 0; }, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = example();
        c.change(in);
        const auto f = Check(in);
        if (!*c.message) {
            EXPECT_FALSE(f);
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(*f, (CalcFailure{c.message, c.title, MessageStyle::Plain, c.focus}));
    }
}

TEST(GuyPit, WorkedExampleForTheExitPoint) {
    const Result r = Compute(example());
    EXPECT_EQ(common::FormatPattern(r.dD, "0.000"), "1.155");  // tan 30° · 2
    // D = (10 − 1 − Δh) · tan 30°
    EXPECT_EQ(RowText(r.dh[0], r.D[0]), "0.00 ,   5.20");
    EXPECT_EQ(RowText(r.dh[1], r.D[1]), "0.10 ,   5.14");
    // The last of the 21 rows sits at dhMax: (10 − 1 − 2) · 0.57735 = 4.04.
    EXPECT_EQ(RowText(r.dh[20], r.D[20]), "2.00 ,   4.04");
}

TEST(GuyPit, TheAnchorPointAddsTheDepthAndItsFall) {
    Inputs in = example(ExitHigher);
    ASSERT_EQ(in.target, TargetAnchor);
    in.dhMin = -1, in.dhMax = 1;
    const Result r = Compute(in);
    // D = (10 − 1 + 2 + Δh) · tan 30°: 10 · 0.57735 at Δh −1, 12 · 0.57735 at +1.
    EXPECT_EQ(f2(r.D[0]), "5.77");
    EXPECT_EQ(f2(r.D[10]), "6.35");
    EXPECT_EQ(f2(r.D[20]), "6.93");
    // The step is (1 − (−1)) / 20 = 0.1. Row 10 must read 0.00 without a minus sign, so rounding
    // residue from the steps may not show.
    const char* steps[21] = {"-1.00", "-0.90", "-0.80", "-0.70", "-0.60", "-0.50", "-0.40",
                             "-0.30", "-0.20", "-0.10", "0.00",  "0.10",  "0.20",  "0.30",
                             "0.40",  "0.50",  "0.60",  "0.70",  "0.80",  "0.90",  "1.00"};
    for (std::size_t i = 0; i < 21; ++i) EXPECT_EQ(f2(r.dh[i]), steps[i]) << i;
    // N past h − K lies beyond the pole: a negative distance.
    Inputs past = example();
    past.dhMin = 8, past.dhMax = 12;
    // Rows are 0.2 apart here, so D reaches zero at row 5 (Δh 9) and row 20 gives (10 − 1 − 12) ·
    // 0.57735 = −1.73.
    EXPECT_EQ(f2(Compute(past).D[20]), "-1.73");
    EXPECT_EQ(TargetOf("平地"), "");
}

}  // namespace
}  // namespace kesta::calc::d::guy_pit
