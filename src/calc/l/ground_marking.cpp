/*
 * Works out where to mark the conductor on the ground beside an angle tower so that it fits once
 * hung, and on request how high it clears the ground or an obstacle while being marked. Calculate
 * tests the inputs, turns the tower's points by half the line angle, and measures from them to the
 * straight-line tower. Three corrections follow, for the differing catenary length, the sloping
 * insulator string and the height spacing of the bundle, and are combined with the string length
 * for each mark. The bundle name decides which inputs are required and which corrections apply.
 */
#include "calc/l/ground_marking.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::ground_marking {

using common::div;
using common::finite;
using common::sqrtChecked;

namespace {

const char* const Title = "缺少参数";
const char* const LineBreak = "\r";

// An empty focus means the message names no input box.
Failure missing(const char* message, const char* focus) {
    return Failure{message, Title, MessageStyle::Plain, focus};
}

std::string number(double v) { return common::FormatPattern(v, "0.000"); }

// Horizontal distance from p to the straight-line tower's attachment point (l, Y直).
double distanceTo(const Point& p, double l, double yStraight) {
    const double dx = l - p.x, dy = yStraight - p.y;
    return sqrtChecked(finite(dx * dx + dy * dy));
}

struct Side {
    double thetaString = 0;  // θ绝缘子
    double theta = 0;        // θ
};

// The angles of the string and of the conductor below the horizontal at one attachment point.
Side angles(double L, double cosPhi, double lambda, double w0, int n, double w, double sigma, double S, double h) {
    const double sag = div(L * w, 2 * sigma * S * cosPhi);
    const double rise = div(h, L);
    // Weight per metre of the string's share for one subconductor, beyond that of the conductor it
    // replaces. At zero the bend vanishes and both angles are equal.
    const double load = div(w0, n) - w;
    const double bend = (lambda - div(0.5 * lambda * lambda * cosPhi, L)) * div(load, sigma * S);
    Side s;
    s.thetaString = std::atan(finite(bend + sag - rise));
    s.theta = std::atan(finite(sag - rise));
    return s;
}

}  // namespace

// The names are compared as exact text. The four-bundle has both a side B and lower conductors; a
// name not listed here has neither and is treated as a single upper conductor on side A.
bool HasSideB(const std::string& bundle) { return bundle == "水平双分裂" || bundle == "四分裂"; }
bool HasLower(const std::string& bundle) { return bundle == "垂直双分裂" || bundle == "四分裂"; }
bool ClearanceOnLowerMark(const std::string& bundle) { return HasLower(bundle); }

// Turns the point about the origin by half the line angle, clockwise for a positive angle with y
// pointing up. For 60° the point (0, 1) becomes (0.5, 0.866).
Point Rotate(const Point& p, double alpha) {
    const double c = std::cos(alpha / 2), s = std::sin(alpha / 2);
    return Point{s * p.y + c * p.x, c * p.y - s * p.x};
}

std::string AdjustmentText(double v) { return common::FormatPattern(v, "0.000"); }
std::string ClearanceText(double v) { return common::FormatPattern(v, "####0.000"); }

Result Calculate(const Inputs& in) {
    Result r;
    r.alpha = in.alpha;
    r.h = in.h;
    const std::string& bundle = in.bundle;
    // The first missing value ends the calculation. String lengths are demanded only for the
    // positions the bundle has, so a zero in an unused one is no error.
    if (in.go == 0) {
        r.failure = missing(" 请输入: 单串耐张绝缘子串及其线夹 重力 Go(N) ", "Text_G0");
        return r;
    }
    if (in.strings == 0) {
        r.failure = missing(" 一相线中耐张绝缘子串数 ", "");
        return r;
    }
    if (in.lambdaAUp == 0) {
        r.failure = missing(" 请输入: 耐张绝缘子串及其线夹 长度 λA上(m) ", "Text_λA上");
        return r;
    }
    if (HasSideB(bundle) && in.lambdaBUp == 0) {
        r.failure = missing(" 请输入: 耐张绝缘子串及其线夹 长度 λB上(m) ", "Text_λB上");
        return r;
    }
    if (HasLower(bundle) && in.lambdaADown == 0) {
        r.failure = missing(" 请输入: 耐张绝缘子串及其线夹 长度 λA下(m) ", "Text_λA下");
        return r;
    }
    if (bundle == "四分裂" && in.lambdaBDown == 0) {
        r.failure = missing(" 请输入: 耐张绝缘子串及其线夹 长度 λB下(m) ", "Text_λB下");
        return r;
    }

    // The sign of the line angle by the turning direction.
    double alpha = in.alpha;
    // The direction overrides the sign typed in: -30° with 顺时针 becomes +30°. Another text leaves
    // the sign as entered. This has to come before the rotations.
    if (in.turn == "逆时针")
        alpha = -std::fabs(alpha);
    else if (in.turn == "顺时针")
        alpha = std::fabs(alpha);
    r.alpha = alpha;

    const Point attA = Rotate(in.attachA, alpha), attB = Rotate(in.attachB, alpha);
    const Point mAU = Rotate(in.markAUp, alpha), mAD = Rotate(in.markADown, alpha);
    const Point mBU = Rotate(in.markBUp, alpha), mBD = Rotate(in.markBDown, alpha);

    const double l = in.l, yS = in.yStraight;
    const double LA = distanceTo(attA, l, yS), LB = distanceTo(attB, l, yS);
    const double LAU = distanceTo(mAU, l, yS), LAD = distanceTo(mAD, l, yS);
    const double LBU = distanceTo(mBU, l, yS), LBD = distanceTo(mBD, l, yS);

    double h = in.h;
    // Only the square of h enters here, so its sign can be settled afterwards; the catenary
    // lengths and angles below do need the sign.
    const double cosPhiA = div(LA, sqrtChecked(finite(LA * LA + h * h)));
    const double cosPhiB = div(LB, sqrtChecked(finite(LB * LB + h * h)));
    if (in.heightSense == "较高")
        h = std::fabs(h);
    else if (in.heightSense == "较低")
        h = -std::fabs(h);
    r.h = h;

    const double gamma = div(in.w, in.S);
    auto lcat = [&](double dh, double span) {
        return finite(common::InclinedCatenaryLength(dh, span, gamma, in.sigma));
    };
    const double toA = lcat(h, LA), toB = lcat(h, LB);
    // Length from the mark to the straight-line tower minus the length from the real attachment.
    // The marks lie in.dh below the attachment, which adds to the height difference. Upper and
    // lower marks of a side share the same attachment length.
    const double dL1AU = lcat(h + in.dh, LAU) - toA;
    const double dL1AD = lcat(h + in.dh, LAD) - toA;
    const double dL1BU = lcat(h + in.dh, LBU) - toB;
    const double dL1BD = lcat(h + in.dh, LBD) - toB;

    // Mean string length over the positions the bundle has: 5.0, 5.1, 5.2 and 5.3 give 5.15 for a
    // four-bundle. It is used for the string's weight and slope, while the final sums take each
    // position's own length.
    double lambda = in.lambdaAUp;
    if (bundle == "水平双分裂")
        lambda = (in.lambdaBUp + in.lambdaAUp) / 2;
    else if (bundle == "垂直双分裂")
        lambda = (in.lambdaADown + in.lambdaAUp) / 2;
    else if (bundle == "四分裂")
        lambda = (in.lambdaADown + in.lambdaAUp + in.lambdaBUp + in.lambdaBDown) / 4;
    // in.go is the weight of one string, so it is multiplied by the number of strings before being
    // spread over the length: 2000 × 2 / 5 = 800 per metre.
    const double w0 = div(in.go * in.strings, lambda);

    const int n = in.subConductors;
    const Side A = angles(LA, cosPhiA, lambda, w0, n, in.w, in.sigma, in.S, h);
    const Failure upward{" 导线上翘！本计算不适用。 ", Title, MessageStyle::Plain, ""};
    // A negative angle means that the string or conductor rises from the attachment; exactly zero
    // still passes.
    if (!(A.thetaString >= 0 && A.theta >= 0)) {
        r.failure = upward;
        return r;
    }
    // Side B exists only with a second attachment point; without it its values are computed
    // from the hidden boxes but never stop the calculation.
    const Side B = angles(LB, cosPhiB, lambda, w0, n, in.w, in.sigma, in.S, h);
    if (HasSideB(bundle) && !(B.thetaString >= 0 && B.theta >= 0)) {
        r.failure = upward;
        return r;
    }

    // Length correction for the string hanging steeper than the conductor. With θ绝缘子 = 10.6°, θ =
    // 5.3° and λ = 5 it is about 0.065 m; with equal angles it is zero.
    const double dL2A = finite((1 - div(std::cos(A.thetaString), std::cos(A.theta))) * lambda);
    const double dL2B = finite((1 - div(std::cos(B.thetaString), std::cos(B.theta))) * lambda);
    double dL3A = 0, dL3B = 0;
    if (HasLower(bundle)) {
        // The string's slope shifts upper and lower conductors in opposite directions, each by
        // half the spacing: a = 0.45 and a slope of 0.188 give 0.042. Without a lower conductor it
        // stays zero.
        dL3A = finite(in.a / 2 * std::tan(A.thetaString));
        dL3B = finite(in.a / 2 * std::tan(B.thetaString));
    }

    auto item = [&](const char* name, double v) { r.trace.push_back(std::string(name) + number(v)); };
    auto angle = [&](const char* name, double v) { r.trace.push_back(std::string(name) + common::FormatAngleDms(v)); };
    auto lineBreak = [&] { r.trace.push_back(LineBreak); };
    // The trace starts only after the last check, so a result with a failure has an empty trace.
    item("X挂A′=", attA.x), item("Y挂A′=", attA.y), item("X挂B′=", attB.x), item("Y挂B′=", attB.y), lineBreak();
    item("X地画A上′=", mAU.x), item("Y地画A上′=", mAU.y), item("X地画A下′=", mAD.x), item("Y地画A下′=", mAD.y);
    item("X地画B上′=", mBU.x), item("Y地画B上′=", mBU.y), item("X地画B下′=", mBD.x), item("Y地画B下′=", mBD.y);
    lineBreak();
    item("L实际A=", LA), item("L实际B=", LB), item("L地画A上=", LAU), item("L地画A下=", LAD);
    item("L地画B上=", LBU), item("L地画B下=", LBD), lineBreak();
    item("ΔL1A上=", dL1AU), item("ΔL1A下=", dL1AD), item("ΔL1B上=", dL1BU), item("ΔL1B下=", dL1BD), lineBreak();
    item("w0=", w0), lineBreak();
    angle("θ绝缘子A=", A.thetaString), angle("θ绝缘子B=", B.thetaString), angle("θA=", A.theta), angle("θB=", B.theta);
    lineBreak();
    item("ΔL2A=", dL2A), item("ΔL2B=", dL2B), item("ΔL3A=", dL3A), item("ΔL3B=", dL3B), lineBreak();

    // ΔL3 is added for the upper mark and subtracted for the lower one. With ΔL1 = 0.300, ΔL2 =
    // 0.065, ΔL3 = 0.042 and λ = 5 the upper value is -5.277 and the lower -5.193.
    r.dLAUp = finite(-(dL1AU - dL2A + dL3A + in.lambdaAUp));
    r.dLADown = finite(-(dL1AD - dL2A - dL3A + in.lambdaADown));
    r.dLBUp = finite(-(dL1BU - dL2B + dL3B + in.lambdaBUp));
    r.dLBDown = finite(-(dL1BD - dL2B - dL3B + in.lambdaBDown));
    item("ΔLA上=", r.dLAUp), item("ΔLA下=", r.dLADown), item("ΔLB上=", r.dLBUp), item("ΔLB下=", r.dLBDown);

    if (in.check == "是") {
        // The span from the marking pulley to the straight-line tower, on the lower mark of
        // side A where the bundle has one, on the upper mark otherwise.
        const bool lower = ClearanceOnLowerMark(bundle);
        // Span and mark position must come from the same mark, as x below is measured from it.
        const double lp = lower ? LAD : LAU;
        const double markX = lower ? mAD.x : mAU.x;
        const double rise = in.dh + h;
        const double x = in.obstacleDistance - markX;
        const double cosPhi = div(lp, sqrtChecked(finite(lp * lp + rise * rise)));
        // Mid-span sag of the parabola: lp = 200, γ = 0.0375, σ = 50 and cosφ = 1 give 3.75.
        const double f = div(lp * lp * gamma, 8 * in.sigma * cosPhi);
        double clearance = 0;
        if (in.terrain == "有障碍物") {
            // Position of the obstacle as a fraction of the span, 0 at the mark and 1 at the
            // tower. With f = 3.75, k = 0.5, rise = 2, a mark height h1 - dh of 20 and an obstacle
            // of 5, the clearance is 3.75 + 15 - 6.5 = 12.25. A negative value puts the conductor
            // below the obstacle's top.
            const double k = div(x, lp);
            clearance = 4 * f * k * k + (in.h1 - in.dh - in.obstacleHeight - (4 * f - rise) * k);
        } else if (in.terrain == "地形平坦") {
            // Over flat ground the parabola's lowest point counts, at the fraction m / 2. With the
            // same numbers m = 0.867, and the clearance is 20 - 3.75 × 0.751 = 17.18.
            const double m = 1 - div(rise, 4 * f);
            clearance = (in.h1 - in.dh) - f * m * m;
        }
        r.clearance = finite(clearance);
    }
    return r;
}

}  // namespace kesta::calc::l::ground_marking
