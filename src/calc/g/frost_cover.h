// Frost-protection cover thickness: the computation behind FormG5, without Qt.
//
// Up to five winter periods, each z frost days at the mean below-zero air temperature t, give
// Σz·t (days times degrees, not above 0); with the coefficient k of the soil class and cover
// material the cover is h = Int((−0.24 · Σzt − 0.00006 · Σzt²) / k) centimetres thick.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::frost_cover {

// The captions of Option_土壤(0) .. (3) and Option_材料(0) .. (7), in index order.
extern const std::array<const char*, 4> SoilClasses;
extern const std::array<const char*, 8> CoverMaterials;

// k of a soil class and material, held in single precision; nullopt when either names no
// caption of the table.
std::optional<float> CoverCoefficient(const std::string& soil, const std::string& material);

// The texts of the five period rows: column 1 the days z, column 2 the magnitude of t.
struct Period {
    std::string days;
    std::string temperature;
};

struct Inputs {
    std::string soil;      // "" while none is chosen
    std::string material;  // "" while none is chosen
    std::array<Period, 5> periods;
    // k as the window holds it: the table's value when soil and material name a row and a
    // column, else the k it held before (0 in a newly opened window).
    float k = 0;
};

// The checks in order (no icon). A failure in the grid names "MSFlexGrid1" with its row and
// column (the cell that becomes current). The last check refuses a Σzt at or below −4000
// days · degrees, where the formula gives no thickness; it names the days of the row with which
// the sum went beyond.
std::optional<CalcFailure> Check(const Inputs& in);

// Σz·t over the rows (t negative).
double SumZt(const Inputs& in);

// h in whole centimetres. ArithmeticError on a fault: k 0, an overflow, and a Σzt that the
// checks refuse. The trace
// receives "Σzt=…" and "k=…" ("0.000").
long long Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::g::frost_cover
