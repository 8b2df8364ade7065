// The explosive charge of one shallow-hole blast: the computation behind FormC4, without Qt.
//
// Q = f · K · e · w³ (kg), with the form factor f of the blasting form, the soil coefficient K,
// the explosive coefficient e and the line of least resistance w (m). The strengthened throw
// blast ("加强抛掷爆破") takes f = 0.4 + 0.6 · n³ with the crater index n: r / w on level ground,
// read from the ground slope α (degrees) on sloping ground.
//
// The window keeps the caption of each chosen option (blasting form, soil class, explosive,
// slope choice "是"/"否"), K and e from the tables below, w, r, α and whether the α box is
// empty; on "进行计算" it runs Check (message boxes without an icon) and then Compute.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::c::shallow_blast {

inline constexpr const char* StrengthenedThrow = "加强抛掷爆破";
inline constexpr const char* Sloping = "是";  // Option_坡度(1)
inline constexpr const char* Level = "否";    // Option_坡度(2)

struct Option {
    const char* caption;
    double coefficient;
};

// The blasting forms, Option_形式(0) .. (4), with their form factor f (the strengthened throw
// blast's is computed: its entry holds 0).
extern const std::vector<Option> BlastingForms;
// The soil classes, Option_土类(0) .. (7), with K.
extern const std::vector<Option> SoilClasses;
// The explosives, Option_炸药(0) .. (11), with e.
extern const std::vector<Option> Explosives;

// The coefficient of a caption in a table; nullopt for a caption that is not in it.
std::optional<double> coefficientOf(const std::vector<Option>& table, const std::string& caption);

struct Inputs {
    std::string form;   // "" while no blasting form is chosen
    double K = 0;       // 0 while no soil class is chosen
    double e = 0;       // 0 while no explosive is chosen
    std::string slope;  // "是", "否" or ""
    double w = 0, r = 0, alpha = 0;  // alpha in degrees
    bool alphaEmpty = true;          // the text of Text_α is empty
};

struct Result {
    double Q = 0;
    std::optional<double> n;  // the strengthened throw blast only
};

// The checks of "进行计算" in order; the focus names Text_w, Text_r or Text_α.
std::optional<CalcFailure> Check(const Inputs& in);

// The crater index of sloping ground from the slope in degrees (pieces joined at 20, 30, 60).
double craterIndexOfSlope(double alphaDegrees);

// The charge; the trace receives "N=" with n ("0.000") for the strengthened throw blast.
// ArithmeticError on an overflow.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::c::shallow_blast
