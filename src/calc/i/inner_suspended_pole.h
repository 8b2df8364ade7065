// Segmented tower assembly with a gin pole suspended inside the tower on support ropes and held
// at its head by guys fixed to the tower (FormI9): the lift-by-lift statics, without Qt.
//
// Every lift is one row of the lift grid: column 0 the lift number, then H1, D2, D1, L1, i, w,
// h2, C, H3, b, δ, e (numbers read from the start of their texts) and the lifting direction
// ("正侧面" square to a face, "对角线" along the diagonal) and side ("单侧", "双侧"). A text of
// the two last columns that is not one of those entries counts as empty.
//
// Check runs the page checks and then the checks of every row before anything is computed;
// Compute then runs the statics lift by lift in closed form. What Compute has done stays in its
// output when it stops: the rows and trace items of the lifts before the one that stopped.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_message.h"

namespace kesta::calc::i::inner_suspended_pole {

inline constexpr int MaxLifts = 20;
inline constexpr int LiftColumns = 15;   // 0 the lift number .. 14 the side
inline constexpr int ResultColumns = 7;  // 0 the lift number, then P, T', F', N, S', V'
inline constexpr int DirectionColumn = 13;
inline constexpr int SideColumn = 14;

inline constexpr const char* FaceLift = "正侧面";
inline constexpr const char* DiagonalLift = "对角线";
inline constexpr const char* OneSide = "单侧";
inline constexpr const char* BothSides = "双侧";

using LiftRow = std::array<std::string, LiftColumns>;

struct Inputs {
    int liftCount = 0;        // LiftCount, 0 while nothing is chosen
    double poleLength = 0;    // h, m
    double poleWeight = 0;    // Q, kN
    int blockLines = 0;       // n, 0 while nothing is chosen
    std::vector<LiftRow> rows;  // rows[k - 1]: lift k (missing rows read as empty)
};

// The lift grid's current cell after the checks: the cell read last.
struct Cell {
    int row = 0;
    int column = 0;
};

// The checks in order. A lift check's failure names the lift grid ("MSFlexGrid1") as focus,
// except the one that leaves the focus where it was; its row and column are the cell read
// last (for the two-sided offset check, the offset cell), which current receives in any case.
// ArithmeticError when a value cannot be read or the inclination of a lift cannot be formed.
std::optional<CalcFailure> Check(const Inputs& in, Cell& current);

// The forces of one lift, kN.
struct LiftForces {
    double P = 0, T1 = 0, F1 = 0, N = 0, S1 = 0, V1 = 0;
};

struct Statics {
    // One entry per lift done, in order: the result grid's row texts (column 0 the lift number,
    // then the six forces "0.0") and the forces themselves.
    std::vector<std::array<std::string, ResultColumns>> resultRows;
    std::vector<LiftForces> forces;
    // The trace items in order ("序号= 1", "D=3.000", ..., "ξ=+02°23′13″", ..., and two line
    // ends "\r\0" per lift).
    std::vector<std::string> trace;
    // Label_p, Label_T, Label_T1, Label_F1, Label_N, Label_S1, Label_V1 ("0.0"); empty unless
    // every lift was done.
    std::array<std::string, 7> maxima;
};

// The statics of every lift, on inputs that passed Check. Returns the failure of the anchor
// distance (the lift number followed by " 号塔中心至地锚距离 e 不够大 ", the focus left) when a
// lift stops there; throws ArithmeticError on a run-time fault. out keeps what was done.
std::optional<CalcFailure> Compute(const Inputs& in, Statics& out);

}  // namespace kesta::calc::i::inner_suspended_pole
