// Pull-out capacity of an anchor buried in soil: the computation behind FormE2, without Qt.
//
// An anchor of face d × l at depth h, pulled at the angle α to the horizontal, lifts a body of
// soil of height h' = h / sin α over its face whose sides lean out at the soil's spread angle φ;
// the capacity Q (kN) is that body's weight component along the pull divided by the safety
// factor k. The soil's unit weight γ and φ come from a fixed table of soils and states.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::e::anchor_pull_out {

// The soils (Option_土质(1) .. (7)) and states (Option_土硬(1) .. (4)) as captioned.
extern const std::vector<std::string> Soils;
extern const std::vector<std::string> States;
// The state of the four sands, which have no state option.
inline constexpr const char* AnyMoisture = "任何湿度";

// The states offered for a soil: all four for the clays, "坚硬" and "可塑" for "亚砂土",
// "任何湿度" alone for a sand; none for a text that is no soil.
std::vector<std::string> StatesOf(const std::string& soil);
// Whether the soil shows the state frame (not for the sands).
bool HasStateChoice(const std::string& soil);

struct SoilConstants {
    double gamma = 0;  // kN/m³
    double phi = 0;    // rad
};
// γ and φ of a soil in a state; nullopt for a pair outside the table.
std::optional<SoilConstants> SoilConstantsOf(const std::string& soil, const std::string& state);

struct Inputs {
    std::string soil;   // "" when none is chosen
    std::string state;  // "" when none is chosen; "任何湿度" for a sand
    double k = 0;       // safety factor
    double h = 0;       // depth (m)
    double d = 0;       // width (m)
    double l = 0;       // length (m)
    double alpha = 0;   // angle of the pull to the horizontal (rad)
};

struct Result {
    double hPrime = 0;  // the depth along the pull (m)
    double Q = 0;       // capacity (kN)
};

// The checks of "进行计算" in order. A soil that is no caption counts as not chosen, and so does
// a state that the soil does not offer.
std::optional<CalcFailure> Check(const Inputs& in);

// Q; the trace receives "T=" with h' ("0.000"). ArithmeticError on an overflow.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::e::anchor_pull_out
