// Light well-point dewatering of a rectangular pit: the computation behind FormG10, without Qt.
//
// H = h2 + h1 + Δh + 0.1 · L1 + L is the embedment depth of the well points; the pit counts as
// a well of radius r0 = 0.565 · √(B · C) with the radius of influence R = √(r0² + 2·K·T·G / μ).
// The inflow Q (m³ per day) is that of an unconfined aquifer ("无") or of a confined one under
// an impermeable layer ("有", aquifer thickness D); one well point takes q管 = 120·π·r·L·∛K, so
// n = ⌊Q / q管⌋ + 1 well points are set; the pumps need P = 2·Q·A·0.01 divided by 38.88
// (electric) or 31.104 (combustion engine) kW.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::well_point {

inline constexpr const char* Confined = "有";    // Option_不透水层(0)
inline constexpr const char* Unconfined = "无";  // Option_不透水层(1)

// A soil of Combo_土类, in list order: μ, and for the five sands the accepted range of the
// typed K (its text for Label_k); the two clays have a fixed K instead.
struct Soil {
    const char* name;
    double mu;
    double Kmin, Kmax;   // a sand's accepted K; 0 for a clay
    const char* range;   // "(75～150)"; "" for a clay
    double fixedK;       // a clay's K; 0 for a sand
    bool isClay() const { return fixedK != 0; }
};
extern const std::vector<Soil> Soils;
const Soil* soilOf(const std::string& name);  // nullptr for a text that is no soil

struct Inputs {
    std::string layer;  // "有", "无" or ""
    std::string soil;   // "" while none is chosen
    double mu = 0;
    double h1 = 0, h2 = 0, L1 = 0, dh = 0, G = 0, D = 0, B = 0, C = 0, L = 0, K = 0, T = 0, r = 0, A = 0;
};

struct Result {
    double H = 0, r0 = 0, R = 0, Q = 0, qPipe = 0;
    int n = 0;
    double Pelectric = 0, Pcombustion = 0;
};

// The checks before the computation, in order (1 to 17); the focus names the box.
std::optional<CalcFailure> Check(const Inputs& in);

// The embedment depth, then the two checks against it (H − h2 above G; A not above H), then
// the inflow, the well points and the pumps; throws CheckFailed for those two checks and
// common::ArithmeticError for a run-time failure (a count of well points outside 16 bits too).
struct CheckFailed {
    CalcFailure failure;
};
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::g::well_point
