// Mix design of ordinary concrete: the computation behind FormG4, without Qt.
//
// From the grades, σ, the stone, the sand, the compaction, the placing object and the exposure
// it finds the water-cement ratio and the masses of cement, water, stone and sand in one cubic
// metre (absolute volume or assumed mass), corrects them for the moisture of sand and stone on
// site and forms the mix ratios by mass. The four design tables (slump class, water content,
// durability limits, sand ratio) are held here.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::concrete_mix {

inline constexpr const char* AbsoluteVolume = "绝对体积法";
inline constexpr const char* AssumedMass = "假定容重法";
inline constexpr const char* Gravel = "卵石";
inline constexpr const char* CrushedStone = "碎石";

struct Inputs {
    std::string mixMethod, stoneType, sandType, compaction, placingObject, environment;
    long maxStoneSize = 0;   // mm; "31.5" is held as 32
    long cementGrade = 0;    // "42.5" is held as 42
    long concreteGrade = 0;  // C30 is 30
    double sigma = 0, sandMoisture = 0, stoneMoisture = 0;
    // Whether the texts of Text_σ, Text_砂含水率, Text_石子含水率 are empty (0 is a value).
    bool sigmaEmpty = true, sandMoistureEmpty = true, stoneMoistureEmpty = true;
};

struct Result {
    double waterCementRatio = 0;
    double maxWaterCementRatio = 0, minCementMass = 0;
    int slumpKey = 0;
    double sandFraction = 0;
    double cement = 0;  // C
    double water = 0;   // W′, the water to add on site
    double stone = 0;   // G′, wet
    double sand = 0;    // S′, wet
};

// The whole number of a grade or size text, half to even ("42.5" 42, "27.5" 28, "31.5" 32).
long WholeNumber(double v);

// The checks of "进行计算" in order (message box without icon; focus as named).
std::optional<CalcFailure> Check(const Inputs& in);

// The calculation; a negative site water is refused (" 砂石含水率过高 ", focus on the stone
// moisture). The trace receives "W/c=" and "D_Cmin=". ArithmeticError on a division by zero
// or an overflow.
struct Outcome {
    std::optional<CalcFailure> refusal;
    Result result;
};
Outcome Compute(const Inputs& in, std::vector<std::string>& trace);

// The texts shown: W/C "0.00", masses "0", ratios "##0.###", per 50 kg bag whole numbers.
struct Shown {
    std::string waterCementRatio, cement, water, stone, sand;
    std::string ratio[3];
    std::string bag[3];
};
Shown Texts(const Result& r);

// The caption of Label_σ for a grade number.
std::string SigmaAdvice(long concreteGrade);

}  // namespace kesta::calc::g::concrete_mix
