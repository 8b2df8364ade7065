// Guy angle check and cut length: the computation behind FormM1, without Qt.
//
// The guy runs from its attachment point down to point B at the guy rod. B is placed through a
// reference point O and a point A: the slope length L斜 and height difference Δh of AB, the
// height difference ΔH of B against O (B "较高" or "较低"), the height H of the attachment point
// above O, the horizontal distance S from the attachment point to A and the horizontal angle α
// between AB and AO. From these and the design guy angle θ the computation gives the actual
// guy angle θ实, the offset error ΔS of B, the straight length P from B to the attachment point
// and the cut length L = P − ΣL. Angles are in radians; the lengths are magnitudes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::m::guy_angle {

// The guy forms, the captions of Option拉线(0) .. (2).
inline constexpr const char* VForm = "V形拉线";
inline constexpr const char* XForm = "X形拉线";
inline constexpr const char* LambdaForm = "∧形拉线";
// The positions of B, the captions of Option_B点高低(1) and (2).
inline constexpr const char* Higher = "较高";
inline constexpr const char* Lower = "较低";

struct Inputs {
    std::string guyForm;   // "" while none is chosen
    std::string position;  // "" while none is chosen
    double slope = 0;      // L斜
    double dh = 0;         // Δh
    double dH = 0;         // ΔH as typed
    double H = 0;
    double S = 0;
    double alpha = 0;
    double theta = 0;
    double sumL = 0;       // ΣL
    // Whether Text_Δh, Text_ΔH1 and Text_ΣL are empty: for these 0 is a value.
    bool dhEmpty = true;
    bool dHEmpty = true;
    bool sumLEmpty = true;
};

struct Result {
    double thetaActual = 0;  // θ实
    double dS = 0;           // ΔS
    double P = 0;
    double L = 0;
};

// The checks of "进行计算" in order (no icon; the focus on the named box, "" leaves it).
std::optional<CalcFailure> Check(const Inputs& in);

// The results, or the stop of a cut length not above 0 (its message states P). The trace
// receives "θ实=…" and "ΔS=…" once the results stand. ArithmeticError on a fault.
struct Outcome {
    Result result;
    std::optional<CalcFailure> stop;
};
Outcome Compute(const Inputs& in, std::vector<std::string>& trace);

// The result texts as the window shows and stores them.
std::string AngleText(double radians);  // "+20°13′29″"
std::string LengthText(double v);       // "0.000"

}  // namespace kesta::calc::m::guy_angle
