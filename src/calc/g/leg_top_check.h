// Leg-top check of a tower on inserted main-member foundations of unequal height: the
// computation behind FormG9, without Qt.
//
// Leg tops in plan, half root openings entered as magnitudes: A (+Lax, +Lay), B (+Lbx, −Lby),
// C (−Lcx, −Lcy), D (−Ldx, +Ldy), at the elevations Ha .. Hd. A tension tower ("耐张塔") has
// its legs on the diagonals: each y half root opening is that leg's x half root opening, and
// the y inputs are not read. The six results are the straight distances between the tops: the
// sides AB, BC, CD, AD and the diagonals AC, BD.
//
// The window keeps TowerType (the caption of the chosen Option_塔型 button, "" when none), the
// twelve numbers of its boxes and whether each elevation box is empty; on "进行计算" it runs
// Check (message box titled "缺少参数", no icon, focus on the named box, "" leaves the focus)
// and then Compute; the trace holds the six elevation differences ("Hab=0.500" ...).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::leg_top {

inline constexpr const char* TensionTower = "耐张塔";   // Option_塔型(1)
inline constexpr const char* StraightTower = "直线塔";  // Option_塔型(2)

struct Inputs {
    std::string towerType;
    double Lax = 0, Lbx = 0, Lcx = 0, Ldx = 0;
    double Lay = 0, Lby = 0, Lcy = 0, Ldy = 0;
    double Ha = 0, Hb = 0, Hc = 0, Hd = 0;
    // Whether the text of Text_Ha .. Text_Hd is empty (an elevation of 0 is a value).
    std::array<bool, 4> elevationEmpty{true, true, true, true};
};

// In the order Dab, Dbc, Dcd, Dad, Dac, Dbd, m.
struct Result {
    std::array<double, 6> distances{};
};

// The checks of "进行计算" in order: the tower type, the x half root openings, the y ones (a
// straight-line tower only), the elevations.
std::optional<CalcFailure> Check(const Inputs& in);

// The distances; the trace receives "Hab=" .. "Hbd=" with the elevation differences ("0.000").
// ArithmeticError on an overflow.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::g::leg_top
