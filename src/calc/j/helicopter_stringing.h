// Helicopter stringing: the computation behind FormJ6, without Qt.
//
// A helicopter lays a pilot rope over a control span, holding a counterweight Q on its main
// sling. The rope hangs as a catenary between the aircraft's attachment point and the opposite
// one: span l, the aircraft's point f above the rope's lowest point and h above or below the
// other end (the aircraft holds the higher end, "高", or the lower one, "低"), rope weight w per
// metre. The computation finds the rope's horizontal tension Hi that puts the lowest point there,
// the rope tension T高 and the vertical pull V at the aircraft, the counterweight bound Q1 that
// the sling's largest back angle β allows, the counterweight Q2 that the helicopter's pull P,
// drag I and weight G balance at its largest forward tilt θ, and the sling tension T主. Angles
// are in radians.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::j::helicopter_stringing {

// The captions of Option_飞机高低(1) and (2): the aircraft's attachment point lies higher or
// lower than the opposite one.
inline constexpr const char* Higher = "高";
inline constexpr const char* Lower = "低";

struct Inputs {
    double beta = 0;   // β, the main sling's largest back angle
    double theta = 0;  // θ, the largest forward tilt
    double l = 0;      // the control span li
    double f = 0;      // f高
    double h = 0;      // hi
    double w = 0;
    double P = 0;
    double I = 0;
    double G = 0;
    std::string endLevel;  // Higher, Lower or "" while none is chosen
};

struct Result {
    double Hi = 0;
    double Th = 0;  // T高
    double Tm = 0;  // T主
    double Q1 = 0;
    double Q2 = 0;
};

// The checks of "进行计算" in order (information icon; the focus on the named box, "" leaves it).
std::optional<CalcFailure> Check(const Inputs& in);

// The results and their trace ("Hi=", "Q1=", "Q2=", "T主=", "T高="); std::nullopt in result
// with the stop message when the tension does not settle within 10000 passes. ArithmeticError on
// a fault. Whether the counterweight is enough is CounterweightHolds.
struct Outcome {
    std::optional<Result> result;
    std::optional<CalcFailure> stop;
};
Outcome Compute(const Inputs& in, std::vector<std::string>& trace);

// Whether the forward-tilt counterweight exceeds the back-angle bound (Q2 > Q1); otherwise the
// window shows CounterweightFailure.
bool CounterweightHolds(const Result& r);
CalcFailure CounterweightFailure();

// A result as the window shows and stores it: "0.0".
std::string ResultText(double v);

}  // namespace kesta::calc::j::helicopter_stringing
