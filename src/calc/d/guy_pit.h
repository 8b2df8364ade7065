// The position of a guy-anchor pit on sloping ground: the computation behind FormD4, without Qt.
//
// From the height h of the suspension point above the lowered base level, the lowering K, the
// burial depth S and the guy's inclination θ from the vertical: the horizontal run of the buried
// guy ΔD = tan θ · S, and for 21 height differences Δh of the target point, evenly from the
// lowest to the highest, the horizontal distance D from the target to the suspension point.
// With the anchor-centre ground M higher the target is the exit point N, D = (h − K − Δh)·tan θ
// (Δh positive when N is higher); with N higher the target is M, D = (h − K + S + Δh)·tan θ
// (Δh positive when M is lower, as the diagram draws it).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/routines/calc_message.h"

namespace kesta::calc::d::guy_pit {

inline constexpr const char* AnchorHigher = "锚心地面M较高";   // Option_地形(1)
inline constexpr const char* ExitHigher = "拉线出土点N较高";  // Option_地形(2)
inline constexpr const char* TargetExit = "拉线出土点N";
inline constexpr const char* TargetAnchor = "地锚中心对应地面点M";
inline constexpr int Rows = 21;

struct Inputs {
    std::string terrain;  // a caption of Option_地形, or "" when none is chosen
    std::string target;   // TargetExit, TargetAnchor or ""
    double dhMin = 0, dhMax = 0, K = 0, h = 0, S = 0;
    double theta = 0;  // radians
    bool dhMinEmpty = true, dhMaxEmpty = true, KEmpty = true;
};

// The target point of a terrain caption ("" for any other text).
std::string TargetOf(const std::string& terrain);

// The checks of "进行计算" in order.
std::optional<CalcFailure> Check(const Inputs& in);

struct Result {
    double dD = 0;
    std::array<double, Rows> dh{}, D{};
};
// ArithmeticError on an overflow.
Result Compute(const Inputs& in);

// The stored text of row n: Δh "0.00", " ,   ", D "0.00".
std::string RowText(double dh, double D);

}  // namespace kesta::calc::d::guy_pit
