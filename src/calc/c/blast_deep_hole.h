// Deep-hole blasting that lowers the ground by H: the computation behind FormC5, without Qt.
//
// From the explosive (coefficient e), the hole diameter d (60 or 80 mm) and the rock grade
// (hardness f, burden coefficient k, charge per cubic metre q, overdrill Δh) it gives the burden
// W = k · d / 1000, the spacing a = 1.25 · W, the drilled depth L = H + Δh and the charges of
// one hole in four positions: front middle e·q·W·H·a, front edge 1.25 times that, rear middle
// 1.2 times the front middle, rear edge 1.25 times the rear middle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::c::deep_blast {

// The explosives of Option_炸药(0) .. (2) with their coefficient e.
struct Explosive {
    const char* caption;
    double e;
};
extern const std::vector<Explosive> Explosives;

// A row of the rock-grade list: its grade text, key, strength and typical rocks, and the
// coefficients of the grade.
struct Grade {
    const char* grade;  // "Ⅰ" .. "Ⅶ", "Ⅲa" ...
    const char* key;    // "key1" .. "key7", "key3a" ...
    const char* strength;
    const char* rocks;
    double f, k, q;
    double overdrillUpTo7;  // Δh for H ≤ 7
    double overdrillAbove7; // Δh for 7 < H
};
extern const std::vector<Grade> Grades;
const Grade* gradeOf(const std::string& grade);  // nullptr for a text that is no grade

struct Inputs {
    std::string explosive;  // "" while none is chosen
    double d = 0;           // 0 while no diameter is chosen
    double H = 0;
    std::string grade;  // "" while no row is ticked
};

struct Result {
    double W = 0, a = 0, L = 0;
    double frontMiddle = 0, frontEdge = 0, rearMiddle = 0, rearEdge = 0;
};

// The checks of "进行计算" in order; the focus names Text_h.
std::optional<CalcFailure> Check(const Inputs& in);

// The design; the trace receives E, f, k, Q (the charge per cubic metre), w1, W2, a and 超钻H
// ("0.000"). ArithmeticError on an overflow.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::c::deep_blast
