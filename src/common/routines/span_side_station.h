// The station triangle of the span-side angle method: the theodolite at O beside a span A'B' of
// l (the horizontal projection), A and B seen under the vertical angles αa and αb, the span under
// the horizontal angle βb; B stands H above A.
#pragma once

namespace kesta::common {

struct SpanSideStation {
    double a = 0.0, b = 0.0, c = 0.0;  // a·x² + b·x + c = 0 for x = A'O
    double AO = 0.0;                   // horizontal distance O - A'
    double BO = 0.0;                   // horizontal distance O - B'
    double BAO = 0.0;                  // the angle at A' between A'B' and A'O, rad
};

// The quadratic follows from l² = A'O² + B'O² − 2·A'O·B'O·cosβb and B'O·tanαb − A'O·tanαa = H.
// magnitudes: A'O and B'O taken as magnitudes. ArithmeticError on a negative discriminant (no
// station fits the angles), an inconsistent sine ratio, a division by zero or an overflow.
SpanSideStation SolveSpanSideStation(double l, double H, double alphaA, double alphaB, double betaB,
                                     bool magnitudes);

// The angle at A' from the sine rule: its principal value, or the supplement when the angle is
// obtuse (B'O² > A'O² + l², the station's foot on the span's line lying beyond A').
double SpanSideAngleAtA(double betaB, double AO, double BO, double l);

}  // namespace kesta::common
