// The excavation volume of a foundation pit whose sides slope outwards at the angle α to the
// vertical, square (rectangular) or round: the computation behind FormC1, without Qt.
//
// A square pit of bottom a × b and depth H opens to a' × b' at the top (a' = a + 2·H·tan α), a
// round pit of bottom diameter D to D'; V is the prismoid (frustum) between them and P = V·Q the
// mass of the spoil. The window also recommends a depth limit and a slope angle by the kind of
// soil; those are plain lookups (Recommendations).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::c::pit_volume {

inline constexpr const char* Square = "方形";  // Option_形状(1)
inline constexpr const char* Round = "圆形";   // Option_形状(2)

// Option_土质(1) .. (4).
inline constexpr const char* Rock = "基岩、坚固粘土";
inline constexpr const char* MediumClay = "中等坚固粘土";
inline constexpr const char* Sand = "砂";
inline constexpr const char* Blasted = "经爆破的易塌方处";

struct Inputs {
    std::string shape;  // "" while none is chosen
    double Q = 0;       // t/m³
    double H = 0;       // m
    bool alphaEmpty = true;  // the text of Text_α is empty (a typed 0 is a vertical side)
    double alpha = 0;   // radians
    double a = 0, b = 0, D = 0;
};

struct Result {
    double V = 0;
    double P = 0;
    std::string VText, PText;  // "####0.0"
};

// The checks of "进行计算" in order (OK only, no icon; focus "" leaves it where it is).
std::optional<CalcFailure> Check(const Inputs& in);

// The volume and mass. A square pit's trace receives "a'=" and "b'=" as soon as they are known;
// "V=" and "P=" follow them. ArithmeticError on an overflow (the trace keeps what it had).
Result Compute(const Inputs& in, std::vector<std::string>& trace);

// The recommendations of a soil: the depth limit, shown as soon as the soil is chosen.
std::string DepthRecommendation(const std::string& soil);
// The slope-angle recommendation and the remark for a soil at the depth H (H ≠ 0); an unknown
// or empty soil gives two empty texts.
struct AngleAdvice {
    std::string angle;
    std::string remark;
    bool operator==(const AngleAdvice&) const = default;
};
AngleAdvice AngleRecommendation(const std::string& soil, double H);

}  // namespace kesta::calc::c::pit_volume
