// Stringing an overhead line over a river or a power line with a cableway: the computation
// behind FormJ5, without Qt.
//
// A carrier rope spans the crossing from the paying-out end A to the tensioning end B; special
// pulleys of length δ and weight Q hang from it every b metres on nylon ropes; a pulling rope
// draws the overhead line, followed by an accompanying rope, from A towards B. The front end of
// the line is followed from A to B in steps of one metre; at each step the carrier's horizontal
// tension is solved from the state equation (erection state H0 at t0, stringing at t) and the
// carrier's depth below the level of A is evaluated, at the crossed line or over the whole span
// of a river. The sweep yields the least clearance above the crossed object, the largest
// horizontal tension of the carrier and the largest pulling force, each beside its allowed
// value.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::j::cableway_stringing {

inline constexpr const char* River = "江河";
inline constexpr const char* PowerLine = "线路";
inline constexpr const char* AHigher = "放线端较高";
inline constexpr const char* BHigher = "紧线端较高";

// The voltages of a crossed line, in list order.
inline const std::vector<std::string>& Voltages() {
    static const std::vector<std::string> v = {"0-10kV", "22-44kV", "60-110kV", "154-220kV", "330kV"};
    return v;
}
// The allowed least clearance (m) above a crossed line of this voltage (the exact entry text);
// nullopt for a text that is no entry.
std::optional<float> AllowedClearanceOf(const std::string& voltage);
// The caption of the allowed clearance: "Δmin允许最小值(m):" and the value with "#.0".
std::string ClearanceCaption(float allowed);

// What the first page holds.
struct PageOne {
    std::string crossingKind;  // "江河", "线路" or "" while none is chosen
    std::string highEnd;       // "放线端较高", "紧线端较高" or ""
    std::string voltage;       // the chosen voltage entry, "" while none
    double L = 0, h = 0, X = 0, Y跨 = 0, Y盘 = 0, δ = 0, b = 0;
    bool hEmpty = true;  // Text_h holds no number (a typed 0 is a level span)
};

// The checks of "下一步 >>" in order; nullopt when the first page is complete.
std::optional<CalcFailure> CheckPageOne(const PageOne& in);

struct Inputs {
    PageOne page;
    double W1 = 0, W承 = 0, W牵 = 0, W尼 = 0, W随 = 0;  // N/m
    double E = 0;   // kN/mm2
    double S = 0;   // mm2
    double α = 0;   // 1/℃
    double P尾 = 0, H0 = 0;  // kN
    double t0 = 0, t = 0;    // ℃, signed
    double Q = 0;            // N
    double T承 = 0, T牵 = 0;  // kN
    // The boxes that may hold 0 but not be empty (an empty box or one without a number).
    bool W尼Empty = true, W随Empty = true, t0Empty = true, tEmpty = true;
    // The allowed least clearance of the chosen voltage (0 while none was chosen).
    float allowedClearance = 0;
};

// The checks of "进行计算" in order (the second page and the voltage); nullopt when complete.
std::optional<CalcFailure> Check(const Inputs& in);

// The Newton steps that one calculation may take over its whole sweep.
inline constexpr long MaxNewtonSteps = 10000;

struct Result {
    double dl = 0;     // least clearance above the crossed object, m
    double Hmax = 0;   // largest horizontal tension of the carrier, kN
    double P牵 = 0;    // largest pulling force, kN
    double allowedH = 0;  // T承 / 2.5
    double allowedP = 0;  // T牵 / 3.0
    bool dlRed = false, HmaxRed = false, pRed = false;  // beyond the allowed value
};

// The sweep ended without a solution: more Newton steps than MaxNewtonSteps.
CalcFailure NoSolution();

// Whether a clearance lies below the allowed one (compared in single precision): the red
// colour of the clearance. A river is compared with 0.
bool ClearanceBelow(double dl, float allowed);

// The results, or the failure NoSolution. The trace receives "w0=", "F0=", "Δw=", "k=",
// "Hmax=", "Ymax=", "F小=", "dl=", "P升=", "P移=", "P牵=" (each "0.000"). ArithmeticError on a
// division by zero, an overflow or a square root out of its domain. The tensions of the whole
// sweep are solved before any depth is evaluated, so a sweep beyond the step budget ends before
// the depths of a long river span are worked through.
struct Outcome {
    std::optional<CalcFailure> stop;
    Result result;
};
Outcome Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::j::cableway_stringing
