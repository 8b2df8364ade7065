// The pre-tightening computation on cases whose inputs all differ from one another, so that each
// input moves the heights, the pressure checks, the clearance to the live line, the profile rows
// and the three length adjustments through its own term.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "calc/l/pre_tightening.h"
#include "common/routines/catenary.h"

namespace kesta::calc::l::pre_tightening {
namespace {

struct Given {
    double h1, h2, h3;
    const char *c1, *c2, *c3;
    double L1, L2, L3, H2, dh1, dh2;
    std::array<double, Conductors> Y1, Y2;
    double A, B, C, sigma0, gamma;
};

Inputs inputsOf(const Given& g) {
    Inputs in;
    in.h1Entered = in.h2Entered = in.h3Entered = in.l1Entered = true;
    in.y1Entered = in.y2Entered = {true, true, true};
    in.dh1Entered = in.dh2Entered = in.cEntered = true;
    in.h1 = g.h1, in.h2 = g.h2, in.h3 = g.h3;
    in.c1 = g.c1, in.c2 = g.c2, in.c3 = g.c3;
    in.L1 = g.L1, in.L2 = g.L2, in.L3 = g.L3;
    in.H2 = g.H2, in.dh1 = g.dh1, in.dh2 = g.dh2;
    in.Y1 = g.Y1, in.Y2 = g.Y2;
    in.A = g.A, in.B = g.B, in.C = g.C;
    in.sigma0 = g.sigma0;
    in.object = "导线";
    in.gamma = g.gamma;
    return in;
}

// The left end of span 1 lower, of span 2 higher, of span 3 lower; a conductor of
// 11.6 N/m over 212.5 mm² at 55 MPa (D = σ0/γ = 1007.5431 m).
const Given LowHighLow = {4.2, 2.6, 1.7, "低", "高", "低", 230, 270, 160, 31.5, 3.4, 5.3,
                              {-1.2, 0.4, 1.9}, {-2.3, 1.45, 2.8}, 24.6, 110, 7.5, 55, 11.6 / 212.5};
// The other choice in each span; 3.9 N/m over 113 mm² at 120 MPa (D = 3476.9231 m).
const Given HighLowHigh = {3.1, 1.8, 2.4, "高", "低", "高", 140, 190, 120, 27.3, 1.35, 2.2,
                               {0.9, -0.3, -1.6}, {1.4, -0.6, -2.3}, 22.7, 125, 12.5, 120, 3.9 / 113};

struct Row {
    std::size_t index;
    const char *span, *x;
    double y;
    const char* shown;
};

// ht(x; hA, hB; l) = (hA + hB)/2 + D·(cosh((x − x0)/D) − √(1 + c²)·cosh a), a = l / (2D),
// c = |hA − hB| / (2D·sinh a), x0 = l/2 ± D·asinh c (+ when hA > hB); len(h, l) =
// √(h² + (2D·sinh(l / 2D))²). Below, "a, c, x0" of a span and the terms of each sum.
struct WorkedCase {
    const char* name;
    Given given;
    double H1, H0, H3, P1, P2;
    const char* live;
    bool liveNegative;
    std::size_t rows;
    std::vector<Row> listed;
    const char* lowest;
    std::array<double, Conductors> dL;
    std::array<const char*, Conductors> dLShown;
    const char* trace;
} const Cases[] = {
    // H1 = 31.5 + 2.6 = 34.1, H0 = 34.1 − 4.2 = 29.9, H3 = 31.5 + 1.7 = 33.2, P1 = 30.7, P2 = 26.2.
    // Pressure: ht(230; 29.9, 26.2; 500) = −2.781 < P1, ht(270; 30.7, 33.2; 430) = 10.742 < P2.
    // Live line, span 2 from pole 2 (a 0.133989, c 0.016617, x0 118.2585, √(1+c²)·cosh a
    //   1.009129297): near edge x = 110, cosh 1.000033593, y 19.285686, A − y = 5.314314; far edge
    //   x = 117.5, cosh 1.000000283, y 19.252125, A − y = 5.347875 is not smaller: 5.314 stays.
    // Rows, 23 + 27 + 16: span 1 (x0 111.5031): x 10 → 28.840968, x 60 → 25.040412, x 230 → P1;
    //   span 2 from pole 1 (x0 151.7415): 10 → 29.238411, 80 → 21.807072, 150 → 19.253345 (the
    //   lowest), 270 → P2; span 3 (a 0.079401, c 0.043704, x0 35.9803): 10 → 25.892467,
    //   110 → 28.277661, 160 → H3.
    // S = len(−4.2, 230) + len(2.6, 270) + len(−1.7, 160) = 230.537983 + 270.821097 + 160.177195.
    //   左: spans √(230² + 1.2²) = 230.003130, √(270² + 1.1²) = 270.002241, √(160² + 2.3²) =
    //       160.016530; Sk = 230.504260 + 270.848263 + 160.337632 = 661.690155;
    //   中: 230.000348, 270.002042 (0.4 − 1.45), 160.006570; Sk = 661.677171;
    //   右: 230.007848, 270.001500 (1.9 − 2.8), 160.024498; Sk = 661.702141.
    {"choices 低, 高, 低", LowHighLow, 34.1, 29.9, 33.2, 30.7, 26.2, "5.314", false, 66,
     {{0, "1", " 10", 28.840968, "28.841"},
      {5, "1", " 60", 25.040412, "25.040"},
      {22, "1", " 230", 30.7, "30.700"},
      {23, "2", " 10", 29.238411, "29.238"},
      {30, "2", " 80", 21.807072, "21.807"},
      {37, "2", " 150", 19.253345, "19.253"},
      {49, "2", " 270", 26.2, "26.200"},
      {50, "3", " 10", 25.892467, "25.892"},
      {60, "3", " 110", 28.277661, "28.278"},
      {65, "3", " 160", 33.2, "33.200"}},
     "19.253",
     {-0.153879199, -0.140895538, -0.165865163},
     {"-0.154", "-0.141", "-0.166"},
     "线长调整量=-0.166"},
    // H1 = 27.3 − 1.8 = 25.5, H0 = 25.5 + 3.1 = 28.6, H3 = 27.3 − 2.4 = 24.9, P1 = 24.15, P2 = 25.1.
    // Pressure: ht(140; 28.6, 25.1; 330) = 23.288884 < P1, ht(190; 24.15, 24.9; 310) = 21.330309
    //   < P2.
    // Live line, span 2 from pole 2 (a 0.027323, c 0.004999, x0 112.3824, √(1+c²)·cosh a
    //   1.000385798): near x = 125, cosh 1.000006585, y 23.306504, A − y = −0.606504 shown −0.607;
    //   far x = 137.5, cosh 1.000026094, y = 24.625 − 1.250664 = 23.374336, A − y = −0.674336 is
    //   smaller: −0.674, red.
    // Rows, 14 + 19 + 12: span 1 (a 0.020133, c 0.031784, x0 180.4904): 10 → 28.095056,
    //   70 → 25.669974, 140 → P1; span 2 from pole 1 (x0 77.6176): 10 → 23.941129,
    //   70 → 23.291954, 80 → 23.284426 (the lowest), 190 → P2; span 3 (x0 65.7946):
    //   10 → 24.925139, 60 → 24.482287, 120 → H3.
    // S = len(3.1, 140) + len(−1.8, 190) + len(2.4, 120) = 140.043773 + 190.032167 + 120.029952.
    //   左: spans 140.002893, 190.000658 (0.9 − 1.4), 120.008166; Sk = 140.083050 + 190.026674
    //       + 120.014290 = 450.124015;
    //   中: 140.000321, 190.000237 (−0.3 + 0.6), 120.001500; Sk = 450.114356;
    //   右: 140.009143, 190.001289 (−1.6 + 2.3), 120.022040; Sk = 450.144770.
    {"choices 高, 低, 高", HighLowHigh, 25.5, 28.6, 24.9, 24.15, 25.1, "-0.674", true, 45,
     {{0, "1", " 10", 28.095056, "28.095"},
      {6, "1", " 70", 25.669974, "25.670"},
      {13, "1", " 140", 24.15, "24.150"},
      {14, "2", " 10", 23.941129, "23.941"},
      {20, "2", " 70", 23.291954, "23.292"},
      {21, "2", " 80", 23.284426, "23.284"},
      {32, "2", " 190", 25.1, "25.100"},
      {33, "3", " 10", 24.925139, "24.925"},
      {38, "3", " 60", 24.482287, "24.482"},
      {44, "3", " 120", 24.9, "24.900"}},
     "23.284",
     {-0.018123233, -0.008464026, -0.038878181},
     {"-0.018", "-0.008", "-0.039"},
     "线长调整量=-0.039"},
};

TEST(PreTighteningCases, EveryResultOfADistinctCase) {
    for (const WorkedCase& c : Cases) {
        SCOPED_TRACE(c.name);
        const Inputs in = inputsOf(c.given);
        ASSERT_FALSE(Checks(in));
        const HeightsResult hr = PoleHeights(in);
        ASSERT_FALSE(hr.failure) << hr.failure->message;
        const Heights& h = hr.heights;
        EXPECT_NEAR(h.H1, c.H1, 1e-12);
        EXPECT_NEAR(h.H0, c.H0, 1e-12);
        EXPECT_NEAR(h.H3, c.H3, 1e-12);
        EXPECT_NEAR(h.P1, c.P1, 1e-12);
        EXPECT_NEAR(h.P2, c.P2, 1e-12);
        EXPECT_FALSE(PressureCheck(in, h));

        const std::string live = LiveClearance(in, h);
        EXPECT_EQ(live, c.live);
        EXPECT_EQ(ShownNegative(live), c.liveNegative);

        const Profile p = ClearanceProfile(in, h);
        ASSERT_EQ(p.rows.size(), c.rows);
        for (const Row& r : c.listed) {
            SCOPED_TRACE(r.index);
            const ProfileRow& row = p.rows[r.index];
            EXPECT_EQ(SpanText(row), r.span);
            EXPECT_EQ(DistanceText(row), r.x);
            EXPECT_NEAR(row.y, r.y, 1e-6);
            EXPECT_EQ(HeightText(row), r.shown);
        }
        EXPECT_EQ(ResultText(p.lowest), c.lowest);

        const auto dL = Adjustments(in, h);
        for (int k = 0; k < Conductors; ++k) {
            EXPECT_NEAR(dL[k], c.dL[k], 1e-8) << k;
            EXPECT_EQ(ResultText(dL[k]), c.dLShown[k]) << k;
        }
        EXPECT_EQ(TraceItem(dL), c.trace);
    }
}

// A lowered point must lie strictly above the curve the conductor takes without it. On the rising
// case, the curve at pole 1 hangs from pole 0 (28.6) to P2 = 25.1 over 330 m: ht(140) =
// 23.288884 (a 0.047456, c 0.010602, x0 201.8619, cosh 1.000158284, √(1+c²)·cosh a 1.001182499),
// so P1 = 25.5 − Δh1 passes at 23.290 and fails at 23.288. The curve at pole 2 hangs from P1 to
// pole 3 (24.9) over 310 m: with P1 = 24.15, ht(190) = 21.330309, so P2 = 27.3 − Δh2 passes at
// 21.331 and fails at 21.329 (the curve at pole 1 from P2 = 21.331 is then 21.689 < P1). With
// P1 = 23.290 the curve at pole 2 is 20.997 < P2 = 25.1.
TEST(PreTighteningCases, EachPressureCheckToTheMillimetre) {
    const struct {
        double dh1, dh2;
        const char* message;
    } cases[] = {
        {2.210, 2.2, ""},
        {2.212, 2.2, " 1杆预紧线悬挂点失压 "},
        {1.35, 5.969, ""},
        {1.35, 5.971, " 2杆预紧线悬挂点失压 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Δh1 " << c.dh1 << ", Δh2 " << c.dh2);
        Inputs in = inputsOf(HighLowHigh);
        in.dh1 = c.dh1, in.dh2 = c.dh2;
        const HeightsResult hr = PoleHeights(in);
        ASSERT_FALSE(hr.failure);
        const std::optional<Failure> f = PressureCheck(in, hr.heights);
        if (!*c.message) {
            EXPECT_FALSE(f) << f->message;
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(*f, (Failure{c.message, "参数错误", MessageStyle::Plain, ""}));
    }
}

// A lowered point exactly on the free curve presses on nothing: Δh1 = H1 − y is exact in doubles
// for heights this close (and so is H1 − Δh1 = y), likewise at pole 2.
TEST(PreTighteningCases, APointExactlyOnTheFreeCurveLosesItsPressure) {
    const Given& g = HighLowHigh;
    Inputs in = inputsOf(g);
    const double atPole1 = common::CatenaryHeightAt(140, 28.6, 25.1, 330, g.gamma, g.sigma0);  // 23.288884
    in.dh1 = 25.5 - atPole1;
    HeightsResult hr = PoleHeights(in);
    ASSERT_FALSE(hr.failure);
    ASSERT_EQ(hr.heights.P1, atPole1);
    EXPECT_EQ(PressureCheck(in, hr.heights), (Failure{" 1杆预紧线悬挂点失压 ", "参数错误", MessageStyle::Plain, ""}));

    in = inputsOf(g);
    const double atPole2 = common::CatenaryHeightAt(190, 24.15, 24.9, 310, g.gamma, g.sigma0);  // 21.330309
    in.dh2 = 27.3 - atPole2;
    hr = PoleHeights(in);
    ASSERT_FALSE(hr.failure);
    ASSERT_EQ(hr.heights.P2, atPole2);
    EXPECT_EQ(PressureCheck(in, hr.heights), (Failure{" 2杆预紧线悬挂点失压 ", "参数错误", MessageStyle::Plain, ""}));
}

// Spans under 10 m list nothing (a span of exactly 10 m lists its right end), so the lowest height
// is the lowest suspension point of the pre-tightened conductor, each in turn; never the higher
// H2 = 31.9.
TEST(PreTighteningCases, TheLowestIsTheLowestSuspensionPointOverShortSpans) {
    const struct {
        const char* name;
        double L2;
        Heights heights;
        std::size_t rows;
        const char* lowest;
    } cases[] = {
        {"pole 0", 10, {.H0 = 21.3, .H1 = 29.8, .H3 = 27.6, .P1 = 26.4, .P2 = 24.7}, 1, "21.300"},
        {"pole 1", 9.8, {.H0 = 25.2, .H1 = 27.3, .H3 = 26.8, .P1 = 22.9, .P2 = 24.1}, 0, "22.900"},
        {"pole 2", 9.8, {.H0 = 27.5, .H1 = 28.0, .H3 = 25.4, .P1 = 26.1, .P2 = 23.6}, 0, "23.600"},
        {"pole 3", 9.8, {.H0 = 26.3, .H1 = 29.1, .H3 = 22.4, .P1 = 25.7, .P2 = 24.8}, 0, "22.400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = inputsOf(LowHighLow);
        in.L1 = 9.4, in.L2 = c.L2, in.L3 = 9.7, in.H2 = 31.9;
        const Profile p = ClearanceProfile(in, c.heights);
        ASSERT_EQ(p.rows.size(), c.rows);
        if (c.rows) {
            EXPECT_EQ(SpanText(p.rows[0]) + DistanceText(p.rows[0]), "2 10");
            EXPECT_EQ(HeightText(p.rows[0]), "24.700");  // the right end, P2
        }
        EXPECT_EQ(ResultText(p.lowest), c.lowest);
    }
}

// Red marks a clearance whose shown number is negative, not one that rounds to zero. On the case
// 低, 高, 低 the near edge hangs at y1 = 19.285686 and the far edge lower, at 19.252125, so the near
// edge stays: A = 19.2869 leaves 0.001214 (0.001), A = 19.286 leaves 0.000314 (0.000, black), and
// A = 19.285 leaves −0.000686 (−0.001, red).
TEST(PreTighteningCases, OnlyAShownNegativeClearanceIsRed) {
    const struct {
        double A;
        const char* shown;
        bool red;
    } cases[] = {{19.2869, "0.001", false}, {19.286, "0.000", false}, {19.285, "-0.001", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        Inputs in = inputsOf(LowHighLow);
        in.A = c.A;
        const HeightsResult hr = PoleHeights(in);
        ASSERT_FALSE(hr.failure);
        const std::string live = LiveClearance(in, hr.heights);
        EXPECT_EQ(live, c.shown);
        EXPECT_EQ(ShownNegative(live), c.red);
    }
}

}  // namespace
}  // namespace kesta::calc::l::pre_tightening
