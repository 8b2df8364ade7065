// The earthwork of the level construction base of a tower on a hillside: the computation behind
// FormC2, without Qt.
//
// The base is cut into the slope: its back edge, of length L3, runs along the hillside, its two
// side edges L1 and L2 run down the slope from the back corners, where the cut is h1 and h2 high;
// every cut face leans back from the vertical by α. Along the back edge the depth and the height
// vary linearly from (L1, h1) to (L2, h2). The spoil is V = V1 + V2 + V3 + V45: the main body
// summed in thin slices along the back edge, the wedges behind the two end faces and the two
// corner pieces; its mass is P = V·Q.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::c::base_plane {

// Slices of the main body: L3 / 100000 wide, 100000 or 100001 of them. A width that does not
// make x grow (a base a few times the smallest double wide) stops at this many.
inline constexpr std::int64_t SliceBudget = 200000;

struct Inputs {
    double Q = 0;             // t/m³
    bool alphaEmpty = true;   // the text of Text_α is empty (a typed 0 is a vertical face)
    double alphaTyped = 0;    // the value of the text of Text_α, degrees
    double alpha = 0;         // the same in radians
    double h1 = 0, h2 = 0, L1 = 0, L2 = 0, L3 = 0;
};

struct Result {
    double V1 = 0, V2 = 0, V3 = 0, V45 = 0, V = 0, P = 0;
    std::int64_t slices = 0;
    std::string VText, PText;  // "####0.0"
};

// The checks of "进行计算" in order (OK only, no icon).
std::optional<CalcFailure> Check(const Inputs& in);

// The volumes and the mass; the trace receives "V1=" .. "P=" ("0.000"). ArithmeticError on an
// overflow, a division by zero or a slice sum past SliceBudget.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::c::base_plane
