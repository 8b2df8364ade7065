// Single-pole erection with a falling A-frame gin pole and five slings of fixed length
// (FormI13), without Qt. At the start of lifting the pole lies on the ground as a continuous beam
// on six supports, its base A and the five sling points; the three-moment equations give the
// support moments, and from them come the sling tensions, the traction-rope force, the axial
// force of one A-frame leg, the brake force at the base, the largest moment of every segment
// with the shear at that point, and the moment and shear diagrams.
//
// Along the pole, from the base A: sling points 1 … 5, then the top C. The segments 1-A, 2-1,
// 3-2, 4-3, 5-4 and C-5 have the lengths l1 … l6; l1 is what the total length leaves of the
// typed l2 … l6. Gk (k = 2 … 5) acts in segment k at ak from sling point k−1; G6 acts at the top.
// x runs from the top C (x = 0) towards the base.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/i/erected_structure.h"
#include "common/routines/calc_message.h"

namespace kesta::calc::i::a_frame_five_sling {

using erected::DiagramLine;

// The window's values (index 2 … 6 of l and G, 2 … 5 of a; the other places are unused).
struct Inputs {
    double w = 0;      // kN/m, weight per metre of the pole's axis
    double total = 0;  // L总, m
    double e = 0;      // m, one A-frame leg
    double d = 0;      // m, spread of the A-frame feet
    double b = 0;      // m, traction anchor to the A-frame pivot
    double alpha = 0;  // radians, A-frame to the ground
    std::array<double, 7> l{};
    std::array<double, 7> G{};
    std::array<double, 7> a{};
    std::array<bool, 7> gTyped{};  // whether the box of Gk holds any text (0 is a value)
    std::string totalText;         // the total length as its box shows it
};

// The input checks in order; the first that fails. Its message box has OK only, no icon.
std::optional<CalcFailure> Check(const Inputs& in);

// The beam as the equations solve it (index 1 … 5 where the quantity is per sling point).
struct Beam {
    std::array<double, 7> l{};    // l1 … l6
    std::array<double, 7> c{};    // c2 … c5: the distance of Gk from sling point k
    std::array<double, 5> gamma{};  // Г1 … Г4
    double A = 0;                 // the determinant
    std::array<double, 6> M{};    // M1 … M5
};

// Moment (kNm) and shear (kN) at x metres from the top.
struct Section {
    double M = 0;
    double V = 0;
};
Section At(const Inputs& in, const Beam& beam, double x);

// The segments in the order C-5, 5-4, 4-3, 3-2, 2-1, 1-A.
inline constexpr std::array<const char*, 6> SegmentNames = {"C-5", "5-4", "4-3", "3-2", "2-1", "1-A"};

struct Result {
    // Set when an arithmetic fault ended the calculation; what was traced and drawn up to then
    // stays in trace and the two diagrams, the rest is not valid.
    bool failed = false;
    Beam beam;
    double h = 0;
    std::array<double, 6> delta{};  // δ1 … δ5
    std::array<double, 6> R{};      // R1 … R5
    std::array<double, 6> T{};      // T1 … T5
    double gammaRope = 0;           // γ, the traction rope to the ground
    double beta = 0;
    double P = 0;
    double N = 0;
    double brake = 0;  // T制
    std::array<double, 6> segmentMaxMoment{};
    std::array<double, 6> segmentShearAtMax{};
    double Vmax = 0;
    double Mmax = 0;
    // Some sling tension below zero: the results stand, but they may not be saved.
    bool tensionsRejected = false;
    // The trace items, each followed by "; ", in one text.
    std::string trace;
    // In twips of the two pictures, in drawing order.
    std::vector<DiagramLine> momentLines;
    std::vector<DiagramLine> shearLines;
};

// The calculation on inputs that passed Check; traced tells whether the trace is kept.
Result Compute(const Inputs& in, bool traced);

// The scan takes this many steps of 0.001 m at most (a pole of 1000 m); a longer pole ends
// with the run-time failure.
inline constexpr long MaxScanSteps = 1000000;

// The messages of the calculation.
inline constexpr const char* RuntimeFailure = "数据有误,无法继续!";
inline constexpr const char* RuntimeFailureTitle = "参数错误";
inline constexpr const char* TensionWarning = " 吊绳拉力不合理(小于零), 请重新调整吊点位置 ";

}  // namespace kesta::calc::i::a_frame_five_sling
