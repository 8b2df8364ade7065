// Shock-wave round trip on a guy: the computation behind FormM2, without Qt.
//
// A mechanical shock wave runs along a guy segment of length L at v = √(1000 · 9.80665 · T / W)
// m/s (T the guy's tension in kN, W its weight in N/m) and back in t = 2 · L / v seconds. The
// table lists t for lengths that go from Lmin towards Lmax in steps of (Lmax − Lmin) / 30.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::m::shock_wave {

struct Inputs {
    double T = 0;     // kN
    double W = 0;     // N/m
    double Lmin = 0;  // m
    double Lmax = 0;  // m
};

// One table row as shown: the length and the round-trip time, each "##0.000".
struct Row {
    std::string length;
    std::string time;
    bool operator==(const Row&) const = default;
};

// The most rows a table has: thirty steps and the start.
inline constexpr int MaxRows = 31;

// The checks of "进行计算" in order (information icon; the focus on the named box).
std::optional<CalcFailure> Check(const Inputs& in);

// The rows from Lmin while the accumulated length does not pass Lmax (30 or 31 of them), and
// never more than MaxRows, also where a step is lost in the precision of the lengths. Each row
// is handed to onRow as it is made, so a fault leaves the rows made before it.
// ArithmeticError on a fault.
void Compute(const Inputs& in, const std::function<void(const Row&)>& onRow);
std::vector<Row> Compute(const Inputs& in);

}  // namespace kesta::calc::m::shock_wave
