#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/k/sag_observation.h"
#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc {
namespace {

using common::ArithmeticError;

// A plausible line: 400 mm² conductor of 15 N/m, a 400 m span in a section with a ruling span of
// 350 m, stress table at -20 ℃ and 40 ℃.
SagObservationInput baseInput(const char* method = "平行四边形法弛度观测") {
    SagObservationInput in;
    in.siteMinTemp = -5;
    in.coolingDegrees = 10;
    in.tempStep = 5;
    in.tempCount = 3;
    in.tableLowTemp = -20;
    in.tableHighTemp = 40;
    in.designTableKind = "应力表";
    in.stringWeight = 600;
    in.stringLength = 2;
    in.wireWeight = 15;
    in.wireArea = 400;
    in.methodName = method;
    in.calcMethod = "悬链线法";
    in.observationEndLevel = "较低";
    in.stringPosition = "两端均无";
    in.isolatedSpan = "否";
    in.isolatedCorrection = "是";
    in.rulingSpan = 350;
    in.span = 400;
    in.heightDiff = 20;
    in.verticalDistance = 8;
    in.horizontalDistance = 50;
    in.lineSpacing = 6;
    in.tableSmallSpan = 300;
    in.tableLargeSpan = 400;
    in.stressSmallLow = 80;
    in.stressLargeLow = 75;
    in.stressSmallHigh = 60;
    in.stressLargeHigh = 55;
    return in;
}

// A level parabola span whose sag is exactly l²·γ / (8σ): γ = 0.8, l = 100, and the stress of the
// table taken as typed (ruling span = smaller table span, first site temperature = lower table
// temperature).
SagObservationInput exactParabolaInput(double sigma, const char* method = "平行四边形法弛度观测") {
    SagObservationInput in = baseInput(method);
    in.wireWeight = 0.8;
    in.wireArea = 1;
    in.calcMethod = "抛物线法";
    in.span = 100;
    in.heightDiff = 0;
    in.rulingSpan = 300;
    in.siteMinTemp = -10;
    in.tempCount = 1;  // SiteTemps(1) = -20 = T低
    in.stressSmallLow = sigma;
    return in;
}

SagObservationOutcome run(const SagObservationInput& in, SagObservationLog* logOut = nullptr) {
    SagObservationLog log;
    SagObservationOutcome out = ComputeSagObservation(in, log);
    if (logOut) *logOut = log;
    return out;
}

std::vector<std::string> itemsStartingWith(const SagObservationLog& log, const std::string& prefix) {
    std::vector<std::string> items;
    for (const std::string& t : log.trace)
        if (t.rfind(prefix, 0) == 0) items.push_back(t);
    return items;
}

// The catenary between the observation end's suspension point (0, 0) and the observed end's
// (l, hs), k = σ/γ, written from its lowest point x0.
struct Catenary {
    double k, l, hs, x0;
    Catenary(double sigma, double gamma, double l_, double hs_) : k(sigma / gamma), l(l_), hs(hs_) {
        x0 = l / 2 - k * std::asinh(hs / (2 * k * std::sinh(l / (2 * k))));
    }
    double y(double x) const { return k * (std::cosh((x - x0) / k) - std::cosh(x0 / k)); }
    // The largest vertical distance between the chord and the curve.
    double maxSag() const {
        double best = 0;
        for (int j = 0; j <= 200000; ++j) {
            double x = l * j / 200000.0;
            best = std::max(best, hs * x / l - y(x));
        }
        return best;
    }
    // The smallest height of the curve above the line y = y0 + s·x over the span.
    double minGapAbove(double y0, double s) const {
        double best = 1e300;
        for (int j = 0; j <= 200000; ++j) {
            double x = l * j / 200000.0;
            best = std::min(best, y(x) - (y0 + s * x));
        }
        return best;
    }
    double lowest() const { return y(x0); }
};

// ---- site temperatures ---------------------------------------------------------------------

TEST(SagObservationSiteTemps, LoweredByTheReductionAndStepped) {
    struct Case {
        int minTemp, cooling, step, n;
        std::vector<int> temps;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {-5, 10, 5, 3, {-15, -10, -5}, {"实际温度_1=-15.000", "实际温度_2=-10.0", "实际温度_3=-5.0"}},
        {20, 0, 1, 2, {20, 21}, {"实际温度_1=20.000", "实际温度_2=21.0"}},
        {-10, 5, 5, 1, {-15}, {"实际温度_1=-15.000"}},
        {0, 0, 3, 10, {0, 3, 6, 9, 12, 15, 18, 21, 24, 27}, {}},
    };
    for (const Case& c : cases) {
        SagObservationInput in = baseInput();
        in.siteMinTemp = c.minTemp;
        in.coolingDegrees = c.cooling;
        in.tempStep = c.step;
        in.tempCount = c.n;
        SagObservationLog log;
        SagObservationOutcome out = run(in, &log);
        ASSERT_TRUE(out.ok());
        for (int i = 1; i <= c.n; ++i) EXPECT_EQ(out.result.siteTemps[i], c.temps[i - 1]) << c.minTemp << " " << i;
        if (!c.trace.empty()) {
            EXPECT_EQ(itemsStartingWith(log, "实际温度_"), c.trace);
        }
        // The list and the record show the site temperature itself.
        for (int i = 1; i <= c.n; ++i)
            EXPECT_EQ(out.result.siteTempTexts[i], std::to_string(c.temps[i - 1] + c.cooling));
    }
}

TEST(SagObservationSiteTemps, WholeNumberOverflowAndTooManyPlacesAreRunTimeFailures) {
    SagObservationInput in = baseInput();
    in.siteMinTemp = -2147483647;
    in.coolingDegrees = 10;
    EXPECT_THROW(run(in), ArithmeticError);
    in = baseInput();
    in.tempCount = 11;
    EXPECT_THROW(run(in), ArithmeticError);
}

// ---- stresses --------------------------------------------------------------------------------

TEST(SagObservationStresses, InterpolatedInRulingSpanAndTemperature) {
    struct Case {
        double ruling;
        int siteMin, cooling;  // SiteTemps(1) = siteMin - cooling
        double expected;       // SiteStresses(1)
        bool exact;
    };
    // σ小低 80, σ大低 75, σ小高 60, σ大高 55; L小 300, L大 400; T低 -20, T高 40.
    const Case cases[] = {
        {300, -10, 10, 80, true},   // L代 = L小, at T低: σ小低 exactly
        {300, 40, 0, 60, false},    // at T高: σ小高
        {400, -20, 0, 75, false},   // L代 = L大: σ大低
        {350, 10, 0, 67.5, false},  // half way in both
        {325, -5, 0, 73.75, false},  // σ低 = 78.75, σ高 = 58.75; a quarter of the way
    };
    for (const Case& c : cases) {
        SagObservationInput in = baseInput();
        in.rulingSpan = c.ruling;
        in.siteMinTemp = c.siteMin;
        in.coolingDegrees = c.cooling;
        in.tempCount = 1;
        SagObservationLog log;
        SagObservationOutcome out = run(in, &log);
        ASSERT_TRUE(out.ok());
        if (c.exact) {
            EXPECT_EQ(out.result.siteStresses[1], c.expected);
        } else {
            EXPECT_NEAR(out.result.siteStresses[1], c.expected, 1e-12) << c.ruling << " " << c.siteMin;
        }
        EXPECT_EQ(itemsStartingWith(log, "实际应力_"),
                  std::vector<std::string>{"实际应力_1=" + common::FormatPattern(c.expected, "0.000")});
    }
}

TEST(SagObservationStresses, EqualTableTemperaturesDivideByZero) {
    SagObservationInput in = baseInput();
    in.tableHighTemp = in.tableLowTemp;
    SagObservationLog log;
    EXPECT_THROW(ComputeSagObservation(in, log), ArithmeticError);
    // The temperature items appended before the failure stay.
    EXPECT_EQ(itemsStartingWith(log, "实际温度_").size(), 3u);
}

SagObservationInput sagTableInput(const char* method) {
    SagObservationInput in = baseInput(method);
    in.designTableKind = "弛度表";
    in.stressSmallLow = in.stressLargeLow = in.stressSmallHigh = in.stressLargeHigh = 0;  // not used
    in.sagSmallLow = 5.2;
    in.sagLargeLow = 9.8;
    in.sagSmallHigh = 7.0;
    in.sagLargeHigh = 12.1;
    return in;
}

TEST(SagObservationStresses, SagTableSolvedForALevelSpanEvenWhenTheSpanIsInclined) {
    SagObservationInput in = sagTableInput("平行四边形法弛度观测");
    in.heightDiff = 35;
    SagObservationOutcome out = run(in);
    ASSERT_TRUE(out.ok());
    const double g = 15.0 / 400.0;
    struct Pair {
        double f, span, got;
    };
    const Pair pairs[] = {
        {in.sagSmallLow, 300, out.result.stressSmallLow},
        {in.sagLargeLow, 400, out.result.stressLargeLow},
        {in.sagSmallHigh, 300, out.result.stressSmallHigh},
        {in.sagLargeHigh, 400, out.result.stressLargeHigh},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.got, *common::SolveStressFromSag(p.f, g, p.span, 0.0)) << p.f;
        // The level catenary at that stress has the table's sag.
        EXPECT_NEAR(Catenary(p.got, g, p.span, 0).maxSag(), p.f, 1e-6) << p.f;
    }
    // Interpolated from the derived stresses: at L代 350 half way, -15 ℃ a twelfth of the way.
    double low = (out.result.stressSmallLow + out.result.stressLargeLow) / 2;
    double high = (out.result.stressSmallHigh + out.result.stressLargeHigh) / 2;
    EXPECT_NEAR(out.result.siteStresses[1], low + (high - low) * 5 / 60, 1e-9);
}

TEST(SagObservationStresses, UnsolvableSagStopsAtTheFirstMessage) {
    // A sag whose equation the solver cannot bring below its tolerance, first (σ大低) or second
    // (σ小低) in the solving order: one "方程无解！" and nothing after it.
    for (int which : {0, 1}) {
        SagObservationInput in = sagTableInput("档端角度法弛度观测");
        in.signedHeightDiff = -3;
        if (which == 0) {
            in.tableLargeSpan = 1e10;
            in.sagLargeLow = 1e8;
        } else {
            in.tableSmallSpan = 1e10;
            in.sagSmallLow = 1e8;
        }
        SagObservationLog log;
        SagObservationOutcome out = ComputeSagObservation(in, log);
        ASSERT_FALSE(out.ok()) << which;
        EXPECT_EQ(*out.failure, (SagObservationMessage{"方程无解！", "", SagMessageStyle::Plain, ""}));
        EXPECT_TRUE(log.messages.empty());
        EXPECT_TRUE(out.result.listColumns.empty());
        EXPECT_TRUE(out.result.listRows.empty());
        EXPECT_EQ(out.result.signedHeightDiff, in.signedHeightDiff);  // not reached: kept as it was
        EXPECT_EQ(log.trace, (std::vector<std::string>{"实际温度_1=-15.000", "实际温度_2=-10.0", "实际温度_3=-5.0",
                                                       "\r", "\r"}));
    }
}

// ---- sags ------------------------------------------------------------------------------------

TEST(SagObservationSags, LevelSpanClosedForms) {
    for (const char* method : {"抛物线法", "悬链线法"}) {
        SagObservationInput in = baseInput();
        in.heightDiff = 0;
        in.calcMethod = method;
        SagObservationOutcome out = run(in);
        ASSERT_TRUE(out.ok());
        const double g = 15.0 / 400.0, l = 400;
        for (int i = 1; i <= 3; ++i) {
            double s = out.result.siteStresses[i];
            double expected = std::string(method) == "抛物线法" ? l * l * g / (8 * s)
                                                                 : (s / g) * (std::cosh(g * l / (2 * s)) - 1);
            EXPECT_NEAR(out.result.bareSags[i], expected, 1e-12 * expected) << method << i;
            EXPECT_EQ(out.result.sags[i], out.result.bareSags[i]);
        }
    }
}

TEST(SagObservationSags, InclinedCatenaryIsTheLargestDistanceFromTheChord) {
    for (double h : {20.0, 80.0, 150.0}) {
        for (const char* level : {"较低", "较高"}) {
            SagObservationInput in = baseInput();
            in.heightDiff = h;
            in.observationEndLevel = level;
            SagObservationOutcome out = run(in);
            ASSERT_TRUE(out.ok());
            const double g = 15.0 / 400.0;
            for (int i = 1; i <= 3; ++i)
                EXPECT_NEAR(out.result.bareSags[i], Catenary(out.result.siteStresses[i], g, 400, h).maxSag(), 1e-7)
                    << h << level << i;
            // The parabola of an inclined span divides by cos φ.
            in.calcMethod = "抛物线法";
            out = run(in);
            double cosPhi = 400 / std::sqrt(400 * 400 + h * h);
            EXPECT_NEAR(out.result.bareSags[1], 400 * 400 * g / (out.result.siteStresses[1] * 8 * cosPhi), 1e-12);
        }
    }
}

TEST(SagObservationSags, InsulatorStringsByPosition) {
    // l 400, h 0, G 600 N, λ 2 m: q = 300 N/m, w = 15 N/m; E = λ²·(q − w) / (l²·w) = 0.00475.
    const double E = 4.0 * 285.0 / (160000.0 * 15.0);
    // Isolated-span factor: r = 0.005, k = 19.
    const double r = 0.005, k = 19.0;
    const double N = 1 + 6 * r * r * k + 4 * r * r * r * k * (k - 1) - 3 * r * r * r * r * k * k;
    const double D = 1 + 12 * r * r * k + 8 * r * r * r * k * (k - 1);
    struct Case {
        const char* position;
        const char* isolated;
        const char* correction;
        double factor;  // Sags / BareSags
    };
    const Case cases[] = {
        {"两端均无", "是", "是", 1.0},
        {"两端都有", "否", "是", 1 + 4 * E},
        {"观测端有", "否", "是", (1 + E) * (1 + E)},
        {"被观测端有", "否", "是", (1 + E) * (1 + E)},
        {"观测端有", "是", "否", (1 + E) * (1 + E)},
        {"被观测端有", "是", "否", (1 + E) * (1 + E)},
        {"观测端有", "是", "是", (1 + E) * (1 + E) * std::sqrt(D / N)},
        {"被观测端有", "是", "是", (1 + E) * (1 + E) * std::sqrt(D / N)},
    };
    for (const Case& c : cases) {
        SagObservationInput in = baseInput();
        in.heightDiff = 0;
        in.stringPosition = c.position;
        in.isolatedSpan = c.isolated;
        in.isolatedCorrection = c.correction;
        SagObservationLog log;
        SagObservationOutcome out = run(in, &log);
        ASSERT_TRUE(out.ok());
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(out.result.sags[i] / out.result.bareSags[i], c.factor, 1e-13)
                << c.position << c.isolated << c.correction;
        EXPECT_EQ(itemsStartingWith(log, "实际最大弛度_").at(0),
                  "实际最大弛度_1=" + common::FormatPattern(out.result.sags[1], "0.000"));
    }
    // Strings as heavy per metre as the wire change nothing.
    SagObservationInput in = baseInput();
    in.stringPosition = "两端都有";
    in.stringWeight = 30;  // q = 15 = w
    SagObservationOutcome out = run(in);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(out.result.sags[i], out.result.bareSags[i]);
}

TEST(SagObservationSags, ParabolaWarningOnlyForTheParabolaWithStrings) {
    const SagObservationMessage warning{" 抛物线法计算误差超过0.55%！ ", "", SagMessageStyle::Plain, ""};
    struct Case {
        const char* method;
        const char* position;
        double span, h;
        bool warned;
    };
    const Case cases[] = {
        {"抛物线法", "两端都有", 1200, 0, true},  // a long span: the parabola is off by more than 0.55 %
        {"抛物线法", "观测端有", 1200, 200, true},
        {"抛物线法", "被观测端有", 1200, 0, true},
        {"抛物线法", "两端均无", 1200, 0, false},  // no strings: no check
        {"悬链线法", "两端都有", 1200, 0, false},  // catenary: no check
        {"抛物线法", "两端都有", 400, 200, false},  // within
        {"抛物线法", "两端都有", 400, 0, false},
    };
    for (const Case& c : cases) {
        SagObservationInput in = baseInput();
        in.calcMethod = c.method;
        in.stringPosition = c.position;
        in.span = c.span;
        in.heightDiff = c.h;
        SagObservationLog log;
        SagObservationOutcome out = run(in, &log);
        ASSERT_TRUE(out.ok()) << c.method << c.position;
        if (c.warned) {
            EXPECT_EQ(log.messages, std::vector<SagObservationMessage>{warning}) << c.method << c.position;
        } else {
            EXPECT_TRUE(log.messages.empty()) << c.method << c.position << c.span << " " << c.h;
        }
    }
}

// ---- intercepts and sighting angles ---------------------------------------------------------

TEST(SagObservationIntercepts, SightLineTouchesTheCatenary) {
    struct Case {
        const char* method;
        double h;
        const char* level;
        double a, l1;
    };
    const Case cases[] = {
        {"异长法弛度观测", 0, "较低", 8, 0},       {"异长法弛度观测", 20, "较高", 12, 0},
        {"档端角度法弛度观测", 0, "较低", 8, 0},   {"档端角度法弛度观测", 20, "较低", 8, 0},
        {"档端角度法弛度观测", 20, "较高", 15, 0}, {"档内角度法弛度观测", 0, "较低", 8, 50},
        {"档内角度法弛度观测", 20, "较低", 10, 100}, {"档外角度法弛度观测", 0, "较低", 8, 50},
        {"档外角度法弛度观测", 30, "较高", 14, 80},
    };
    const double g = 15.0 / 400.0, l = 400;
    for (const Case& c : cases) {
        SagObservationInput in = baseInput(c.method);
        in.tempCount = 1;
        in.heightDiff = c.h;
        in.observationEndLevel = c.level;
        in.verticalDistance = c.a;
        in.horizontalDistance = c.l1;
        SagObservationLog log;
        SagObservationOutcome out = run(in, &log);
        ASSERT_TRUE(out.ok()) << c.method;
        const SagObservationResult& r = out.result;
        const double hs = std::string(c.level) == "较低" ? c.h : -c.h;
        EXPECT_EQ(r.signedHeightDiff, hs);
        const double b = r.intercepts[1], ap = r.observingIntercept;
        // The sight line runs from the instrument (at the observation end, l' inside the span, or
        // l' behind it; a below the observation end's suspension point) to b below the observed
        // end's suspension point, and touches the catenary: the iteration's own equation puts it
        // within a centimetre of the curve (10 m of sag here).
        const double xInstrument = std::string(c.method) == "档内角度法弛度观测"   ? c.l1
                                   : std::string(c.method) == "档外角度法弛度观测" ? -c.l1
                                                                                  : 0.0;
        const double s = (hs - b + c.a) / (l - xInstrument);
        const double y0 = -c.a - s * xInstrument;  // where the line crosses the observation end's tower
        Catenary cat(r.siteStresses[1], g, l, hs);
        EXPECT_NEAR(cat.minGapAbove(y0, s), 0.0, 0.01) << c.method << " " << c.h << c.level;
        if (xInstrument == 0.0) {
            EXPECT_EQ(ap, c.a);
        } else {
            EXPECT_NEAR(-ap, y0, 0.01) << c.method;
        }
        if (std::string(c.method) != "异长法弛度观测") {
            EXPECT_NEAR(r.sightAngleValues[1], std::atan(s), 1e-12) << c.method;
            EXPECT_EQ(r.sightAngles[1], common::FormatAngleDms(r.sightAngleValues[1]));
            EXPECT_EQ(itemsStartingWith(log, "角度法θ_"), std::vector<std::string>{"角度法θ_1=" + r.sightAngles[1]});
        } else {
            EXPECT_TRUE(itemsStartingWith(log, "角度法θ_").empty());
        }
        EXPECT_EQ(itemsStartingWith(log, "异长法b_"),
                  std::vector<std::string>{"异长法b_1=" + common::FormatPattern(b, "0.000")});
    }
}

TEST(SagObservationIntercepts, WithStringsClosedFormsAndTheSpanEndAngle) {
    // l 400, h 0; E = 0.00475 (see above). The span-end angle with strings is the angle of the
    // sight line through the uncorrected b: atan((a − b + hs) / l).
    const double E = 4.0 * 285.0 / (160000.0 * 15.0);
    struct Case {
        const char* position;
        const char* isolated;
    };
    const Case cases[] = {{"观测端有", "否"}, {"被观测端有", "否"}, {"两端都有", "否"},
                          {"观测端有", "是"}, {"被观测端有", "是"}};
    for (const Case& c : cases) {
        SagObservationInput in = baseInput("档端角度法弛度观测");
        in.heightDiff = 0;
        in.verticalDistance = 9;
        in.stringPosition = c.position;
        in.isolatedSpan = c.isolated;
        in.isolatedCorrection = "是";
        SagObservationOutcome out = run(in);
        ASSERT_TRUE(out.ok()) << c.position << c.isolated;
        const SagObservationResult& r = out.result;
        const std::string pos = c.position;
        const bool corrected = std::string(c.isolated) == "是";
        for (int i = 1; i <= 3; ++i) {
            const double f0 = r.bareSags[i], f = r.sags[i], a = 9;
            auto tangent = [](double ff, double x) { return std::pow(2 * std::sqrt(ff) - std::sqrt(x), 2); };
            double uncorrected = pos == "观测端有"   ? tangent(f0, a - 4 * f0 * E)
                                 : pos == "被观测端有" ? tangent(f0, a) + 4 * f0 * E
                                                      : 4 * f0 + a - 4 * std::sqrt(f0 * a - 4 * f0 * f0 * E);
            double expectedB = corrected ? tangent(f, a) : uncorrected;
            EXPECT_NEAR(r.intercepts[i], expectedB, 1e-11) << pos << c.isolated << i;
            EXPECT_NEAR(r.sightAngleValues[i], std::atan((a - uncorrected) / 400), 1e-13) << pos << c.isolated << i;
        }
    }
}

TEST(SagObservationIntercepts, StringsAtBothEndsInterceptTooSmall) {
    // γ 1, l 100, σ 1250: f0 = 1 exactly; λ 5, G 25 (q 5), w 1: E = 0.01, so C = a − 0.04.
    auto input = [](const char* method, double a) {
        SagObservationInput in = exactParabolaInput(1250, method);
        in.wireWeight = 1;
        in.stringLength = 5;
        in.stringWeight = 25;
        in.stringPosition = "两端都有";
        in.verticalDistance = a;
        return in;
    };
    // C exactly 0 is accepted: b = 4·f0 + a.
    SagObservationOutcome out = run(input("异长法弛度观测", 0.04));
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.result.bareSags[1], 1.0);
    EXPECT_EQ(out.result.intercepts[1], 4.04);
    // C < 0: the message, then nothing more (the span-end angle would take the root of C too).
    const SagObservationMessage tooSmall{" 观测端垂直截距太小 ", "无法计算", SagMessageStyle::Information, ""};
    for (const char* method : {"异长法弛度观测", "档端角度法弛度观测"}) {
        for (int attempt = 0; attempt < 2; ++attempt) {  // the same inputs give the same message again
            SagObservationLog log;
            out = run(input(method, 0.03), &log);
            ASSERT_FALSE(out.ok()) << method;
            EXPECT_EQ(*out.failure, tooSmall);
            EXPECT_TRUE(out.result.listColumns.empty());
            EXPECT_TRUE(out.result.listRows.empty());
            EXPECT_TRUE(log.messages.empty());
            EXPECT_TRUE(itemsStartingWith(log, "异长法b_").empty());
            EXPECT_TRUE(itemsStartingWith(log, "角度法θ_").empty());
            EXPECT_EQ(itemsStartingWith(log, "实际最大弛度_").size(), 1u);
        }
    }
}

// The tangency gap of a sight line against the catenary at stress sigma, written out on its own:
// F(x) = (σ/γ)·√(s² + 1) + (x + a')/2 + (σ/γ)·s·(asinh cs − asinh s) − (σ/γ)·cosh u·√(c² + 1),
// s = (a' − x + hs)/l, with a' = a at the tower, (l'·(hs − x) + a·l)/(l − l') for an instrument
// l' inside the span and (a·l − l'·(hs − x))/(l' + l) for one l' behind the observation end.
// F < 0 while the line cuts the curve and rises through 0 where it first touches it.
struct SightTangency {
    std::string method;
    double sigma, gamma, l, h, hs, a, l1;

    double ap(double x) const {
        if (method == "档内角度法弛度观测") return (l1 * (hs - x) + a * l) / (l - l1);
        if (method == "档外角度法弛度观测") return (a * l - l1 * (hs - x)) / (l1 + l);
        return a;
    }
    double F(double x) const {
        const double k = sigma / gamma, u = gamma * l / (2 * sigma);
        const double c = gamma * h / (2 * sigma * std::sinh(u)), cs = gamma * hs / (2 * sigma * std::sinh(u));
        const double p = ap(x), s = (p - x + hs) / l;
        return k * std::sqrt(s * s + 1) + (x + p) / 2 + k * s * (std::asinh(cs) - std::asinh(s)) -
               k * std::cosh(u) * std::sqrt(c * c + 1);
    }
    // Where the iteration of the intercept stops: Newton's steps from x0 with the iteration's
    // own slope F' = 0.5 − 2σs/(γl√(s² + 1)) − σ(asinh cs − asinh s)/(γl) + (1/(sl) −
    // 2s/(l√(s² + 1)))·(sσ/γ), until a step is at most a millimetre.
    double iterationStop(double x0) const {
        const double k = sigma / gamma, u = gamma * l / (2 * sigma);
        const double cs = gamma * hs / (2 * sigma * std::sinh(u));
        double x = x0;
        for (int n = 0; n < 9998; ++n) {
            const double s = (ap(x) - x + hs) / l, root = std::sqrt(s * s + 1);
            const double slope = 0.5 - 2 * sigma * s / (gamma * l * root) - sigma * (std::asinh(cs) - std::asinh(s)) / (gamma * l) +
                                 (1 / (s * l) - 2 * s / (l * root)) * (s * k);
            const double step = F(x) / slope;
            x -= step;
            if (std::fabs(step) <= 0.001) return x;
        }
        ADD_FAILURE() << "the iteration does not stop";
        return x;
    }
    // The root of F within a decimetre of x, halved down to 1e-9 m.
    double rootBeside(double x) const {
        double lo = x - 0.1, hi = x + 0.1;
        if ((F(lo) < 0) == (F(hi) < 0)) {
            ADD_FAILURE() << "no change of sign beside " << x;
            return x;
        }
        const bool rising = F(lo) < 0;
        while (hi - lo > 1e-9) {
            const double mid = (lo + hi) / 2;
            ((F(mid) < 0) == rising ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }
    // The first x from -20 m up, in centimetre steps, at which F is no longer negative, halved
    // down to 1e-9 m.
    double rootByBisection() const {
        double lo = -20;
        EXPECT_LT(F(lo), 0.0);
        double hi = lo;
        while (F(hi) < 0) {
            lo = hi;
            hi += 0.01;
            if (hi > 300) {
                ADD_FAILURE() << "no tangency";
                return 0;
            }
        }
        while (hi - lo > 1e-9) {
            const double mid = (lo + hi) / 2;
            (F(mid) < 0 ? lo : hi) = mid;
        }
        return (lo + hi) / 2;
    }
};

TEST(SagObservationIntercepts, InterceptIsTheTangencyToATenthOfAMillimetre) {
    // Spans of every shape, three site temperatures each: b must be where F = 0, found here by
    // plain bisection, within 0.1 mm; a' (kept for the accuracy check) is the one of the last
    // temperature's b.
    struct Case {
        const char* method;
        double l, h;
        const char* level;
        double a, l1, w, area;
        double sigmaSmallLow, sigmaLargeLow, sigmaSmallHigh, sigmaLargeHigh;
    };
    const Case cases[] = {
        {"档内角度法弛度观测", 422.5, 16.45, "较高", 7, 77.8, 13.25, 500, 103, 101, 91, 88},
        {"档内角度法弛度观测", 520, 38, "较低", 11, 140, 15, 400, 82, 79, 66, 61},
        {"档内角度法弛度观测", 180, 1.5, "较低", 1.9, 35, 9.0437, 275.96, 64, 60, 51, 47},
        {"档内角度法弛度观测", 305, 61, "较高", 9.5, 20, 11.2, 333, 58, 55, 44, 43},
        {"档外角度法弛度观测", 355, 22.4, "较低", 2.8, 79, 7, 500, 107, 104, 95, 92},
        {"档外角度法弛度观测", 250, 7.5, "较高", 3.6, 210, 9.0437, 275.96, 71, 69, 57, 52},
        {"档外角度法弛度观测", 640, 95, "较高", 25, 300, 16.5, 420, 96, 90, 77, 75},
        {"档外角度法弛度观测", 140, 3, "较低", 0.9, 12, 2.8498, 37.17, 210, 205, 180, 170},
        {"档端角度法弛度观测", 400, 20, "较低", 8, 0, 15, 400, 80, 75, 60, 55},
        {"档端角度法弛度观测", 300, 45, "较高", 14, 0, 10.2, 300, 62, 60, 50, 48},
        {"异长法弛度观测", 558, 113, "较高", 4.25, 0, 8.95, 500, 79, 77, 70, 66},
        {"异长法弛度观测", 260, 9, "较低", 2.2, 0, 6.1, 210, 88, 85, 71, 69},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " l=" + std::to_string(c.l) + " h=" + std::to_string(c.h) + c.level);
        SagObservationInput in = baseInput(c.method);
        in.span = c.l;
        in.heightDiff = c.h;
        in.observationEndLevel = c.level;
        in.verticalDistance = c.a;
        in.horizontalDistance = c.l1;
        in.wireWeight = c.w;
        in.wireArea = c.area;
        in.stressSmallLow = c.sigmaSmallLow;
        in.stressLargeLow = c.sigmaLargeLow;
        in.stressSmallHigh = c.sigmaSmallHigh;
        in.stressLargeHigh = c.sigmaLargeHigh;
        SagObservationOutcome out = run(in);
        if (!out.ok()) {
            ADD_FAILURE() << out.failure->text;
            continue;
        }
        const SagObservationResult& r = out.result;
        const double hs = std::string(c.level) == "较低" ? c.h : -c.h;
        double lastB = 0;
        for (int i = 1; i <= 3; ++i) {
            const SightTangency t{c.method, r.siteStresses[i], c.w / c.area, c.l, c.h, hs, c.a, c.l1};
            lastB = t.rootByBisection();
            EXPECT_NEAR(r.intercepts[i], lastB, 1e-4) << "temperature " << i;
        }
        const SightTangency last{c.method, r.siteStresses[3], c.w / c.area, c.l, c.h, hs, c.a, c.l1};
        EXPECT_NEAR(r.observingIntercept, last.ap(lastB), 1e-4);
    }
}

// A ground wire of 17.5985 N/m and 259.12 mm² slack in a span of 794.14 m (the stresses fall from
// 28.9 to 12.0 MPa between 8 and 23 ℃: sags of 185 to 446 m), the instrument 166.8 m below the
// suspension point and 28.5 m inside the span. F has a second root far from the one the
// iteration stops beside (at 23 ℃ it stops at 4353.110, the root beside it is 4353.133, the
// other 2172.693): b is the one beside the stop, at every temperature.
TEST(SagObservationIntercepts, TheTangencyBesideWhereTheIterationStops) {
    SagObservationInput in = baseInput("档内角度法弛度观测");
    in.siteMinTemp = 8;
    in.coolingDegrees = 0;
    in.tempStep = 3;
    in.tempCount = 6;
    in.tableLowTemp = -30;
    in.tableHighTemp = 15;
    in.calcMethod = "抛物线法";
    in.observationEndLevel = "";
    in.wireWeight = 17.5985;
    in.wireArea = 259.12;
    in.rulingSpan = 395.28;
    in.span = 794.14;
    in.heightDiff = 0;
    in.verticalDistance = 166.8;
    in.horizontalDistance = 28.5;
    in.tableSmallSpan = 281;
    in.tableLargeSpan = 409.4;
    in.stressSmallLow = 75.25;
    in.stressLargeLow = 71.41;
    in.stressSmallHigh = 27.04;
    in.stressLargeHigh = 20.29;
    const SagObservationOutcome out = run(in);
    ASSERT_TRUE(out.ok()) << out.failure->text;
    const SagObservationResult& r = out.result;
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const SightTangency t{in.methodName, r.siteStresses[i], 17.5985 / 259.12, 794.14, 0, 0, 166.8, 28.5};
        const double stop = t.iterationStop(r.sags[i]);
        EXPECT_NEAR(r.intercepts[i], t.rootBeside(stop), 1e-4) << "stop " << stop;
    }
    // The row of 23 ℃ comes first: θ = atan((166.8 − 4353.133)/(794.14 − 28.5)).
    ASSERT_FALSE(r.listRows.empty());
    EXPECT_EQ(r.listRows[0][0], "23");
    EXPECT_EQ(r.listRows[0][2], "-79°38′08″");
    EXPECT_EQ(r.listRows[0][3], "4353.133");
}

TEST(SagObservationIntercepts, IterationThatDoesNotSettleGivesUp) {
    // An instrument far above the span: no tangent sight line; the iteration gives up at its
    // 9 999th step and the computation ends there.
    for (const char* method : {"档端角度法弛度观测", "档内角度法弛度观测", "档外角度法弛度观测"}) {
        SagObservationInput in = baseInput(method);
        in.verticalDistance = 500;
        in.sweepWanted = true;
        SagObservationLog log;
        SagObservationOutcome out = run(in, &log);
        ASSERT_FALSE(out.ok()) << method;
        EXPECT_EQ(*out.failure, (SagObservationMessage{" 无法继续进行计算,请调整观测端仪镜竖直位置 ", "计算超时",
                                                        SagMessageStyle::Information, ""}));
        EXPECT_TRUE(out.result.listRows.empty());
        EXPECT_TRUE(itemsStartingWith(log, "异长法b_").empty());
        EXPECT_TRUE(itemsStartingWith(log, "角度法θ_").empty());
        EXPECT_TRUE(itemsStartingWith(log, "平扫").empty());
    }
}

TEST(SagObservationIntercepts, RunTimeFailures) {
    // The in-span method with l' = l divides by zero; a string at the observation end with
    // a < 4·f0·E takes the root of a negative number.
    SagObservationInput inSpan = baseInput("档内角度法弛度观测");
    inSpan.horizontalDistance = inSpan.span;
    SagObservationInput observing = baseInput("异长法弛度观测");
    observing.stringPosition = "观测端有";
    observing.stringWeight = 60000;
    observing.stringLength = 5;
    observing.verticalDistance = 0.5;
    for (const SagObservationInput& in : {inSpan, observing}) {
        SagObservationLog log;
        EXPECT_THROW(ComputeSagObservation(in, log), ArithmeticError) << in.methodName;
        EXPECT_FALSE(itemsStartingWith(log, "实际最大弛度_").empty());
    }
}

// ---- sweep angles ----------------------------------------------------------------------------

TEST(SagObservationSweep, AnglesOfTheSpanEndAndOutOfSpanMethods) {
    for (const char* method : {"档端角度法弛度观测", "档外角度法弛度观测"}) {
        SagObservationInput in = baseInput(method);
        in.sweepWanted = true;
        SagObservationLog log;
        SagObservationOutcome out = run(in, &log);
        ASSERT_TRUE(out.ok()) << method;
        const SagObservationResult& r = out.result;
        const double a = 8, l = 400, l1 = 50, D = 6;
        for (int i = 1; i <= 3; ++i) {
            const double f = r.sags[i], th = r.sightAngleValues[i];
            double sweepTheta, sweepAlpha;
            if (std::string(method) == "档端角度法弛度观测") {
                double X = l * l * a / (4 * f);
                sweepTheta = std::atan(std::tan(th) * std::sqrt(X / (X + D * D)));
                sweepAlpha = std::atan(2 * D / (std::sqrt(a / f) * l));
            } else {
                double v = l * 0.5 * std::sqrt((a - std::tan(th) * l1) / f) + l1;
                sweepTheta = std::atan(std::tan(th) * std::sqrt(v * v / (v * v + l1 * l1)));
                sweepAlpha = std::atan(D / v);
            }
            EXPECT_EQ(r.sweepAngles[i], common::FormatAngleDms(sweepTheta)) << method << i;
            // 平扫α without its sign: the last nine characters.
            std::string full = common::FormatAngleDms(sweepAlpha);
            ASSERT_EQ(full[0], '+');
            EXPECT_EQ(r.sweepAlphas[i], full.substr(1)) << method << i;
            EXPECT_TRUE(r.sweepAngles[i][0] == '+' || r.sweepAngles[i][0] == '-');
        }
        std::vector<std::string> sweepItems = itemsStartingWith(log, "平扫");
        ASSERT_EQ(sweepItems.size(), 6u);
        EXPECT_EQ(sweepItems[0], "平扫θ_1=" + r.sweepAngles[1]);
        EXPECT_EQ(sweepItems[1], "平扫α_1=" + r.sweepAlphas[1]);
    }
}

// ---- level sight -----------------------------------------------------------------------------

TEST(SagObservationLevelSight, WithoutStringsTheCatenaryWhateverTheMethod) {
    for (double h : {0.0, 20.0, 60.0}) {
        for (const char* calc : {"悬链线法", "抛物线法"}) {
            SagObservationInput in = baseInput("平视法弛度观测");
            in.heightDiff = h;
            in.calcMethod = calc;
            SagObservationLog log;
            SagObservationOutcome out = run(in, &log);
            ASSERT_TRUE(out.ok());
            const SagObservationResult& r = out.result;
            for (int i = 1; i <= 3; ++i) {
                // The lowest point lies H below the higher suspension point.
                Catenary cat(r.siteStresses[i], 15.0 / 400.0, 400, h);
                EXPECT_NEAR(r.highSightDiffs[i], h - cat.lowest(), 1e-8) << h << calc << i;
                EXPECT_NEAR(r.lowSightDiffs[i], r.highSightDiffs[i] - h, 1e-12);
                if (h == 0) {
                    EXPECT_EQ(r.highSightDiffs[i], r.lowSightDiffs[i]);
                    EXPECT_EQ(r.highSightDiffTexts[i], r.lowSightDiffTexts[i]);
                }
            }
            auto high = itemsStartingWith(log, "高端平视高差_");
            auto low = itemsStartingWith(log, "低端平视高差_");
            ASSERT_EQ(high.size(), 3u);
            ASSERT_EQ(low.size(), 3u);
            EXPECT_EQ(high[0], "高端平视高差_1=" + common::FormatPattern(r.highSightDiffs[1], "0.000"));
        }
    }
}

TEST(SagObservationLevelSight, WithStringsByPositionAndLevel) {
    // l 400, h 40: cos²φ = 160000 / 161600; E = 4·cos²φ·285 / (160000·15); r = 40 / (4·f0).
    const double cos2 = 160000.0 / 161600.0;
    const double E = 4.0 * cos2 * 285.0 / (160000.0 * 15.0);
    struct Case {
        const char* position;
        const char* level;
        int form;  // 0: (E + r + 1)², 1: (E + 1 − r)² + |h|/f0, 2: (r + 1)² + 4E
    };
    const Case cases[] = {
        {"观测端有", "较低", 0}, {"观测端有", "较高", 1},   {"被观测端有", "较低", 1},
        {"被观测端有", "较高", 0}, {"两端都有", "较低", 2}, {"两端都有", "较高", 2},
    };
    for (const Case& c : cases) {
        SagObservationInput in = baseInput("平视法弛度观测");
        in.heightDiff = 40;
        in.stringPosition = c.position;
        in.observationEndLevel = c.level;
        SagObservationOutcome out = run(in);
        ASSERT_TRUE(out.ok());
        for (int i = 1; i <= 3; ++i) {
            double f0 = out.result.bareSags[i], r = 40 / (4 * f0);
            double k = c.form == 0 ? std::pow(E + r + 1, 2)
                       : c.form == 1 ? std::pow(E + 1 - r, 2) + 40 / f0
                                     : std::pow(r + 1, 2) + 4 * E;
            EXPECT_NEAR(out.result.highSightDiffs[i], f0 * k, 1e-11) << c.position << c.level;
            EXPECT_NEAR(out.result.lowSightDiffs[i], f0 * k - 40, 1e-11);
        }
    }
}

// ---- accuracy check --------------------------------------------------------------------------

TEST(SagObservationAccuracy, WarnsOutsideTheRecommendedRange) {
    // f1 = 1 exactly; the unequal-length method keeps a' = a.
    struct Case {
        double a;
        std::vector<SagObservationMessage> messages;
    };
    const Case cases[] = {
        {0.3,
         {{" 视线切点位置超出推荐范围,  观测端垂直截距不宜小于最大弛度的0.408倍=.408", "精度检查",
           SagMessageStyle::Information, ""}}},
        {0.408, {}},
        {1.2, {}},
        {1.853, {}},
        {1.9,
         {{" 视线切点位置超出推荐范围  观测端垂直截距不宜大于最大弛度的1.853倍=1.853", "精度检查",
           SagMessageStyle::Information, ""}}},
    };
    for (const Case& c : cases) {
        SagObservationInput in = exactParabolaInput(1000, "异长法弛度观测");
        in.verticalDistance = c.a;
        SagObservationLog log;
        SagObservationOutcome out = run(in, &log);
        ASSERT_TRUE(out.ok()) << c.a;
        ASSERT_EQ(out.result.sags[1], 1.0);
        EXPECT_EQ(log.messages, c.messages) << c.a;
        EXPECT_FALSE(out.result.listRows.empty());  // only a warning
    }
    // With f1 = 2.5 the limits read 1.02 and 4.633.
    SagObservationInput in = exactParabolaInput(400, "档端角度法弛度观测");
    in.verticalDistance = 0.5;
    SagObservationLog log;
    ASSERT_TRUE(run(in, &log).ok());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0].text, " 视线切点位置超出推荐范围,  观测端垂直截距不宜小于最大弛度的0.408倍=1.02");
    // The parallelogram and level-sight methods have no check.
    for (const char* method : {"平行四边形法弛度观测", "平视法弛度观测"}) {
        SagObservationLog quiet;
        ASSERT_TRUE(run(exactParabolaInput(1000, method), &quiet).ok());
        EXPECT_TRUE(quiet.messages.empty()) << method;
    }
}

// ---- result list and record texts -------------------------------------------------------------

TEST(SagObservationList, ColumnsByMethod) {
    using Cols = std::vector<SagListColumn>;
    const Cols head = {{"温度(℃)", 900}, {"最大弛度(m)", 1200}};
    auto with = [&](Cols more) {
        Cols c = head;
        c.insert(c.end(), more.begin(), more.end());
        return c;
    };
    const Cols angle = with({{"角度法θ", 1350}, {"异长法b(m)", 1200}});
    const Cols angleSweep = with({{"角度法θ", 1350}, {"异长法b(m)", 1200}, {"平扫θ", 1350}, {"平扫α", 1350}});
    struct Case {
        const char* method;
        bool sweep;
        Cols columns;
    };
    const Case cases[] = {
        {"平行四边形法弛度观测", false, head},
        {"异长法弛度观测", false, with({{"异长法b(m)", 1200}})},
        {"档端角度法弛度观测", false, angle},
        {"档端角度法弛度观测", true, angleSweep},
        {"档内角度法弛度观测", false, angle},
        {"档外角度法弛度观测", false, angle},
        {"档外角度法弛度观测", true, angleSweep},
        {"平视法弛度观测", false, with({{"高端平视高差(m)", 1550}, {"低端平视高差(m)", 1550}})},
    };
    for (const Case& c : cases) {
        SagObservationInput in = baseInput(c.method);
        in.sweepWanted = c.sweep;
        SagObservationOutcome out = run(in);
        ASSERT_TRUE(out.ok()) << c.method;
        const SagObservationResult& r = out.result;
        EXPECT_EQ(r.listColumns, c.columns) << c.method;
        // Rows from the warmest temperature down, the site temperature itself first.
        ASSERT_EQ(r.listRows.size(), 3u);
        EXPECT_EQ(r.listRows[0][0], "5");
        EXPECT_EQ(r.listRows[1][0], "0");
        EXPECT_EQ(r.listRows[2][0], "-5");
        for (std::size_t row = 0; row < 3; ++row) {
            const int i = 3 - static_cast<int>(row);
            const std::vector<std::string>& cells = r.listRows[row];
            ASSERT_EQ(cells.size(), c.columns.size());
            for (std::size_t col = 1; col < cells.size(); ++col) {
                const std::string& cap = c.columns[col].caption;
                std::string expected = cap == "最大弛度(m)"       ? common::FormatPattern(r.sags[i], "###0.000")
                                       : cap == "异长法b(m)"      ? common::FormatPattern(r.intercepts[i], "###0.000")
                                       : cap == "角度法θ"         ? r.sightAngles[i]
                                       : cap == "平扫θ"           ? r.sweepAngles[i]
                                       : cap == "平扫α"           ? r.sweepAlphas[i]
                                       : cap == "高端平视高差(m)" ? r.highSightDiffTexts[i]
                                                                  : r.lowSightDiffTexts[i];
                EXPECT_EQ(cells[col], expected) << c.method << " " << cap;
                EXPECT_FALSE(cells[col].empty()) << c.method << " " << cap;
            }
        }
    }
}

TEST(SagObservationList, StoredSagTexts) {
    struct Case {
        double sag;
        const char* text;
    };
    const Case cases[] = {{1.23456, "1.235"}, {0.5, "0.500"}, {12.3, "12.300"}, {12345.6789, "12345.679"}};
    for (const Case& c : cases) {
        // f0 = 10000·0.8 / (8σ) = 1000 / σ.
        SagObservationOutcome out = run(exactParabolaInput(1000.0 / c.sag));
        ASSERT_TRUE(out.ok());
        EXPECT_EQ(out.result.sagTexts[1], c.text) << c.sag;
        EXPECT_EQ(out.result.listRows.at(0).at(1), c.text) << c.sag;
    }
    // A level-sighting difference of 12.3 m (h = 0, H = the catenary sag) is stored as 12.300.
    SagObservationOutcome out = run(exactParabolaInput(1000.0 / 12.3, "平视法弛度观测"));
    ASSERT_TRUE(out.ok());
    // Without strings the level sight is the catenary's: σ = 1000/12.3, γ = 0.8, l = 100,
    // u = γl/2σ = 0.492, H = (σ/γ)·(cosh u − 1) = 12.5501262722 m; with h = 0 both ends alike.
    EXPECT_NEAR(out.result.highSightDiffs[1], 12.5501262722, 1e-9);
    EXPECT_EQ(out.result.highSightDiffTexts[1], "12.550");
    EXPECT_EQ(out.result.lowSightDiffTexts[1], "12.550");
    EXPECT_EQ(common::FormatPattern(12.3, "###0.000"), "12.300");
}

TEST(SagObservationRecord, NumberedFieldsByMethod) {
    struct Case {
        const char* method;
        bool sweep;
        std::vector<std::string> namesOfOne;  // the fields of i = 1
    };
    const Case cases[] = {
        {"平行四边形法弛度观测", false, {"T1(℃)", "f1(m)"}},
        {"异长法弛度观测", false, {"T1(℃)", "f1(m)", "b1(m)"}},
        {"档端角度法弛度观测", false, {"T1(℃)", "f1(m)", "b1(m)", "θ1", "平扫θ1", "平扫α1"}},
        {"档外角度法弛度观测", true, {"T1(℃)", "f1(m)", "b1(m)", "θ1", "平扫θ1", "平扫α1"}},
        {"档内角度法弛度观测", false, {"T1(℃)", "f1(m)", "b1(m)", "θ1", "平扫θ1", "平扫α1"}},
        {"平视法弛度观测", false, {"T1(℃)", "f1(m)", "高端平视高差1(m)", "低端平视高差1(m)"}},
    };
    for (const Case& c : cases) {
        SagObservationInput in = baseInput(c.method);
        in.tempCount = 4;
        in.sweepWanted = c.sweep;
        SagObservationOutcome out = run(in);
        ASSERT_TRUE(out.ok());
        const SagObservationResult& r = out.result;
        std::vector<SagRecordField> fields = NumberedRecordFields(in, r);
        const std::size_t per = c.namesOfOne.size();
        ASSERT_EQ(fields.size(), per * 10) << c.method;
        for (std::size_t j = 0; j < per; ++j) EXPECT_EQ(fields[j].name, c.namesOfOne[j]);
        EXPECT_EQ(fields[per * 9].name, "T10(℃)");
        EXPECT_EQ(fields[per * 9 + 1].name, "f10(m)");
        for (int i = 1; i <= 10; ++i) {
            for (std::size_t j = 0; j < per; ++j) {
                const SagRecordField& fld = fields[(i - 1) * per + j];
                const bool sweepField = fld.name.rfind("平扫", 0) == 0;
                if (i > 4 || (sweepField && !c.sweep)) {
                    EXPECT_FALSE(fld.value.has_value()) << fld.name;
                } else {
                    ASSERT_TRUE(fld.value.has_value()) << fld.name;
                }
            }
        }
        EXPECT_EQ(fields[0].value, r.siteTempTexts[1]);
        EXPECT_EQ(fields[1].value, common::FormatPattern(r.sags[1], "####0.000"));
    }
    // With a site minimum of -10 ℃, a reduction of 5 ℃ and a step of 5 ℃: "-10" and "-5".
    SagObservationInput in = baseInput();
    in.siteMinTemp = -10;
    in.coolingDegrees = 5;
    in.tempStep = 5;
    in.tempCount = 2;
    SagObservationOutcome out = run(in);
    std::vector<SagRecordField> fields = NumberedRecordFields(in, out.result);
    EXPECT_EQ(fields[0], (SagRecordField{"T1(℃)", "-10"}));
    EXPECT_EQ(fields[2], (SagRecordField{"T2(℃)", "-5"}));
}

// ---- trace and end to end --------------------------------------------------------------------

TEST(SagObservationTrace, ItemsInOrderWithLineEnds) {
    SagObservationInput in = exactParabolaInput(1000);
    in.tempCount = 2;
    in.tempStep = 5;
    SagObservationLog log;
    SagObservationOutcome out = run(in, &log);
    ASSERT_TRUE(out.ok());
    const std::string s2 = common::FormatPattern(out.result.siteStresses[2], "0.000");
    const std::string f2 = common::FormatPattern(out.result.sags[2], "0.000");
    EXPECT_EQ(log.trace, (std::vector<std::string>{
                             "实际温度_1=-20.000", "实际温度_2=-15.0", "\r", "\r",
                             "实际应力_1=1000.000", "实际应力_2=" + s2, "\r", "\r",
                             "无串最大弛度_1=1.000", "无串最大弛度_2=" + f2, "\r", "\r",
                             "实际最大弛度_1=1.000", "实际最大弛度_2=" + f2, "\r", "\r"}));
}

TEST(SagObservationEndToEnd, OneMethodPerDesignTable) {
    // The span-end angle method with sweep on the stress table; the level-sight method on the sag
    // table; every text filled and finite.
    struct Case {
        SagObservationInput in;
        std::size_t columns;
    };
    SagObservationInput stress = baseInput("档端角度法弛度观测");
    stress.sweepWanted = true;
    stress.tempCount = 10;
    SagObservationInput sag = sagTableInput("平视法弛度观测");
    sag.observationEndLevel = "较高";
    sag.tempCount = 10;
    const Case cases[] = {{stress, 6}, {sag, 4}};
    for (const Case& c : cases) {
        SagObservationLog log;
        SagObservationOutcome out = run(c.in, &log);
        ASSERT_TRUE(out.ok()) << c.in.methodName;
        const SagObservationResult& r = out.result;
        EXPECT_EQ(r.tempCount, 10);
        EXPECT_EQ(r.listColumns.size(), c.columns);
        ASSERT_EQ(r.listRows.size(), 10u);
        EXPECT_EQ(r.listRows[0][0], "40");
        EXPECT_EQ(r.listRows[9][0], "-5");
        for (int i = 1; i <= 10; ++i) {
            EXPECT_TRUE(std::isfinite(r.sags[i]));
            EXPECT_GT(r.sags[i], i > 1 ? r.sags[i - 1] : 0.0) << "sags grow with the temperature";
        }
        for (const auto& row : r.listRows)
            for (const std::string& cell : row) {
                EXPECT_FALSE(cell.empty());
                EXPECT_EQ(cell.find("nan"), std::string::npos);
                EXPECT_EQ(cell.find("inf"), std::string::npos);
            }
    }
    // "较高" under the level sight: hs = −h.
    EXPECT_EQ(run(sag).result.signedHeightDiff, -20.0);
}

TEST(SagObservationEndToEnd, SignedHeightDiffKeptWithoutALevel) {
    SagObservationInput in = baseInput();
    in.heightDiff = 0;
    in.observationEndLevel = "";
    in.signedHeightDiff = 7.5;
    EXPECT_EQ(run(in).result.signedHeightDiff, 7.5);
    EXPECT_EQ(ObservationMethodFromName("档外角度法弛度观测"), ObservationMethod::OutOfSpanAngle);
    EXPECT_EQ(ObservationMethodName(ObservationMethod::HorizontalSighting), "平视法弛度观测");
    EXPECT_FALSE(ObservationMethodFromName("K6").has_value());
}

}  // namespace
}  // namespace kesta::calc
