#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/l/pre_tightening.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::l::pre_tightening {
namespace {

// Three spans 200, 250 and 180 m under a conductor of γ = 10 / 200 = 0.05 N/(m·mm²) at
// σ0 = 50 MPa (σ0/γ = 1000 m). H2 = 30, span 2 rising 3 m to pole 1 ("高"), span 1 falling 5 m
// to pole 0 ("低"), span 3 falling 2 m to pole 3 ("高"): H1 = 33, H0 = 28, H3 = 28; lowered by
// Δh1 = 4 and Δh2 = 6: P1 = 29, P2 = 24. The live line A = 25 m high, 150 m from pole 2 and
// 10 m wide; offsets Y1 = (-1.5, 0, 1), Y2 = (-2, 0, 2.5).
Inputs base() {
    Inputs in;
    in.h1Entered = in.h2Entered = in.h3Entered = in.l1Entered = true;
    in.y1Entered = in.y2Entered = {true, true, true};
    in.dh1Entered = in.dh2Entered = in.cEntered = true;
    in.h1 = 5, in.h2 = 3, in.h3 = 2;
    in.c1 = "低", in.c2 = "高", in.c3 = "高";
    in.L1 = 200, in.L2 = 250, in.L3 = 180;
    in.H2 = 30, in.dh1 = 4, in.dh2 = 6;
    in.Y1 = {-1.5, 0, 1}, in.Y2 = {-2, 0, 2.5};
    in.A = 25, in.B = 150, in.C = 10;
    in.sigma0 = 50;
    in.object = "导线";
    in.gamma = 10.0 / 200.0;
    return in;
}

Heights heightsOf(const Inputs& in) {
    const HeightsResult r = PoleHeights(in);
    EXPECT_FALSE(r.failure) << r.failure->message;
    return r.heights;
}

// The worked case by hand with ht(x) = (hA + hB)/2 + D(cosh((x − x0)/D) − √(1 + c²)·cosh a):
//   pressure at pole 1: ht(200; 28, 24; 450) = 1.112 < P1 = 29; at pole 2: ht(250; 29, 28; 430)
//   = 5.830 < P2 = 24;
//   the live line: A − ht(150; 24, 29; 250) = 5.513 at the near edge, A − ht(160) = 5.013 at the
//   far edge, the smaller shown;
//   profile: 20 + 25 + 18 points, e.g. span 1 x = 10: 27.0987, x = 200: 29.000 (P1); span 2
//   x = 10: 27.5960, x = 30: 25.09047; span 3 x = 170: 26.9260; the lowest 18.489 in span 2;
//   S = len(−5, 200) + len(−3, 250) + len(2, 180); ΔL = S − Sk: −0.022615, −0.005305, −0.029778.
TEST(PreTightening, WorkedCaseByHand) {
    const Inputs in = base();
    ASSERT_FALSE(Checks(in));
    const Heights h = heightsOf(in);
    EXPECT_EQ(h.H1, 33);
    EXPECT_EQ(h.H0, 28);
    EXPECT_EQ(h.H3, 28);
    EXPECT_EQ(h.P1, 29);
    EXPECT_EQ(h.P2, 24);
    EXPECT_FALSE(PressureCheck(in, h));

    const std::string live = LiveClearance(in, h);
    EXPECT_EQ(live, "5.013");
    EXPECT_FALSE(ShownNegative(live));

    const Profile p = ClearanceProfile(in, h);
    ASSERT_EQ(p.rows.size(), 63u);
    const struct {
        std::size_t row;
        const char *span, *x, *y;
    } rows[] = {
        {0, "1", " 10", "27.099"},  {1, "1", " 20", "26.298"},  {19, "1", " 200", "29.000"},
        {20, "2", " 10", "27.596"}, {22, "2", " 30", "25.090"}, {44, "2", " 250", "24.000"},
        {45, "3", " 10", ""},       {61, "3", " 170", "26.926"}, {62, "3", " 180", "28.000"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(SpanText(p.rows[r.row]), r.span) << r.row;
        EXPECT_EQ(DistanceText(p.rows[r.row]), r.x) << r.row;
        if (*r.y) EXPECT_EQ(HeightText(p.rows[r.row]), r.y) << r.row;
    }
    EXPECT_EQ(ResultText(p.lowest), "18.489");

    const auto dL = Adjustments(in, h);
    EXPECT_NEAR(dL[0], -0.022615, 5e-7);
    EXPECT_NEAR(dL[1], -0.005305, 5e-7);
    EXPECT_NEAR(dL[2], -0.029778, 5e-7);
    EXPECT_EQ(ResultText(dL[0]), "-0.023");
    EXPECT_EQ(ResultText(dL[1]), "-0.005");
    EXPECT_EQ(ResultText(dL[2]), "-0.030");
    EXPECT_EQ(TraceItem(dL), "线长调整量=-0.030");
}

// Without span 1 (L1 = 0, h1 = Δh1 = 0) and a live line without width 60 m from pole 2; span 3
// rising 2 m to pole 3 ("低"): H1 = H0 = 33, H3 = 32, P1 = 33, P2 = 24. No pressure check at
// pole 1, no rows for span 1, the first term of S is 0 and that of Sk the length over Y1k alone:
//   clearance A − ht(60; 24, 33; 250) = 4.549 (C = 0: both edges the same point);
//   25 + 18 rows, span 2 x = 10: 31.4347, x = 200: 20.7924, lowest 20.028;
//   ΔL = −1.821578, −0.309929, −1.331875.
TEST(PreTightening, WithoutSpanOne) {
    Inputs in = base();
    in.L1 = 0, in.h1 = 0, in.c1 = "", in.dh1 = 0;
    in.c3 = "低";
    in.B = 60, in.C = 0;
    ASSERT_FALSE(Checks(in));
    const Heights h = heightsOf(in);
    EXPECT_EQ(h.H0, 33);
    EXPECT_EQ(h.H3, 32);
    EXPECT_FALSE(PressureCheck(in, h));
    EXPECT_EQ(LiveClearance(in, h), "4.549");
    const Profile p = ClearanceProfile(in, h);
    ASSERT_EQ(p.rows.size(), 43u);
    EXPECT_EQ(SpanText(p.rows[0]), "2");
    EXPECT_EQ(HeightText(p.rows[0]), "31.435");
    EXPECT_EQ(DistanceText(p.rows[19]), " 200");
    EXPECT_EQ(HeightText(p.rows[19]), "20.792");
    EXPECT_EQ(ResultText(p.lowest), "20.028");
    const auto dL = Adjustments(in, h);
    EXPECT_EQ(ResultText(dL[0]), "-1.822");
    EXPECT_EQ(ResultText(dL[1]), "-0.310");
    EXPECT_EQ(ResultText(dL[2]), "-1.332");
}

// Spans shorter than 10 m list nothing. H2 = 30, H1 = 31, H0 = 30, H3 = 25, P1 = 30, P2 = 28:
// the lowest height is that of pole 3 (25), not H2 (30), so it is not overstated; the clearance
// A − ht(4; 28, 30; 9.5) = −3.831 is negative (red); with all offsets 0 the three ΔL are equal,
// 0.640293.
TEST(PreTightening, ShortSpansListNothingAndTheLowestIsALowSuspensionPoint) {
    Inputs in = base();
    in.h1 = 1, in.h2 = 1, in.h3 = 5;
    in.L1 = 9, in.L2 = 9.5, in.L3 = 9.99;
    in.dh1 = 1, in.dh2 = 2;
    in.Y1 = {0, 0, 0}, in.Y2 = {0, 0, 0};
    in.A = 25, in.B = 3, in.C = 1;
    ASSERT_FALSE(Checks(in));
    const Heights h = heightsOf(in);
    EXPECT_EQ(h.H3, 25);
    EXPECT_FALSE(PressureCheck(in, h));
    const std::string live = LiveClearance(in, h);
    EXPECT_EQ(live, "-3.831");
    EXPECT_TRUE(ShownNegative(live));
    const Profile p = ClearanceProfile(in, h);
    EXPECT_TRUE(p.rows.empty());
    EXPECT_EQ(ResultText(p.lowest), "25.000");
    const auto dL = Adjustments(in, h);
    EXPECT_EQ(dL[0], dL[1]);
    EXPECT_EQ(dL[1], dL[2]);
    EXPECT_EQ(ResultText(dL[0]), "0.640");
}

// A span that is a whole multiple of 10 m lists its right end; x = 0 is never listed.
TEST(PreTightening, ProfileListsTheRightEndOfAWholeMultipleOfTenMetres) {
    Inputs in = base();
    in.L1 = 0, in.h1 = 0, in.dh1 = 0, in.h2 = 0, in.h3 = 0;
    in.L2 = 50, in.L3 = 20, in.B = 3, in.C = 1, in.dh2 = 2;
    const Heights h = heightsOf(in);
    const Profile p = ClearanceProfile(in, h);
    std::vector<std::string> listed;
    for (const ProfileRow& r : p.rows) listed.push_back(SpanText(r) + DistanceText(r));
    EXPECT_EQ(listed, (std::vector<std::string>{"2 10", "2 20", "2 30", "2 40", "2 50", "3 10", "3 20"}));
    EXPECT_EQ(HeightText(p.rows[4]), "28.000");
    EXPECT_EQ(HeightText(p.rows[6]), "30.000");
}

TEST(PreTightening, HeightsBelowGroundStopTheRun) {
    const struct {
        const char* name;
        void (*change)(Inputs&);
        const char* message;
    } cases[] = {
        {"H1 = 30 − 30", [](Inputs& in) { in.c2 = "低", in.h2 = 30; }, " 1杆悬挂点离地高度小于零 (0) "},
        {"H0 = 33 − 40", [](Inputs& in) { in.h1 = 40; }, " 0杆悬挂点离地高度小于零 (-7) "},
        {"H3 = 30 − 31", [](Inputs& in) { in.h3 = 31; }, " 3杆悬挂点离地高度小于零 (-1) "},
        {"P1 = 33 − 33.5", [](Inputs& in) { in.dh1 = 33.5; }, " 1杆预紧线悬挂点离地高度小于零 (-0.5) "},
        {"P2 = 30 − 30", [](Inputs& in) { in.dh2 = 30; }, " 2杆预紧线悬挂点离地高度小于零 (0) "},
        // Span 1 "高" and span 2 "低": each choice acts on its own difference, H0 = 27 + 5.
        {"none", [](Inputs& in) { in.c1 = "高", in.c2 = "低"; }, ""},
    };
    for (const auto& c : cases) {
        Inputs in = base();
        c.change(in);
        const HeightsResult r = PoleHeights(in);
        if (!*c.message) {
            EXPECT_FALSE(r.failure) << c.name;
            EXPECT_EQ(r.heights.H1, 27) << c.name;
            EXPECT_EQ(r.heights.H0, 32) << c.name;
            continue;
        }
        ASSERT_TRUE(r.failure) << c.name;
        EXPECT_EQ(*r.failure, (Failure{c.message, "参数错误", MessageStyle::Plain, ""})) << c.name;
    }
}

// The heights are checked as the window shows heights, to the mm: the subtractions of decimal
// inputs leave a height that is zero by hand a hair off zero in doubles, either side of it
// (17.4 − 9.9 = 7.499999999999998, 20.1 − 7.2 = 12.900000000000002, 30.3 + 1.1 =
// 31.400000000000002); it reads 0 in its check and in its message. A height below the ground
// shows its value to the mm.
TEST(PreTightening, HeightsAreCheckedToTheMillimetre) {
    const struct {
        const char* name;
        void (*change)(Inputs&);
        const char* message;
    } cases[] = {
        {"P1 = (17.4 − 9.9) − 7.5, −1.8E-15 in doubles",
         [](Inputs& in) { in.H2 = 17.4, in.c2 = "低", in.h2 = 9.9, in.dh1 = 7.5; }, " 1杆预紧线悬挂点离地高度小于零 (0) "},
        {"P1 = (20.1 − 7.2) − 12.9, +1.8E-15 in doubles",
         [](Inputs& in) { in.H2 = 20.1, in.c2 = "低", in.h2 = 7.2, in.dh1 = 12.9; }, " 1杆预紧线悬挂点离地高度小于零 (0) "},
        {"H0 = (30.3 + 1.1) − 31.4, +3.6E-15 in doubles",
         [](Inputs& in) { in.H2 = 30.3, in.h2 = 1.1, in.h1 = 31.4; }, " 0杆悬挂点离地高度小于零 (0) "},
        {"P1 = (17.4 − 9.9) − 7.6 = −0.1", [](Inputs& in) { in.H2 = 17.4, in.c2 = "低", in.h2 = 9.9, in.dh1 = 7.6; },
         " 1杆预紧线悬挂点离地高度小于零 (-0.1) "},
        {"P1 = 33 − 33.0004 = −0.0004", [](Inputs& in) { in.dh1 = 33.0004; }, " 1杆预紧线悬挂点离地高度小于零 (0) "},
        {"P1 = 33 − 32.9996 = 0.0004, shown 0.000", [](Inputs& in) { in.dh1 = 32.9996; },
         " 1杆预紧线悬挂点离地高度小于零 (0) "},
        {"P2 = 30 − 30.0126 = −0.0126", [](Inputs& in) { in.dh2 = 30.0126; }, " 2杆预紧线悬挂点离地高度小于零 (-0.013) "},
        {"P1 = 33 − 32.9994 = 0.0006, shown 0.001", [](Inputs& in) { in.dh1 = 32.9994; }, ""},
    };
    for (const auto& c : cases) {
        Inputs in = base();
        c.change(in);
        const HeightsResult r = PoleHeights(in);
        if (!*c.message) {
            EXPECT_FALSE(r.failure) << c.name << ": " << r.failure->message;
            continue;
        }
        ASSERT_TRUE(r.failure) << c.name;
        EXPECT_EQ(*r.failure, (Failure{c.message, "参数错误", MessageStyle::Plain, ""})) << c.name;
    }
}

// The lowered point must lie strictly above the free-hanging curve: P1 = 0.5 under
// ht(200; 28, 24; 450) = 1.112; P2 = 5 under ht(250; 29, 28; 430) = 5.830.
TEST(PreTightening, ATemporaryPointBelowTheFreeCurveLosesItsPressure) {
    Inputs in = base();
    in.dh1 = 32.5;
    EXPECT_EQ(PressureCheck(in, heightsOf(in)), (Failure{" 1杆预紧线悬挂点失压 ", "参数错误", MessageStyle::Plain, ""}));
    in = base();
    in.dh2 = 25;
    EXPECT_EQ(PressureCheck(in, heightsOf(in)), (Failure{" 2杆预紧线悬挂点失压 ", "参数错误", MessageStyle::Plain, ""}));
    // Without span 1 the check at pole 1 is skipped even with P1 under the curve of span 1.
    in = base();
    in.L1 = 0, in.dh1 = 32.5;
    EXPECT_FALSE(PressureCheck(in, heightsOf(in)));
}

TEST(PreTightening, ChecksInTheirOrder) {
    const struct {
        const char* name;
        void (*change)(Inputs&);
        Failure expected;
    } cases[] = {
        {"h1 empty", [](Inputs& in) { in.h1Entered = false, in.h2Entered = false; },
         {" 请输入:1档线高差h1 (无高差请输零) ", "缺少参数", MessageStyle::Plain, "Text_h1"}},
        {"h2 empty", [](Inputs& in) { in.h2Entered = false, in.h3Entered = false; },
         {" 请输入:2档线高差h2 (无高差请输零) ", "缺少参数", MessageStyle::Plain, "Text_h2"}},
        {"h3 empty", [](Inputs& in) { in.h3Entered = false; },
         {" 请输入:3档线高差h3 (无高差请输零) ", "缺少参数", MessageStyle::Plain, "Text_h3"}},
        {"h1 without choice", [](Inputs& in) { in.c1 = "", in.c3 = ""; },
         {" 请选择: 1档两端高低  ", "缺少参数", MessageStyle::Plain, ""}},
        {"h2 without choice", [](Inputs& in) { in.c2 = ""; },
         {" 请选择: 2档两端高低  ", "缺少参数", MessageStyle::Plain, ""}},
        {"h3 without choice", [](Inputs& in) { in.c3 = ""; },
         {" 请选择: 3档两端高低  ", "缺少参数", MessageStyle::Plain, ""}},
        {"L1 empty", [](Inputs& in) { in.l1Entered = false; },
         {" 请输入: 1档档距L1 (无此档时请输入零) ", "缺少参数", MessageStyle::Plain, "Text_L1"}},
        {"L2 zero", [](Inputs& in) { in.L2 = 0, in.L3 = 0; },
         {" 请输入: 2档档距L2  ", "缺少参数", MessageStyle::Plain, "Text_L2"}},
        {"L3 zero", [](Inputs& in) { in.L3 = 0; }, {" 请输入: 3档档距L3  ", "缺少参数", MessageStyle::Plain, "Text_L3"}},
        {"Y1左 empty", [](Inputs& in) { in.y1Entered[0] = false, in.y1Entered[1] = false; },
         {" 请输入: Y1左 (无Y1左请输入零) ", "缺少参数", MessageStyle::Plain, "Text_Y1左"}},
        {"Y1中 empty", [](Inputs& in) { in.y1Entered[1] = false, in.y2Entered[0] = false; },
         {" 请输入: Y1中 (无Y1中请输入零) ", "缺少参数", MessageStyle::Plain, "Text_Y1中"}},
        {"Y1右 empty", [](Inputs& in) { in.y1Entered[2] = false, in.y2Entered[0] = false; },
         {" 请输入: Y1右 (无Y1右请输入零) ", "缺少参数", MessageStyle::Plain, "Text_Y1右"}},
        {"Y2左 empty", [](Inputs& in) { in.y2Entered[0] = false, in.y2Entered[2] = false; },
         {" 请输入: Y2左 (无Y2左请输入零) ", "缺少参数", MessageStyle::Plain, "Text_Y2左"}},
        {"Y2中 empty", [](Inputs& in) { in.y2Entered[1] = false; },
         {" 请输入: Y2中 (无Y2中请输入零) ", "缺少参数", MessageStyle::Plain, "Text_Y2中"}},
        {"Y2右 empty", [](Inputs& in) { in.y2Entered[2] = false, in.dh1Entered = false; },
         {" 请输入: Y2右 (无Y2右请输入零) ", "缺少参数", MessageStyle::Plain, "Text_Y2右"}},
        {"Δh1 empty", [](Inputs& in) { in.dh1Entered = false, in.dh2Entered = false; },
         {" 请输入: 1杆悬挂点降低高度△h1 (无降低请输入零) ", "缺少参数", MessageStyle::Plain, "Text_Δh1"}},
        {"Δh2 empty", [](Inputs& in) { in.dh2Entered = false; },
         {" 请输入: 2杆悬挂点降低高度△h2 (无降低请输入零) ", "缺少参数", MessageStyle::Plain, "Text_Δh2"}},
        {"both lowerings zero", [](Inputs& in) { in.dh1 = 0, in.dh2 = 0; },
         {" △h1 和 △h2 应至少有一个不为零 ", "缺少参数", MessageStyle::Plain, "Text_Δh2"}},
        {"L1 0 with Δh1", [](Inputs& in) { in.L1 = 0; },
         {" L1 为零时△h1也应为零 ", "缺少参数", MessageStyle::Plain, "Text_Δh1"}},
        {"L1 0 with h1", [](Inputs& in) { in.L1 = 0, in.dh1 = 0; },
         {" L1 为零时h1也应为零 ", "参数错误", MessageStyle::Plain, "Text_h1"}},
        {"H2 zero", [](Inputs& in) { in.H2 = 0, in.A = 0; },
         {" 请输入: 2杆悬挂点高度 H2(m) ", "缺少参数", MessageStyle::Plain, "Text挂高2"}},
        {"A zero", [](Inputs& in) { in.A = 0, in.B = 0; },
         {" 请输入: 带电导线高度 A(m) ", "缺少参数", MessageStyle::Plain, "Text_A"}},
        {"A above H2", [](Inputs& in) { in.A = 30.5; },
         {" 带电导线高度A 应小于 2号杆悬挂点高度H2 ", "缺少参数", MessageStyle::Plain, "Text_A"}},
        {"A = H2", [](Inputs& in) { in.A = 30; },
         {" 带电导线高度A 应小于 2号杆悬挂点高度H2 ", "缺少参数", MessageStyle::Plain, "Text_A"}},
        {"C empty", [](Inputs& in) { in.cEntered = false, in.B = 0; },
         {" 请输入: 2杆悬挂点与带电导线水平间距 B(m) ", "缺少参数", MessageStyle::Plain, "Text_B"}},
        {"C empty", [](Inputs& in) { in.cEntered = false, in.B = 250; },
         {" 请输入: 带电导线宽度 C(m) (无宽度请输入零) ", "缺少参数", MessageStyle::Plain, "Text_C"}},
        {"B + C above L2", [](Inputs& in) { in.B = 245; },
         {" 2杆悬挂点与带电导线水平间距 B+C 应小于 L2  ", "缺少参数", MessageStyle::Plain, "Text_B"}},
        {"B + C = L2", [](Inputs& in) { in.B = 240; },
         {" 2杆悬挂点与带电导线水平间距 B+C 应小于 L2  ", "缺少参数", MessageStyle::Plain, "Text_B"}},
        {"no object", [](Inputs& in) { in.object = "", in.sigma0 = 0; },
         {" 请选择: 张紧对象  ", "缺少参数", MessageStyle::Plain, "Combo对象"}},
        {"object unread", [](Inputs& in) { in.objectUnread = true, in.gamma = 0; },
         {" 请选择: 张紧对象  ", "缺少参数", MessageStyle::Plain, "Combo对象"}},
        {"σ0 zero", [](Inputs& in) { in.sigma0 = 0; },
         {" 请输入: 紧线水平应力(Mpa)  ", "缺少参数", MessageStyle::Plain, "Text应力"}},
    };
    for (const auto& c : cases) {
        Inputs in = base();
        c.change(in);
        const auto f = Checks(in);
        ASSERT_TRUE(f) << c.name;
        EXPECT_EQ(*f, c.expected) << c.name;
    }
    // Zero height differences need no choice; zeros pass the text checks.
    Inputs in = base();
    in.h1 = in.h2 = in.h3 = 0;
    in.c1 = in.c2 = in.c3 = "";
    in.C = 0;
    in.Y1 = {0, 0, 0};
    EXPECT_FALSE(Checks(in));
}

// A zero specific load (no common line data) or a profile longer than MaxProfileRows is the
// run-time failure; 1 000 000 m of span 2 alone lists exactly 100 000 points.
TEST(PreTightening, RunTimeFailures) {
    Inputs in = base();
    in.gamma = 0;
    EXPECT_THROW(PressureCheck(in, heightsOf(in)), common::ArithmeticError);
    in = base();
    in.L1 = 0, in.h1 = 0, in.dh1 = 0;
    in.L2 = 1000000, in.L3 = 10;
    EXPECT_THROW(ClearanceProfile(in, heightsOf(in)), common::ArithmeticError);
    in.L3 = 9;
    in.sigma0 = 9999999, in.gamma = 0.001;
    EXPECT_EQ(ClearanceProfile(in, heightsOf(in)).rows.size(), 100000u);
}

}  // namespace
}  // namespace kesta::calc::l::pre_tightening
