/*
 * Locates a theodolite station beside a span by solving a quadratic for its distance to A', then
 * deriving the distance to B' and the angle at A' from it. The order matters, because each later
 * quantity uses the one before. Inputs that fit no station raise an error through the checked
 * arithmetic, and an ambiguous pair of stations gives an empty result.
 */
#include "common/routines/span_side_station.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"

namespace kesta::common {

namespace {
double Sin(double x) { return finite(std::sin(finite(x))); }
double Cos(double x) { return finite(std::cos(finite(x))); }
double Tan(double x) { return finite(std::tan(finite(x))); }

// Two roots closer than this (m) are one station: A'O is shown to the millimetre.
constexpr double SameStation = 0.0005;
}  // namespace

std::optional<SpanSideStation> SolveSpanSideStation(double l, double H, double alphaA, double alphaB,
                                                    double betaB, bool magnitudes) {
    const double ta = Tan(alphaA);
    const double tb = Tan(alphaB);
    const double cosB = Cos(betaB);
    SpanSideStation s;
    // These coefficients come from writing B'O as (x * ta + H) / tb in the cosine rule and
    // multiplying through by tb squared.
    s.a = finite(finite(powChecked(tb, 2) + powChecked(ta, 2)) - finite(2.0 * ta * tb) * cosB);
    s.b = finite(2.0 * H * finite(ta - tb * cosB));
    s.c = finite(powChecked(H, 2) - finite(powChecked(l, 2) * powChecked(tb, 2)));
    const double root = sqrtChecked(finite(powChecked(s.b, 2) - finite(4.0 * s.a * s.c)));
    const double larger = div(root - s.b, 2.0 * s.a);
    s.AO = larger;
    const double smaller = div(finite(-root - s.b), 2.0 * s.a);
    if (larger > 0.0 && smaller > 0.0) {
        // B lies A'O·tanαa + H above the station's horizon, B'O·tanαb with B'O a distance.
        const bool seesB1 = finite(ta * larger + H) > 0.0;
        const bool seesB2 = finite(ta * smaller + H) > 0.0;
        // If just one root puts B above the horizon, that root wins whatever its size; otherwise
        // the larger root stays only when the two practically coincide.
        if (seesB1 != seesB2)
            s.AO = seesB1 ? larger : smaller;
        else if (!seesB1 || larger - smaller >= SameStation)
            return std::nullopt;
    }
    if (magnitudes) s.AO = std::fabs(s.AO);
    // With magnitudes set, A'O has already lost its sign here, so B'O is computed from the
    // positive distance.
    s.BO = div(finite(ta * s.AO + H), tb);
    if (magnitudes) s.BO = std::fabs(s.BO);
    s.BAO = SpanSideAngleAtA(betaB, s.AO, s.BO, l);
    return s;
}

double SpanSideAngleAtA(double betaB, double AO, double BO, double l) {
    const double angle = ArcSin(div(finite(Sin(betaB) * BO), l));
    // The arcsine does not go beyond 90 degrees, so the sides decide. With AO = 3, l = 4 and BO =
    // 6, 36 exceeds 25 and the supplement is returned.
    if (finite(BO * BO) > finite(finite(AO * AO) + finite(l * l))) return Pi - angle;
    return angle;
}

}  // namespace kesta::common
