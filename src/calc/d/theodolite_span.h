// Span and height difference by theodolite: the computation behind FormD6, without Qt.
//
// The instrument stands at the observing tower, i above the ground, and sights the upper and the
// lower end of a target of length h at the observed tower under the vertical angles α and β
// (each an elevation or a depression). The span is L = h / (tan α − tan β) and the height of the
// lower sighted point above the ground at the instrument Δ = tan β · L + i.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::d::theodolite_span {

// The captions of Option_α and Option_β, index 0 and 1.
inline constexpr const char* Elevation = "仰角";
inline constexpr const char* Depression = "俯角";

struct Inputs {
    std::string observingTower;  // Text_观测杆号
    std::string observedTower;   // Text_被测杆号
    double alpha = 0;            // radians, unsigned as typed
    double beta = 0;
    std::string alphaSense;      // Elevation, Depression or "" while none is chosen
    std::string betaSense;
    double h = 0;
    double i = 0;
};

struct Result {
    double L = 0;
    double delta = 0;
};

// The checks of "进行计算" in order (information icon; the focus on the named control).
std::optional<CalcFailure> Check(const Inputs& in);

// L and Δ with the signed angles; the trace receives "a=…" and "b=…" ("0.000").
// ArithmeticError on a fault.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

// A result as shown: "#####0.000".
std::string ResultText(double v);

}  // namespace kesta::calc::d::theodolite_span
