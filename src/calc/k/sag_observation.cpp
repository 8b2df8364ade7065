/*
 * Computes the sags of one observed span at a series of site temperatures, and the sighting values
 * an observer needs to set them. Work carries the input, the log and the result through a fixed
 * chain: temperatures, stresses from the design table, sags of the bare wire, sags with insulator
 * strings, then intercepts and angles or level-sight differences, depending on the method. Each
 * step reads what earlier steps left in the result arrays, so their order matters. A step that
 * cannot go on fills the failure and ends the chain, while warnings go to the log and let it
 * continue. Arithmetic faults are thrown. NumberedRecordFields then turns a result into the named
 * fields of a record.
 */
#include "calc/k/sag_observation.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/routines/catenary.h"
#include "common/routines/design_table.h"
#include "common/routines/root_finding.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc {

namespace {

using common::ArithmeticError;
using common::Asinh;
using common::Cosh;
using common::div;
using common::finite;
using common::FormatAngleDms;
using common::FormatPattern;
using common::Sinh;
using common::sqrtChecked;

// These texts are compared whole with the input's stringPosition. A position that equals none of
// them matches no branch in the string, intercept and angle steps, which then leave their values
// as they were.
constexpr const char* kNoStrings = "两端均无";
constexpr const char* kObservingEnd = "观测端有";
constexpr const char* kObservedEnd = "被观测端有";
constexpr const char* kBothEnds = "两端都有";
constexpr const char* kLineEnd = "\r";

// The Newton iteration of the intercept gives up at its 9 999th step.
constexpr long kInterceptStepCycle = 10000;
// The tangency of the sight line: the bracket around where the iteration stops is widened on
// both sides from a millimetre, doubling (30 widenings reach a thousand kilometres); the root is
// taken to 0.01 mm.
constexpr double kTangencyFirstStep = 0.001;
// Together with the first step of 0.001 m this bounds the search: 0.001·2^30 is about 1 074 000 m.
constexpr int kTangencyWalkSteps = 30;
constexpr double kTangencyTolerance = 0.00001;
constexpr int kTangencyPasses = 200;
// The parabola check's relaxation: far beyond what any real span needs.
constexpr long kParabolaCheckSteps = 10000000;

[[noreturn]] void overflow() {
    throw ArithmeticError(ArithmeticError::Kind::Overflow, "Overflow");
}

// Brings a 64-bit sum or difference back to int and throws when it does not fit. Callers must
// widen an operand before adding, or the overflow would happen ahead of the test. Some callers
// drop the result and want only the throw.
int checkedInt(std::int64_t v) {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        overflow();
    return static_cast<int>(v);
}

// The angle is in radians, between −π/2 and π/2. The argument is checked too, because the
// arctangent of infinity is an ordinary number and would hide an overflow.
double atanOf(double x) { return finite(std::atan(finite(x))); }

// The last `count` characters (code points) of a UTF-8 text.
std::string lastChars(const std::string& s, int count) {
    // Walks back from the end one character at a time. Bytes of the form 10xxxxxx continue a
    // character, so the walk goes on to its first byte: from the end of "5°" (35 C2 B0) one step
    // lands on C2, not B0. A text shorter than count comes back whole.
    std::size_t pos = s.size();
    int seen = 0;
    while (pos > 0 && seen < count) {
        --pos;
        while (pos > 0 && (static_cast<unsigned char>(s[pos]) & 0xC0) == 0x80) --pos;
        ++seen;
    }
    return s.substr(pos);
}

// Builds the label of a trace entry: the name with 3 gives the name followed by "3=".
std::string indexed(const char* name, int i) { return std::string(name) + std::to_string(i) + "="; }

void lineEnds(SagObservationLog& log) {
    log.trace.emplace_back(kLineEnd);
    log.trace.emplace_back(kLineEnd);
}

// The state of one run. It holds references only, so input, log and result must outlive it. The
// result arrays are used from slot 1, and slot i means the same temperature in every one of them.
struct Work {
    const SagObservationInput& in;
    SagObservationLog& log;
    SagObservationResult& r;
    ObservationMethod method;
    // False when the method name matched no entry. The member method then holds Parallelogram as a
    // stand-by, and showResults builds no list.
    bool methodKnown;
    // The number of temperatures worked on. ComputeSagObservation has already limited it to
    // 0..kSagMaxTemps, so the loops below index the arrays without a check of their own.
    int n;

    // Load of the wire per unit of length and of cross-section. It enters the catenary formulas
    // with the stress σ, and σ/γ is a length.
    double gamma() const { return div(in.wireWeight, in.wireArea); }
    // Cosine of the span's inclination: l = 300 and h = 40 give 300/302.655 ≈ 0.9912. The sign of
    // h has no effect.
    double cosPhi() const {
        double l = in.span, h = in.heightDiff;
        return div(l, sqrtChecked(finite(finite(l * l) + finite(h * h))));
    }
    // q = G / λ.
    double stringLoad() const { return div(in.stringWeight, in.stringLength); }
    // E = λ²·cos²φ·(q − w) / (l²·w).
    double stringFactor(double q, double cosPhi) const {
        // E measures how much the strings' extra weight deepens the sag. With λ = 5, l = 200, w =
        // 1, q = 4 and a level span, E = 25·3/40 000 = 0.001875. It is 0 when a string weighs as
        // much per metre as the wire, and negative when it weighs less.
        double lam = in.stringLength, l = in.span, w = in.wireWeight;
        double num = finite(finite(finite(lam * lam) * finite(cosPhi * cosPhi)) * finite(q - w));
        return div(num, finite(finite(l * l) * w));
    }
    bool correctedIsolatedSpan() const { return in.isolatedSpan == "是" && in.isolatedCorrection == "是"; }

    // S(σ): the catenary maximum sag of the inclined span.
    double catenarySag(double sigma) const {
        // In a level span hl and c are 0 and the bracket shrinks to cosh u − 1. With γ = 0.035, l
        // = 300 and σ = 50, u is 0.105 and the sag is 1428.57·0.0055176 ≈ 7.882, against 7.875
        // from the parabola. A larger stress gives a smaller sag, which parabolaCheck relies on.
        double g = gamma(), l = in.span, h = in.heightDiff;
        double u = div(finite(g * l), finite(2.0 * sigma));
        double c = div(finite(g * h), finite(finite(2.0 * sigma) * Sinh(u)));
        double hl = div(h, l);
        double bracket = finite(finite(finite(hl * finite(Asinh(hl) - Asinh(c))) +
                                       finite(sqrtChecked(finite(finite(c * c) + 1.0)) * Cosh(u))) -
                                sqrtChecked(finite(finite(hl * hl) + 1.0)));
        return finite(div(sigma, g) * bracket);
    }

    void buildSiteTemps() {
        // The cooling allowance is taken off once, from the first temperature, and the others
        // follow by adding the step. A minimum of 0 with a cooling of 20 and a step of 5 gives
        // −20, −15, −10. These lowered values are used to look up the stresses; fillTexts adds the
        // allowance back for display.
        std::int64_t t = static_cast<std::int64_t>(in.siteMinTemp) - in.coolingDegrees;
        r.siteTemps[1] = checkedInt(t);
        for (int i = 2; i <= n; ++i)
            r.siteTemps[i] = checkedInt(static_cast<std::int64_t>(r.siteTemps[i - 1]) + in.tempStep);
        log.trace.push_back("实际温度_1=" + FormatPattern(r.siteTemps[1], "0.000"));
        for (int i = 2; i <= n; ++i)
            log.trace.push_back(indexed("实际温度_", i) + FormatPattern(r.siteTemps[i], "0.0"));
        lineEnds(log);
    }

    // false when a sag of the sag table has no stress (the failure is set).
    bool computeSiteStresses(std::optional<SagObservationMessage>& failure) {
        // The table kind decides which four corner values are read. Any kind other than the sag
        // table is taken as stresses.
        const bool sagTable = in.designTableKind == "弛度表";
        common::DesignTable table;
        table.kind = in.designTableKind;
        table.smallSpan = in.tableSmallSpan;
        table.largeSpan = in.tableLargeSpan;
        table.smallLow = sagTable ? in.sagSmallLow : in.stressSmallLow;
        table.largeLow = sagTable ? in.sagLargeLow : in.stressLargeLow;
        table.smallHigh = sagTable ? in.sagSmallHigh : in.stressSmallHigh;
        table.largeHigh = sagTable ? in.sagLargeHigh : in.stressLargeHigh;
        // Only a sag table needs γ, to turn its sags into stresses. Passing 0.0 otherwise avoids
        // computing γ, and so dividing by the wire area, at this point.
        const std::optional<common::TableStresses> s =
            common::StressesOfTable(table, sagTable ? gamma() : 0.0);
        if (!s) {
            failure = SagObservationMessage{"方程无解！", "", SagMessageStyle::Plain, ""};
            return false;
        }
        r.stressSmallLow = s->smallLow;
        r.stressLargeLow = s->largeLow;
        r.stressSmallHigh = s->smallHigh;
        r.stressLargeHigh = s->largeHigh;
        // The results of these calls are dropped. They stand here for the overflow they raise when
        // a temperature difference does not fit an int, before the same temperatures go into the
        // interpolation.
        checkedInt(static_cast<std::int64_t>(in.tableHighTemp) - in.tableLowTemp);
        for (int i = 1; i <= n; ++i) checkedInt(static_cast<std::int64_t>(r.siteTemps[i]) - in.tableLowTemp);
        // Moves slots 1..n into a vector that starts at 0, so stresses[i − 1] below belongs to
        // siteTemps[i].
        const std::vector<int> temps(r.siteTemps.begin() + 1, r.siteTemps.begin() + 1 + n);
        const std::vector<double> stresses = common::StressesAtTemperatures(
            *s, table, in.rulingSpan, temps, in.tableLowTemp, in.tableHighTemp);
        for (int i = 1; i <= n; ++i) r.siteStresses[i] = stresses[static_cast<std::size_t>(i - 1)];
        for (int i = 1; i <= n; ++i)
            log.trace.push_back(indexed("实际应力_", i) + FormatPattern(r.siteStresses[i], "0.000"));
        lineEnds(log);
        return true;
    }

    void setSignedHeightDiff() {
        // The later formulas need the height difference with a direction. For a positive
        // heightDiff it is positive when the observation end is the lower one and negative when it
        // is the higher one. Any other level text keeps the sign given in the input.
        r.signedHeightDiff = in.signedHeightDiff;
        if (in.observationEndLevel == "较低") r.signedHeightDiff = in.heightDiff;
        else if (in.observationEndLevel == "较高") r.signedHeightDiff = -in.heightDiff;
    }

    // Tests whether the parabola is close enough for this span, at the first temperature only. It
    // takes the parabola's sag t, looks for the stress w1 whose catenary sag equals t, and
    // compares w1 with the table stress. For σ1 = 50 a difference above 0.275 adds the warning;
    // the computation goes on either way.
    void parabolaCheck() {
        double sigma1 = r.siteStresses[1];
        double g = gamma(), l = in.span, h = in.heightDiff;
        double hl = div(h, l);
        double t = div(finite(finite(finite(l * l) * g) * sqrtChecked(finite(finite(hl * hl) + 1.0))),
                       finite(sigma1 * 8.0));
        // Starting v at 0 makes the first pass compute a real sag, unless t itself is below the
        // tolerance.
        double w1 = sigma1, v = 0.0;
        for (long step = 0;; ++step) {
            if (std::fabs(finite(t - v)) < 0.00001) break;
            if (step >= kParabolaCheckSteps) overflow();  // no convergence: a run-time failure
            v = catenarySag(w1);
            // When the sag is still too small (t > v) the stress has to fall, and when it is too
            // large the stress has to rise. The step is a hundredth of the remaining gap.
            w1 = finite(w1 - finite(t - v) / 100.0);
        }
        if (std::fabs(finite(w1 - sigma1)) > finite(0.0055 * sigma1))
            log.messages.push_back({" 抛物线法计算误差超过0.55%！ ", "", SagMessageStyle::Plain, ""});
    }

    void computeBareSags() {
        double g = gamma();
        double cp = cosPhi();
        double l = in.span;
        // The check runs only for the parabola and only when strings are present. A calculation
        // method that is neither of the two texts leaves the bare sags untouched.
        if (in.calcMethod == "抛物线法") {
            if (in.stringPosition != kNoStrings) parabolaCheck();
            // Parabola sag l²γ/(8σ·cos φ). With l = 300, γ = 0.035, σ = 50 and a level span this
            // is 3150/400 = 7.875.
            for (int i = 1; i <= n; ++i)
                r.bareSags[i] = div(finite(finite(l * l) * g), finite(finite(r.siteStresses[i] * 8.0) * cp));
        } else if (in.calcMethod == "悬链线法") {
            for (int i = 1; i <= n; ++i) r.bareSags[i] = catenarySag(r.siteStresses[i]);
        }
        for (int i = 1; i <= n; ++i)
            log.trace.push_back(indexed("无串最大弛度_", i) + FormatPattern(r.bareSags[i], "0.000"));
        lineEnds(log);
    }

    // Deepens each bare sag by the weight of the strings. With f0 = 5 and E = 0.001875, strings at
    // both ends give 5·(1 + 4E) = 5.0375, and a string at one end gives 5·(1 + E)² ≈ 5.0188. Which
    // end carries the single string makes no difference to the sag.
    void computeStringSags() {
        double cp = cosPhi();
        const std::string& pos = in.stringPosition;
        for (int i = 1; i <= n; ++i) {
            double f0 = r.bareSags[i];
            if (pos == kNoStrings) {
                r.sags[i] = f0;
            } else if (pos == kBothEnds) {
                double E = stringFactor(stringLoad(), cp);
                r.sags[i] = finite(f0 * finite(1.0 + finite(4.0 * E)));
            } else if (pos == kObservingEnd || pos == kObservedEnd) {
                double q = stringLoad();
                double E = stringFactor(q, cp);
                double onePlusE = finite(1.0 + E);
                double f = finite(f0 * finite(onePlusE * onePlusE));
                // An isolated span with the correction switched on gets the extra factor √(D/N).
                // With λ/l = 0.025 and q/w = 4, k is 3, N ≈ 1.01161 and D = 1.02325, so the factor
                // is about 1.0057. When the string is as heavy per metre as the wire, k is 0 and
                // the factor is 1.
                if (correctedIsolatedSpan()) {
                    double rr = div(in.stringLength, in.span);
                    double k = finite(div(q, in.wireWeight) - 1.0);
                    double r2 = finite(rr * rr);
                    double r3 = common::powChecked(rr, 3.0);
                    double r4 = common::powChecked(rr, 4.0);
                    double N = finite(finite(finite(1.0 + finite(finite(6.0 * r2) * k)) +
                                             finite(finite(finite(4.0 * r3) * k) * finite(k - 1.0))) -
                                      finite(finite(3.0 * r4) * finite(k * k)));
                    double D = finite(finite(1.0 + finite(finite(12.0 * r2) * k)) +
                                      finite(finite(finite(8.0 * r3) * k) * finite(k - 1.0)));
                    f = finite(f * sqrtChecked(div(D, N)));
                }
                r.sags[i] = f;
            }
        }
        for (int i = 1; i <= n; ++i)
            log.trace.push_back(indexed("实际最大弛度_", i) + FormatPattern(r.sags[i], "0.000"));
        lineEnds(log);
    }

    // (2·√f − √x)²
    static double tangentIntercept(double f, double x) {
        // Solves √x + √b = 2√f for b, the relation between the two intercepts of a line that
        // touches a parabola of sag f. With f = 5 and x = 4, b = (4.4721 − 2)² ≈ 6.111. With x
        // equal to f the result is f again.
        double d = finite(finite(2.0 * sqrtChecked(f)) - sqrtChecked(x));
        return finite(d * d);
    }

    // The sight line whose intercept at the observed end is x, against the catenary at stress
    // sigma (no strings in the span). The line runs from the instrument to x below the observed
    // end's suspension point; for the in-span and out-of-span methods the instrument stands off
    // the tower, so where the line crosses the observation end's tower (a') moves with x.
    struct SightLine {
        double ap = 0.0;         // a'
        double s = 0.0;          // the line's slope
        double asinhCs = 0.0;    // asinh cs
        double F = 0.0;          // the tangency gap: 0 when the line touches the catenary
        double slope = 0.0;      // dF/dx, a' and s both moving with x
    };
    SightLine sightLine(double x, double sigma) const {
        const double a = in.verticalDistance, l = in.span, l1 = in.horizontalDistance, h = in.heightDiff;
        const double hs = r.signedHeightDiff;
        const double g = gamma();
        SightLine t;
        double dap = 0.0;  // da'/dx
        // For the span-end and unequal-length methods the line starts at the tower, so a' stays a
        // and does not move with x.
        t.ap = a;
        if (method == ObservationMethod::InSpanAngle) {
            // Carries the instrument's height over to the tower along the line. With l = 300, l1 =
            // 50, hs = 10, a = 5 and x = 6, a' = (50·4 + 1500)/250 = 6.8. The slope then is (6.8 −
            // 6 + 10)/300 = 0.036, the same as the 9/250 that computeSightAngles finds. An
            // instrument standing at l1 = l divides by zero.
            t.ap = div(finite(finite(l1 * finite(hs - x)) + finite(a * l)), finite(l - l1));
            dap = div(-l1, finite(l - l1));
        } else if (method == ObservationMethod::OutOfSpanAngle) {
            // The instrument stands behind the tower, so the signs of l1 turn round. The same
            // numbers give a' = (1500 − 200)/350 ≈ 3.714 and a slope of 9/350 ≈ 0.0257.
            t.ap = div(finite(finite(a * l) - finite(l1 * finite(hs - x))), finite(l1 + l));
            dap = div(l1, finite(l1 + l));
        }
        t.s = div(finite(finite(t.ap - x) + hs), l);
        const double u = div(finite(g * l), finite(2.0 * sigma));
        const double sh = finite(finite(2.0 * sigma) * Sinh(u));
        // c uses the plain height difference because only its square enters F. The asinh below
        // needs the direction and so uses the signed value.
        const double c = div(finite(g * h), sh);
        t.asinhCs = Asinh(div(finite(g * hs), sh));
        const double root = sqrtChecked(finite(finite(t.s * t.s) + 1.0));
        const double asinhDiff = finite(t.asinhCs - Asinh(t.s));
        const double sg = div(sigma, g);
        // In a level span with a' = x the slope is 0, and F becomes x − (σ/γ)(cosh u − 1). It is 0
        // exactly when x is the catenary sag, as it must be for a horizontal line touching the
        // lowest point.
        t.F = finite(finite(finite(finite(sg * root) + finite(finite(x + t.ap) / 2.0)) +
                            finite(finite(sg * t.s) * asinhDiff)) -
                     finite(finite(sg * Cosh(u)) * sqrtChecked(finite(finite(c * c) + 1.0))));
        // dF/dx = (1 + da'/dx)/2 + (σ/γ)·(ds/dx)·(asinh cs − asinh s), ds/dx = (da'/dx − 1)/l:
        // the terms of √(s² + 1) and of s·asinh s cancel.
        const double ds = div(finite(dap - 1.0), l);
        t.slope = finite(finite(finite(1.0 + dap) / 2.0) + finite(finite(sg * ds) * asinhDiff));
        return t;
    }

    // The slope of the iteration's Newton step: 0.5 − 2σs/(γl√(s²+1)) − σ(asinh cs − asinh s)/(γl)
    // + (1/(sl) − 2s/(l√(s²+1)))·(sσ/γ).
    double iterationSlope(const SightLine& t, double sigma) const {
        // Sets only the pace of the iteration in computeIntercepts. The final intercept comes from
        // tangencyNear, which uses the slope held in SightLine instead. Pass the line of the
        // current x: s and asinhCs are taken from it and not worked out again.
        const double l = in.span, g = gamma();
        const double s = t.s;
        const double root = sqrtChecked(finite(finite(s * s) + 1.0));
        const double gl = finite(g * l);
        const double asinhDiff = finite(t.asinhCs - Asinh(s));
        const double t1 = div(finite(finite(2.0 * sigma) * s), finite(gl * root));
        const double t2 = div(finite(sigma * asinhDiff), gl);
        const double t3 = finite(finite(div(1.0, finite(s * l)) - div(finite(2.0 * s), finite(l * root))) *
                                 div(finite(s * sigma), g));
        return finite(finite(finite(0.5 - t1) - t2) + t3);
    }

    // The intercept at which the sight line touches the catenary, next to x0 (where the
    // iteration stopped): a bracket is widened around x0 on both sides to the first change of
    // sign of F, and the root in it is taken to a hundredth of a millimetre; when both sides
    // change sign at the same width, the root nearer x0. F may have another root farther off;
    // the one beside the iteration's stop is the iteration's answer made exact. nullopt when no
    // change of sign shows.
    std::optional<double> tangencyNear(double x0, double sigma) const {
        const std::vector<common::RootBracket> brackets = common::WidenToSignChange(
            [&](double x) { return sightLine(x, sigma).F; }, x0, kTangencyFirstStep, kTangencyWalkSteps);
        std::optional<double> nearest;
        for (const common::RootBracket& bracket : brackets) {
            // Value and slope come from one evaluation of the line, so both belong to the same x.
            // The solver may find no root in a bracket; that bracket is then passed over.
            const std::optional<double> root = common::SolveInBracket(
                [&](double x) {
                    const SightLine t = sightLine(x, sigma);
                    return common::ValueAndSlope{t.F, t.slope};
                },
                bracket, kTangencyTolerance, kTangencyPasses);
            if (root && (!nearest || std::fabs(*root - x0) < std::fabs(*nearest - x0))) nearest = root;
        }
        return nearest;
    }

    // false when the routine gives up (the failure is set).
    bool computeIntercepts(std::optional<SagObservationMessage>& failure) {
        // Called for its failure alone; the value is not kept.
        gamma();  // γ := w / A (it fails here when A is 0)
        double cp = cosPhi();
        // Without strings the length may be 0, and q is then set to 0 rather than divided out.
        // With a length of 0, E is 0 as well, because λ² is one of its factors.
        double q = in.stringLength != 0.0 ? div(in.stringWeight, in.stringLength) : 0.0;
        const double a = in.verticalDistance;
        const bool endMethods = method == ObservationMethod::SpanEndAngle || method == ObservationMethod::UnequalLength;
        // With these two methods the line meets the observation end's tower at a for every
        // temperature. For the other methods the loop without strings sets the value.
        if (endMethods) r.observingIntercept = a;
        const std::string& pos = in.stringPosition;
        const SagObservationMessage timeout{" 无法继续进行计算,请调整观测端仪镜竖直位置 ", "计算超时",
                                            SagMessageStyle::Information, ""};
        for (int i = 1; i <= n; ++i) {
            double f0 = r.bareSags[i], f = r.sags[i];
            double b = r.intercepts[i];
            if (pos == kNoStrings) {
                // Starting point of the iteration: the parabola's intercept when a is measured at
                // the tower, otherwise the sag itself.
                double x = endMethods ? tangentIntercept(f, a) : f;
                // Starting at 2 and counting up after each step, the counter first leaves
                // remainder 1 at 10 001, which is after 9 999 steps. This limit is tested before
                // the step size.
                long counter = 2;
                const double sigma = r.siteStresses[i];
                for (;;) {
                    const SightLine line = sightLine(x, sigma);
                    r.observingIntercept = line.ap;
                    double step = div(line.F, iterationSlope(line, sigma));
                    x = finite(x - step);
                    ++counter;
                    if (counter % kInterceptStepCycle == 1) {
                        failure = timeout;
                        return false;
                    }
                    if (std::fabs(step) <= 0.001) break;
                }
                // The iteration's slope is not the derivative of F, so its millimetre step can
                // stop centimetres short of the tangency: settle on the root of F next to where
                // it stopped.
                const std::optional<double> tangency = tangencyNear(x, sigma);
                if (!tangency) {
                    failure = timeout;
                    return false;
                }
                x = *tangency;
                // Both a' and x have changed since the last pass, so a' is taken once more from
                // the settled line. accuracyCheck reads it.
                r.observingIntercept = sightLine(x, sigma).ap;
                b = x;
            } else if (pos == kObservingEnd) {
                if (correctedIsolatedSpan()) {
                    // The corrected sag already contains the effect of the string, so the plain
                    // relation is enough and E is not applied again.
                    b = tangentIntercept(f, a);
                } else {
                    double E = stringFactor(q, cp);
                    // The string at the near end is allowed for by shortening a by 4·f0·E. With f0
                    // = 5, E = 0.001875 and a = 4 this is 0.0375, and b = (4.4721 − √3.9625)² ≈
                    // 6.158.
                    b = tangentIntercept(f0, finite(a - finite(finite(4.0 * f0) * E)));
                }
            } else if (pos == kObservedEnd) {
                if (correctedIsolatedSpan()) {
                    b = tangentIntercept(f, a);
                } else {
                    double E = stringFactor(q, cp);
                    // With the string at the far end the same 4·f0·E is added to b instead: 6.1115
                    // + 0.0375 ≈ 6.149.
                    b = finite(tangentIntercept(f0, a) + finite(finite(4.0 * f0) * E));
                }
            } else if (pos == kBothEnds) {
                double E = stringFactor(q, cp);
                // C is f0·(a − 4·f0·E), so it turns negative when a is smaller than 4·f0·E; there
                // is then no real root, and the whole computation stops with a message. With the
                // numbers above, C = 20 − 0.1875 = 19.8125 and b = 24 − 4·4.4511 ≈ 6.196, which is
                // both single-string allowances together.
                double C = finite(finite(f0 * a) - finite(finite(4.0 * finite(f0 * f0)) * E));
                if (C < 0.0) {
                    failure = SagObservationMessage{" 观测端垂直截距太小 ", "无法计算", SagMessageStyle::Information, ""};
                    return false;
                }
                b = finite(finite(finite(4.0 * f0) + a) - finite(4.0 * sqrtChecked(C)));
            }
            r.intercepts[i] = b;
        }
        for (int i = 1; i <= n; ++i)
            log.trace.push_back(indexed("异长法b_", i) + FormatPattern(r.intercepts[i], "0.000"));
        lineEnds(log);
        return true;
    }

    // Needs the intercepts, the bare sags and the signed height difference. Each angle is the
    // arctangent of the line's rise over its horizontal length, so a negative result means looking
    // down.
    void computeSightAngles() {
        double cp = cosPhi();
        const double a = in.verticalDistance, l = in.span, l1 = in.horizontalDistance;
        const double hs = r.signedHeightDiff;
        const std::string& pos = in.stringPosition;
        for (int i = 1; i <= n; ++i) {
            double b = r.intercepts[i], f0 = r.bareSags[i];
            // The rise from the instrument to the line's point at the observed end. It is divided
            // by the distance between them: l − l1 inside the span, l1 + l outside it and l at the
            // tower.
            double closed = finite(finite(a - b) + hs);
            double theta = r.sightAngleValues[i];
            if (method == ObservationMethod::InSpanAngle) {
                theta = atanOf(div(closed, finite(l - l1)));
            } else if (method == ObservationMethod::OutOfSpanAngle) {
                theta = atanOf(div(closed, finite(l1 + l)));
            } else if (method == ObservationMethod::SpanEndAngle) {
                if (pos == kNoStrings) {
                    theta = atanOf(div(closed, l));
                } else if (pos == kObservingEnd) {
                    double E = stringFactor(stringLoad(), cp);
                    // The string formulas below write a − b out in f0, a and E. For f0 = 5, a = 4
                    // and E = 0.001875 this branch gives −20·0.998125 + 4·4.4511 ≈ −2.158, the
                    // same as 4 − 6.158 from the uncorrected intercept.
                    double C = finite(finite(f0 * a) - finite(finite(4.0 * finite(f0 * f0)) * E));
                    double first = div(finite(hs - finite(finite(4.0 * f0) * finite(1.0 - E))), l);
                    theta = atanOf(finite(first + div(finite(4.0 * sqrtChecked(C)), l)));
                } else if (pos == kObservedEnd) {
                    double E = stringFactor(stringLoad(), cp);
                    double num = finite(finite(hs - finite(finite(4.0 * f0) * finite(1.0 + E))) +
                                        finite(4.0 * sqrtChecked(finite(f0 * a))));
                    theta = atanOf(div(num, l));
                } else if (pos == kBothEnds) {
                    double E = stringFactor(stringLoad(), cp);
                    double C = finite(finite(f0 * a) - finite(finite(4.0 * finite(f0 * f0)) * E));
                    double num = finite(finite(hs - finite(4.0 * f0)) + finite(4.0 * sqrtChecked(C)));
                    theta = atanOf(div(num, l));
                }
            }
            // The angle is kept in radians as well as in text, because computeSweepAngles takes
            // its tangent.
            r.sightAngleValues[i] = theta;
            r.sightAngles[i] = FormatAngleDms(theta);
        }
        for (int i = 1; i <= n; ++i) log.trace.push_back(indexed("角度法θ_", i) + r.sightAngles[i]);
        lineEnds(log);
    }

    // Works out the horizontal and vertical settings for sighting an outer wire at distance D from
    // the observed one. It must follow computeSightAngles. The methods it does not handle keep
    // their sweep texts as they were.
    void computeSweepAngles() {
        const double a = in.verticalDistance, l = in.span, l1 = in.horizontalDistance, D = in.lineSpacing;
        for (int i = 1; i <= n; ++i) {
            double f = r.sags[i];
            double tanTheta = finite(std::tan(r.sightAngleValues[i]));
            double sweepTheta = 0.0, sweepAlpha = 0.0;
            if (method == ObservationMethod::SpanEndAngle) {
                // X is the square of the horizontal distance to the tangent point, (l/2)·√(a/f).
                // With l = 300, a = 4 and f = 5, X = 18 000 and the distance is about 134.16. A
                // spacing D of 10 then turns the sight sideways by atan(10/134.16) ≈ 4.26° and
                // scales tan θ by √(18 000/18 100) ≈ 0.997.
                double X = div(finite(finite(l * l) * a), finite(4.0 * f));
                sweepTheta = atanOf(finite(tanTheta * sqrtChecked(div(X, finite(X + finite(D * D))))));
                sweepAlpha = atanOf(div(finite(2.0 * D), finite(sqrtChecked(div(a, f)) * l)));
            } else if (method == ObservationMethod::OutOfSpanAngle) {
                // a − tan θ·l1 is the height a' where the line passes the tower. With a = 5, tan θ
                // = 9/350, l1 = 50, l = 300 and f = 5 it is 3.714, and v = 150·√0.7429 + 50 ≈
                // 179.3: the distance from the tower to the tangent point plus the instrument's
                // distance to the tower.
                double v = finite(finite(finite(l * 0.5) * sqrtChecked(div(finite(a - finite(tanTheta * l1)), f))) + l1);
                double v2 = finite(v * v);
                sweepTheta = atanOf(finite(tanTheta * sqrtChecked(div(v2, finite(v2 + finite(l1 * l1))))));
                sweepAlpha = atanOf(div(D, v));
            } else {
                continue;  // no sweep for the other methods
            }
            r.sweepAngles[i] = FormatAngleDms(sweepTheta);
            r.sweepAlphas[i] = lastChars(FormatAngleDms(sweepAlpha), 9);
        }
        for (int i = 1; i <= n; ++i) {
            log.trace.push_back(indexed("平扫θ_", i) + r.sweepAngles[i]);
            log.trace.push_back(indexed("平扫α_", i) + r.sweepAlphas[i]);
        }
        lineEnds(log);
    }

    // Compares the intercept at the observation end with the recommended range around the first
    // sag. For a sag of 5 the range is 2.04 to 9.265. Both messages are advice: nothing is changed
    // and the results are still shown.
    void accuracyCheck() {
        double f1 = r.sags[1];
        double ap = r.observingIntercept;
        double lowLimit = finite(0.408 * f1);
        double highLimit = finite(1.853 * f1);
        if (ap < lowLimit)
            log.messages.push_back({std::string(" 视线切点位置超出推荐范围, ") + " 观测端垂直截距不宜小于最大弛度的0.408倍=" +
                                        FormatPattern(lowLimit, "####.###"),
                                    "精度检查", SagMessageStyle::Information, ""});
        if (ap > highLimit)
            log.messages.push_back({std::string(" 视线切点位置超出推荐范围 ") + " 观测端垂直截距不宜大于最大弛度的1.853倍=" +
                                        FormatPattern(highLimit, "####.###"),
                                    "精度检查", SagMessageStyle::Information, ""});
    }

    // Finds how far a horizontal line touching the wire lies below each suspension point. The
    // higher point comes first, and the lower one follows by taking off |h|, which keeps the two
    // consistent.
    void computeLevelSightDiffs() {
        double cp = cosPhi();
        const double h = in.heightDiff, l = in.span;
        const double absH = std::fabs(h);
        const std::string& pos = in.stringPosition;
        const bool lower = in.observationEndLevel == "较低";
        for (int i = 1; i <= n; ++i) {
            double f0 = r.bareSags[i];
            double H = r.highSightDiffs[i];
            if (pos == kNoStrings) {
                double g = gamma();
                double sigma = r.siteStresses[i];
                double u = div(finite(g * l), finite(2.0 * sigma));
                double c = div(finite(g * h), finite(finite(2.0 * sigma) * Sinh(u)));
                double inner = finite(finite(sqrtChecked(finite(finite(c * c) + 1.0)) * Cosh(u)) - 1.0);
                // In a level span c and h are 0, so this is the catenary's maximum sag again.
                H = finite(std::fabs(h / 2.0) + finite(div(sigma, g) * inner));
            } else {
                double E = stringFactor(stringLoad(), cp);
                // r compares the height difference with the sag: |h| = 10 and f0 = 5 give 0.5.
                // With E = 0 the two expressions below are equal, since (1 + r)² − (1 − r)² = 4r =
                // |h|/f0; only the string sets them apart.
                double rr = div(absH, finite(4.0 * f0));
                auto sq = [](double v) { return finite(v * v); };
                double withRise = sq(finite(finite(E + rr) + 1.0));                          // (E + r + 1)²
                double withDrop = finite(sq(finite(finite(E + 1.0) - rr)) + div(absH, f0));  // (E + 1 − r)² + |h|/f0
                if (pos == kObservingEnd) {
                    // withRise belongs to a string at the lower suspension point and withDrop to
                    // one at the higher, which is why the next branch swaps them. With f0 = 5, |h|
                    // = 10 and E = 0.001875 they give 11.278 and 11.259. Any level text other than
                    // the lower one counts as higher.
                    H = finite(f0 * (lower ? withRise : withDrop));
                } else if (pos == kObservedEnd) {
                    H = finite(f0 * (lower ? withDrop : withRise));
                } else if (pos == kBothEnds) {
                    H = finite(f0 * finite(sq(finite(rr + 1.0)) + finite(4.0 * E)));
                }
            }
            r.highSightDiffs[i] = H;
            r.lowSightDiffs[i] = finite(H - absH);
        }
        for (int i = 1; i <= n; ++i) {
            log.trace.push_back(indexed("高端平视高差_", i) + FormatPattern(r.highSightDiffs[i], "0.000"));
            log.trace.push_back(indexed("低端平视高差_", i) + FormatPattern(r.lowSightDiffs[i], "0.000"));
        }
        lineEnds(log);
    }

    void fillTexts() {
        for (int i = 1; i <= n; ++i) {
            // Adds the cooling allowance back, so the text shows the temperature asked for and not
            // the lowered one used for the stress: −20 with a cooling of 20 becomes "0".
            r.siteTempTexts[i] =
                std::to_string(checkedInt(static_cast<std::int64_t>(r.siteTemps[i]) + in.coolingDegrees));
            r.sagTexts[i] = FormatPattern(r.sags[i], "####0.000");
            r.interceptTexts[i] = FormatPattern(r.intercepts[i], "####0.000");
            r.highSightDiffTexts[i] = FormatPattern(r.highSightDiffs[i], "###0.000");
            r.lowSightDiffTexts[i] = FormatPattern(r.lowSightDiffs[i], "###0.000");
        }
    }

    // Chooses the columns by method, then fills the rows by comparing captions. A new column
    // therefore needs its caption in both places, spelled alike; a caption without a branch below
    // would add no cell and shift the rest of the row.
    void showResults() {
        if (!methodKnown) return;
        auto& cols = r.listColumns;
        cols = {{"温度(℃)", 900}, {"最大弛度(m)", 1200}};
        switch (method) {
            case ObservationMethod::Parallelogram: break;
            case ObservationMethod::UnequalLength: cols.push_back({"异长法b(m)", 1200}); break;
            case ObservationMethod::SpanEndAngle:
            case ObservationMethod::InSpanAngle:
            case ObservationMethod::OutOfSpanAngle:
                cols.push_back({"角度法θ", 1350});
                cols.push_back({"异长法b(m)", 1200});
                if (in.sweepWanted) {
                    cols.push_back({"平扫θ", 1350});
                    cols.push_back({"平扫α", 1350});
                }
                break;
            case ObservationMethod::HorizontalSighting:
                cols.push_back({"高端平视高差(m)", 1550});
                cols.push_back({"低端平视高差(m)", 1550});
                break;
        }
        // Runs from the last temperature to the first, so with a positive step the warmest row is
        // on top.
        for (int i = n; i >= 1; --i) {
            std::vector<std::string> row;
            for (const SagListColumn& col : cols) {
                const std::string& c = col.caption;
                if (c == "温度(℃)") row.push_back(r.siteTempTexts[i]);
                else if (c == "最大弛度(m)") row.push_back(FormatPattern(r.sags[i], "###0.000"));
                else if (c == "异长法b(m)") row.push_back(FormatPattern(r.intercepts[i], "###0.000"));
                else if (c == "角度法θ") row.push_back(r.sightAngles[i]);
                else if (c == "平扫θ") row.push_back(r.sweepAngles[i]);
                else if (c == "平扫α") row.push_back(r.sweepAlphas[i]);
                else if (c == "高端平视高差(m)") row.push_back(FormatPattern(r.highSightDiffs[i], "###0.000"));
                else if (c == "低端平视高差(m)") row.push_back(FormatPattern(r.lowSightDiffs[i], "###0.000"));
            }
            r.listRows.push_back(std::move(row));
        }
    }
};

struct MethodEntry {
    ObservationMethod method;
    std::string_view name;
};

// The one table behind both lookups. Methods and names must each stay unique, because the first
// match is returned, and a name has to match in full.
constexpr MethodEntry kMethods[] = {
    {ObservationMethod::Parallelogram, "平行四边形法弛度观测"},
    {ObservationMethod::UnequalLength, "异长法弛度观测"},
    {ObservationMethod::SpanEndAngle, "档端角度法弛度观测"},
    {ObservationMethod::InSpanAngle, "档内角度法弛度观测"},
    {ObservationMethod::OutOfSpanAngle, "档外角度法弛度观测"},
    {ObservationMethod::HorizontalSighting, "平视法弛度观测"},
};

}  // namespace

// Returns an empty view for a value that is not in the table. The view otherwise points at a
// literal and stays valid.
std::string_view ObservationMethodName(ObservationMethod method) {
    for (const MethodEntry& e : kMethods)
        if (e.method == method) return e.name;
    return {};
}

std::optional<ObservationMethod> ObservationMethodFromName(std::string_view methodName) {
    for (const MethodEntry& e : kMethods)
        if (e.name == methodName) return e.method;
    return std::nullopt;
}

SagObservationOutcome ComputeSagObservation(const SagObservationInput& input, SagObservationLog& log) {
    SagObservationOutcome outcome;
    SagObservationResult& r = outcome.result;
    // Places beyond 10 do not exist: a run-time failure, as an index out of range was.
    if (input.tempCount > kSagMaxTemps)
        throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "Subscript out of range");
    const std::optional<ObservationMethod> method = ObservationMethodFromName(input.methodName);
    // An unknown name does not stop the run: the temperatures, stresses and sags are still
    // computed, but no sighting values and no list. A negative count works as 0.
    Work w{input, log, r, method.value_or(ObservationMethod::Parallelogram), method.has_value(),
           input.tempCount < 0 ? 0 : input.tempCount};
    r.method = w.method;
    r.tempCount = w.n;
    r.signedHeightDiff = input.signedHeightDiff;  // unchanged when the computation stops before setting it

    w.buildSiteTemps();
    if (!w.computeSiteStresses(outcome.failure)) return outcome;
    w.setSignedHeightDiff();
    w.computeBareSags();
    w.computeStringSags();

    // The tested variable is the optional, not w.method, so an unknown name skips this block and
    // the level-sight step below.
    if (method && *method != ObservationMethod::Parallelogram && *method != ObservationMethod::HorizontalSighting) {
        // The first message that stops the computation ends it: after a failed intercept the
        // angle routines are not run (they would only add a second, run-time failure).
        if (!w.computeIntercepts(outcome.failure)) return outcome;
        // The unequal-length method needs only the intercepts. The others go on to the angles, and
        // the sweep angles come last because they start from them.
        if (*method != ObservationMethod::UnequalLength) {
            w.computeSightAngles();
            if (input.sweepWanted) w.computeSweepAngles();
        }
        w.accuracyCheck();
    }
    if (method == ObservationMethod::HorizontalSighting) w.computeLevelSightDiffs();
    w.fillTexts();
    w.showResults();
    return outcome;
}

std::vector<SagRecordField> NumberedRecordFields(const SagObservationInput& input,
                                                 const SagObservationResult& result) {
    // Which fields exist depends on the method alone, and each of them is listed for all
    // kSagMaxTemps places. An unknown method was stored as Parallelogram and so gets only the
    // temperature and sag fields.
    std::vector<SagRecordField> fields;
    const ObservationMethod m = result.method;
    const bool intercepts = m == ObservationMethod::UnequalLength || m == ObservationMethod::SpanEndAngle ||
                            m == ObservationMethod::InSpanAngle || m == ObservationMethod::OutOfSpanAngle;
    const bool angles = m == ObservationMethod::SpanEndAngle || m == ObservationMethod::InSpanAngle ||
                        m == ObservationMethod::OutOfSpanAngle;
    const bool level = m == ObservationMethod::HorizontalSighting;
    for (int i = 1; i <= kSagMaxTemps; ++i) {
        const bool used = i <= result.tempCount;
        const std::string k = std::to_string(i);
        // Gives no value for a place beyond the temperature count, for a field not wanted and for
        // an empty text. A computation that stopped before fillTexts has empty texts, so its
        // temperature and sag fields carry no value either.
        auto value = [&](const std::string& text, bool wanted = true) -> std::optional<std::string> {
            if (!used || !wanted || text.empty()) return std::nullopt;
            return text;
        };
        fields.push_back({"T" + k + "(℃)", value(result.siteTempTexts[i])});
        fields.push_back({"f" + k + "(m)", value(result.sagTexts[i])});
        if (intercepts) fields.push_back({"b" + k + "(m)", value(result.interceptTexts[i])});
        if (angles) {
            fields.push_back({"θ" + k, value(result.sightAngles[i])});
            // The sweep fields stay in the list for the angle methods when no sweep is wanted, but
            // without a value.
            fields.push_back({"平扫θ" + k, value(result.sweepAngles[i], input.sweepWanted)});
            fields.push_back({"平扫α" + k, value(result.sweepAlphas[i], input.sweepWanted)});
        }
        if (level) {
            fields.push_back({"高端平视高差" + k + "(m)", value(result.highSightDiffTexts[i])});
            fields.push_back({"低端平视高差" + k + "(m)", value(result.lowSightDiffTexts[i])});
        }
    }
    return fields;
}

}  // namespace kesta::calc
