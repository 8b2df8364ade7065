// The station triangle of the span-side angle method: the theodolite at O beside a span A'B' of
// l (the horizontal projection), A and B seen under the vertical angles αa and αb, the span under
// the horizontal angle βb; B stands H above A.
#pragma once

#include <optional>

namespace kesta::common {

struct SpanSideStation {
    double a = 0.0, b = 0.0, c = 0.0;  // a·x² + b·x + c = 0 for x = A'O
    double AO = 0.0;                   // horizontal distance O - A'
    double BO = 0.0;                   // horizontal distance O - B'
    double BAO = 0.0;                  // the angle at A' between A'B' and A'O, rad
};

// The refusal of both windows when the angles fit two stations alike (or neither of two).
inline constexpr const char* AmbiguousStationMessage = " 测站位置不能唯一确定,请检查观测数据或另选测站 ";

// The quadratic follows from l² = A'O² + B'O² − 2·A'O·B'O·cosβb and B'O·tanαb − A'O·tanαa = H;
// A'O is its larger root. When both roots are positive, each is a station at which A and B lie
// l apart under βb with B H above A; of the two, only a station that sees B above its horizon
// sees it under the positive αb measured, the other under −αb. The station that does is taken;
// when both do (or neither does), nothing measured tells them apart and the result is
// std::nullopt, unless the two lie within a millimetre of each other (one station).
// magnitudes: A'O and B'O taken as magnitudes. ArithmeticError on a negative discriminant (no
// station fits the angles), an inconsistent sine ratio, a division by zero or an overflow.
std::optional<SpanSideStation> SolveSpanSideStation(double l, double H, double alphaA, double alphaB,
                                                    double betaB, bool magnitudes);

// The angle at A' from the sine rule: its principal value, or the supplement when the angle is
// obtuse (B'O² > A'O² + l², the station's foot on the span's line lying beyond A').
double SpanSideAngleAtA(double betaB, double AO, double BO, double l);

}  // namespace kesta::common
