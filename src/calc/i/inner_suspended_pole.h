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

#include "common/routines/calc_message.h"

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

// ---- pieces shared with the pole whose guys are led out to ground anchors ---------------------

// The wording of the lift checks that differ between the two poles: the missing H1, D2, D1 and
// L1, and a diagonal lift given b or δ.
struct LiftWording {
    const char* H1;
    const char* D2;
    const char* D1;
    const char* L1;
    const char* diagonalB;
    const char* diagonalDelta;
};
extern const LiftWording InnerGuyWording;

// The values of one lift as its row reads them; direction and side empty unless list entries.
struct Lift {
    double H1 = 0, D2 = 0, D1 = 0, L1 = 0, i = 0, w = 0, h2 = 0, C = 0, H3 = 0, b = 0, delta = 0, e = 0;
    double xi = 0;  // the pole inclination arcsin(i / h)
    std::string direction, side;
};

// The page checks of the pole data (lifts, h, Q, the working lines), titled "检验".
std::optional<CalcFailure> CheckPoleData(const Inputs& in);
// The checks of every lift row in turn, before anything is computed.
std::optional<CalcFailure> CheckLifts(const Inputs& in, Cell& current, const LiftWording& wording);
// The values of lift k for the statics; throws ArithmeticError when it did not pass its checks.
Lift ReadLift(const Inputs& in, int k, const LiftWording& wording);

// The tackle side of a lift: tower width D, the control-rope and tackle angles, the tackle,
// sling and control-rope forces. A value a branch does not set keeps what it held.
struct Tackle {
    double D = 0, theta1 = 0, alpha = 0, P = 0, beta = 0, T1 = 0, F1 = 0;
};
// Fills t for lift k, or returns the failure of an anchor too near (the focus left).
std::optional<CalcFailure> TackleSteps(const Lift& v, int k, double h, Tackle& t);
// The resultant R at the pole head of the tackle force P and the lead-line force P / n, and the
// angle η between R and the tackle, for the lead-line angle τ.
void HeadResultant(const Tackle& t, double tau, double n, double& R, double& eta);

using TraceValues = std::vector<std::pair<const char*, double>>;
// The output of lift k: its result row, its forces and its trace items (the numbers "0.000",
// the angles in degrees, minutes and seconds, two line ends).
void OutputLift(int k, const LiftForces& f, const TraceValues& numbers, const TraceValues& angles, Statics& out);

// The maxima over the lifts; they start at 0, so a negative force never becomes one.
class Maxima {
public:
    void take(const LiftForces& f);
    // Label_p .. Label_V1, with Label_T = Pmax / n.
    std::array<std::string, 7> texts(double n) const;

private:
    LiftForces max_;
};

}  // namespace kesta::calc::i::inner_suspended_pole
