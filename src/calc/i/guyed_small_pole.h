// Segmented tower assembly with a gin pole standing on the tower already built and held by outer
// guys to ground anchors (FormI10): the lift-by-lift statics, without Qt.
//
// Every lift is one row of the lift grid: column 0 the lift number, then H3, C, M, D1, H1, i, w,
// h2, b, δ, e (numbers read from the start of their texts) and the lifting direction
// ("正侧面分段" a whole segment square to a face, "正侧面分片" a piece square to a face,
// "对角线分片" a piece along the diagonal). A direction that is not one of those entries counts
// as empty.
//
// Check runs the page checks and then the checks of every row before anything is computed; on
// its way it empties the cells a lift's direction does not use (M of the pieces, b and δ of the
// diagonal pieces), in the rows it reaches, whatever its outcome. Compute then runs the statics
// lift by lift in closed form; what it has done stays in its output when it stops.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::i::guyed_small_pole {

inline constexpr int MaxLifts = 20;
inline constexpr int LiftColumns = 13;   // 0 the lift number .. 12 the direction
inline constexpr int ResultColumns = 7;  // 0 the lift number, then P, T', N, S, F, f
inline constexpr int DirectionColumn = 12;
inline constexpr int AnchorColumn = 11;  // e

inline constexpr const char* FaceSegment = "正侧面分段";
inline constexpr const char* FacePiece = "正侧面分片";
inline constexpr const char* DiagonalPiece = "对角线分片";

using LiftRow = std::array<std::string, LiftColumns>;

struct Inputs {
    int liftCount = 0;          // LiftCount, 0 while nothing is chosen
    double poleLength = 0;      // h, m
    double poleWeight = 0;      // Q, kN
    double anchorDistance = 0;  // a, tower centre to the guy anchors, m
    int blockLines = 0;         // n, 0 while nothing is chosen
    std::vector<LiftRow> rows;  // rows[k - 1]: lift k (missing rows read as empty)
};

// The lift grid's current cell: the cell read last.
struct Cell {
    int row = 0;
    int column = 0;
};

// The checks in order. A lift check's failure names the lift grid ("MSFlexGrid1") as focus with
// the cell read last, which current receives in any case. The cells the direction leaves unused
// are emptied in in.rows as the rows are checked. ArithmeticError when a lift's inclination
// cannot be formed or a lift beyond the twentieth is reached.
std::optional<CalcFailure> Check(Inputs& in, Cell& current);

// The forces of one lift, kN.
struct LiftForces {
    double P = 0, T1 = 0, N = 0, S = 0, F = 0, f = 0;
};

struct Statics {
    // One entry per lift done, in order: the result grid's row texts (column 0 the lift number,
    // then the six forces "0.0") and the forces themselves.
    std::vector<std::array<std::string, ResultColumns>> resultRows;
    std::vector<LiftForces> forces;
    // The trace items in order ("序号= 1", "ξ=+05°44′21″", "P=...", ..., two line ends "\r\0").
    std::vector<std::string> trace;
    // Label_p, Label_T1, Label_N, Label_S, Label_f, Label_F1 ("0.0"); empty unless every lift
    // was done.
    std::array<std::string, 6> maxima;
};

// The statics of every lift, on inputs that passed Check. Returns the failure of a control-rope
// anchor too near (the lift's number followed by " 号 e 太小 ", the lift grid's focus on the
// lift's e) or of guy anchors too near (the focus left); throws ArithmeticError on a run-time
// fault. out keeps what was done.
std::optional<CalcFailure> Compute(const Inputs& in, Statics& out);

}  // namespace kesta::calc::i::guyed_small_pole
