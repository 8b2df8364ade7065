// Segmented tower assembly with a small tubular gin pole standing on the tower without guys and
// held by a waist rope (FormI17): the lift-by-lift statics and the check of the pole tube for
// compression with bending, without Qt.
//
// Every lift is one row of the lift grid: column 0 the lift number, then H2, H3, H1, L, i, C, W
// and e (numbers read from the start of their texts). The tube's D, δ and a are in cm, h and the
// lift lengths in m, forces in kN, stresses in kN/cm².
//
// Check runs the page checks and then the checks of every row before anything is computed;
// Compute then runs the statics lift by lift in closed form. What Compute has done stays in its
// output when it stops: the rows and trace items of the lifts before the one that stopped.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::i::unguyed_small_pole {

inline constexpr int MaxLifts = 20;
inline constexpr int LiftColumns = 9;    // 0 the lift number .. 8 the anchor distance e
inline constexpr int ResultColumns = 9;  // 0 the lift number, N, F1, F2, F3, F, b, σ, the verdict
inline constexpr int AnchorColumn = 8;

inline constexpr const char* Safe = "安全";
inline constexpr const char* Unsafe = "不安全";

// The materials of the pole list with their strength f (kN/cm²) and unit weight γ (kN/m³).
struct Material {
    const char* name;
    double strength;
    double unitWeight;
};
inline constexpr Material Materials[] = {
    {"Q235碳素结构钢", 23.5, 78.5},
    {"16Mn合金钢", 34.5, 78.5},
    {"LY12铝合金", 30.0, 27.0},
};

using LiftRow = std::array<std::string, LiftColumns>;

struct Inputs {
    int liftCount = 0;         // LiftCount, 0 while nothing is chosen
    std::string material;      // PoleMaterial
    double strength = 0;       // f, kN/cm²; 0 while no material is chosen
    double unitWeight = 0;     // γ, kN/m³
    double diameter = 0;       // D, cm
    double wall = 0;           // δ, cm
    double poleLength = 0;     // h, m
    double ropeOffset = 0;     // a, cm
    double safetyFactor = 0;   // K
    int blockLines = 0;        // n, 0 while nothing is chosen
    std::vector<LiftRow> rows;  // rows[k - 1]: lift k (missing rows read as empty)
};

// The lift grid's current cell after the checks: the cell read last.
struct Cell {
    int row = 0;
    int column = 0;
};

// The checks in order. A lift check's failure names the lift grid ("MSFlexGrid1") as focus with
// the offending cell, which current receives as well. ArithmeticError past the twentieth lift.
std::optional<CalcFailure> Check(const Inputs& in, Cell& current);

struct Statics {
    // One entry per lift done, in order: the result grid's row texts (column 0 the lift number,
    // then N, F1, F2, F3, F "0.0", b "0.00", σ "0.0" and "安全"/"不安全"), and whether the
    // verdict is "不安全" (shown in red).
    std::vector<std::array<std::string, ResultColumns>> resultRows;
    std::vector<bool> unsafe;
    // The trace items in order ("序号= 1", "θ=+39°41′07″", ..., "σ许用=9.792").
    std::vector<std::string> trace;
    // Label_N, Label_F1, Label_F2, Label_F3, Label_f, Label_σ, Label_σ许用 ("0.0"); empty unless
    // every lift was done.
    std::array<std::string, 7> maxima;
    // The largest σ is above the allowable stress (Label_σ in red).
    bool stressAbove = false;
};

// The statics of every lift, on inputs that passed Check. Returns the failure of a lift that
// stops (the pole head too low: no focus; the anchor too near or L too small: the lift grid at
// the lift's e cell); throws ArithmeticError on a run-time fault. out keeps what was done.
std::optional<CalcFailure> Compute(const Inputs& in, Statics& out);

}  // namespace kesta::calc::i::unguyed_small_pole
