// Heating temperatures of the concrete materials in winter works: the computation behind FormG6,
// without Qt.
//
// The heat balance of the mixer gives the discharge temperature from the mass, temperature and
// moisture of cement, sand, stone and water; the losses in mixing and placing, at each transfer
// and in transport give the temperature once placed. The cement grade bounds the water, the
// aggregate and the discharge temperatures. Every input is a whole number (the window rounds
// each text half to even); the two temperatures are single precision.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::concrete_heating {

inline constexpr const char* CementTypes[3] = {"225-275号普通水泥", "325号普通水泥", "425号普通水泥"};
inline constexpr const char* Vehicles[4] = {"自卸汽车", "双轮手推车", "独轮手推车", "轻便翻斗车"};

struct Inputs {
    std::string cementType, vehicle;
    std::int32_t ambient = 0, transferCount = 0, transportMinutes = 0;
    std::int32_t g0 = 0, g1 = 0, g2 = 0, g3 = 0;  // cement, sand, stone, water, kg
    std::int32_t t0 = 0, t1 = 0, t2 = 0, t3 = 0;  // their temperatures, ℃
    std::int32_t p1 = 0, p2 = 0;                  // moisture of sand and stone, %
    // Whether the boxes are empty (0 typed is a value), in the order of the checks.
    bool ambientEmpty = true, waterMassEmpty = true, cementMassEmpty = true, stoneMassEmpty = true,
         sandMassEmpty = true, waterTempEmpty = true, cementTempEmpty = true, stoneTempEmpty = true,
         sandTempEmpty = true, sandMoistureEmpty = true, stoneMoistureEmpty = true;
};

struct Result {
    float mixTemp = 0, placedTemp = 0;
    float placingLoss = 0, transferLoss = 0, transportLoss = 0;
};

// The whole number of a typed value, half to even, held within the Long range.
std::int32_t WholeNumber(double v);

// The presence checks in order (title "缺少参数", information icon).
std::optional<CalcFailure> Check(const Inputs& in);

// The calculation: the limits of the cement grade, the mass check, the discharge and placed
// temperatures with their refusals. The trace receives the three losses. ArithmeticError on an
// integer overflow or a division by zero.
struct Outcome {
    std::optional<CalcFailure> refusal;
    Result result;
};
Outcome Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::g::concrete_heating
