// Strength of an anchor buried in soil: the computation behind FormE1, without Qt.
//
// The anchor is a timber log, a steel pipe or a steel plate anchor; its allowable pull Q (kN)
// follows from a check of its bending strength as a whole, with the material safety factor
// 1.6 in the allowable stress. Lengths in metres; the plate thickness t also in metres (the
// window divides the millimetres typed by 1000).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::e::anchor_strength {

inline constexpr const char* Log = "圆木地锚";    // Option_材料(1)
inline constexpr const char* Pipe = "钢管地锚";   // Option_材料(2)
inline constexpr const char* Plate = "钢板地锚";  // Option_材料(3)

struct Inputs {
    std::string material;  // the caption of the chosen option; "" when none
    double d = 0;          // outer diameter of the log or the pipe; width of the plate anchor
    double l = 0;          // length
    double b = 0;          // inner diameter of the pipe; outer profile thickness of the plate anchor
    double t = 0;          // plate thickness (m)
};

struct Result {
    double sigma = 0;  // allowable bending stress (kN/cm²)
    double W = 0;      // section modulus (m³)
    double Q = 0;      // allowable pull (kN)
};

// The checks of "进行计算" in order; a material that is none of the three counts as not chosen.
std::optional<CalcFailure> Check(const Inputs& in);

// Q; the trace receives "σ弯=" and "w=" ("0.000"). ArithmeticError on an overflow or l = 0.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::e::anchor_strength
