// Foundation pit staking from one instrument station at the tower centre: the computation
// behind FormD1, without Qt.
//
// The pit mouth width D = C + 2e + 2H·tan α; then every pit-mouth corner of one, two or four
// pits as a horizontal distance L from the centre peg and an instrument angle θ, measured from
// +Y towards +X. Pit A lies between +Y and +X, B between +X and −Y, C between −Y and −X, D
// between −X and +Y; the X/Y distances are magnitudes, the quarter gives the signs.
//
// The window keeps the four chosen texts ("" until a button is chosen) and the values of its
// boxes; "进行计算" runs CheckPit (message titled "缺少参数", OK only), MouthWidth, CheckLayout
// and then StakeCorners. No computed value enters the trace.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/routines/calc_message.h"

namespace kesta::calc::d::pit_staking {

// The captions of the option buttons.
inline constexpr const char* Soils[4] = {"基岩、坚固粘土", "中等坚固粘土", "砂", "经爆破的易塌方处"};
inline constexpr const char* Square = "正方形";      // Option_截面(1)
inline constexpr const char* Rectangle = "长方形";   // Option_截面(2)
inline constexpr const char* EqualLegs = "等高";     // Option_高低(1)
inline constexpr const char* UnequalLegs = "不等高"; // Option_高低(2)

// The eight distances in the order of the checks: Xa, Ya, Xb, Yb, Xc, Yc, Xd, Yd.
enum Distance { Xa, Ya, Xb, Yb, Xc, Yc, Xd, Yd };
inline constexpr const char* DistanceNames[8] = {"Xa", "Ya", "Xb", "Yb", "Xc", "Yc", "Xd", "Yd"};

struct Inputs {
    double C = 0, H = 0, e = 0;
    double alpha = 0;          // radians
    bool alphaEmpty = true;    // the text of Text_α is empty
    std::string pitCount;      // "1", "2", "4" or ""
    std::string section;       // Square, Rectangle or ""
    std::string legs;          // EqualLegs, UnequalLegs or ""
    std::array<double, 8> xy{};  // in the order of Distance
};

// Which of the eight X/Y boxes the layout shows (and so tests and stores).
std::array<bool, 8> ShownDistances(const std::string& pitCount, const std::string& section, const std::string& legs);
// The layout sketch the chosen texts show ("Picture_1坑" ...), "" for none.
std::string LayoutSketch(const std::string& pitCount, const std::string& section, const std::string& legs);

// Checks 1 to 5: the pit section inputs.
std::optional<CalcFailure> CheckPit(const Inputs& in);
// D = C + 2e + 2H·tan α; ArithmeticError on an overflow.
double MouthWidth(const Inputs& in);
// Checks 6 to 10: the choices, then each shown X/Y box (zero, then not more than D / 2).
std::optional<CalcFailure> CheckLayout(const Inputs& in, double D);

struct Corner {
    double L = 0;      // metres; 0: the corner is empty
    double theta = 0;  // radians
};
// A1 .. A4, B1 .. B4, C1 .. C4, D1 .. D4.
using Corners = std::array<Corner, 16>;
std::string CornerName(std::size_t index);

// The corners of the chosen layout; the values the layout does not ask for are completed from
// those it does. ArithmeticError on an overflow.
Corners StakeCorners(const Inputs& in, double D);

// The advice of the soil for the pit depth H: {α text, e text}; nullopt where a label keeps
// its text (H = 0: both; no soil chosen: e).
struct Advice {
    std::optional<std::string> alpha;
    std::optional<std::string> e;
};
Advice SoilAdvice(const std::string& soil, double H);

}  // namespace kesta::calc::d::pit_staking
