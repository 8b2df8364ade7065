// The earthwork of a cut along the foot of a cliff, by segments: the computation behind FormC3,
// without Qt.
//
// The cut is divided into n segments (2 to 10) by n − 1 cross-sections. A section has the area
// S = (H + F)·C/2 + F·E/2 + H·A·sin α/2; the two end segments are pyramids (S·L/3), the first of
// length L(1), the last of the width L末; over each middle segment every dimension varies linearly
// from one section to the next and the volume is summed in slices of the width L(2)/10000.
// P = V·γ.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::c::cliff_cut {

inline constexpr int MaxSections = 9;
// The quantities of a section, in the order of the grid's rows 1 to 6.
enum Quantity { L = 0, H, F, A, C, E };
inline constexpr int Quantities = 6;

// Every slice of the middle segments together; past this many the calculation fails (a second
// section far shorter than a later segment would take very long, and once x no longer grows by
// the width it would never end).
inline constexpr std::int64_t SliceBudget = 2000000;

// The section arrays: sections[q][i] is quantity q of section i (1 .. 9; element 0 unused).
using Sections = std::array<std::array<double, MaxSections + 1>, Quantities>;

struct Inputs {
    double gamma = 0;         // t/m³
    bool alphaEmpty = true;   // the text of Text_α is empty (a typed 0 is valid)
    double alphaTyped = 0;    // the value of the text of Text_α, degrees
    double alpha = 0;         // radians
    double Lend = 0;          // L末, m
    int n = 0;                // segments
    // cells[q][i − 1]: the text of the grid's cell (row q + 1, column i), i = 1 .. n − 1.
    std::array<std::vector<std::string>, Quantities> cells;
};

struct Result {
    double V1 = 0, Vn = 0, V = 0, P = 0;
    std::int64_t slices = 0;  // of the middle segments
    std::string VText, PText;  // "####0.0"
};

// The checks of "进行计算" in order (OK only, no icon). The grid is read row by row (L first),
// each row column by column, into sections as it goes; the first zero stops, and the failure
// names that cell (row q + 1, column i) and the grid "MSFlexGrid1" as the focus.
std::optional<CalcFailure> Check(const Inputs& in, Sections& sections);

// V and P from the sections read by Check; the trace receives "V1<n>=", "Vn<n>=", two line
// ends (""), "ΣV=", "P=" and one line end. ArithmeticError on an overflow or past SliceBudget.
Result Compute(const Inputs& in, const Sections& sections, std::vector<std::string>& trace);

// A section value as the record stores it: "######0.0".
std::string StoredSectionText(double value);

}  // namespace kesta::calc::c::cliff_cut
