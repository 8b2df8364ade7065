// The design institute's table of stresses or sags at two ruling spans and two temperatures: its
// checks against the ruling span of a section and the design stresses it gives, for every
// window with the two design-table frames. No Qt.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::common {

// The values of the frame of the kind in use (L小 and L大 are shared by both frames).
struct DesignTable {
    std::string kind;
    double smallSpan = 0, largeSpan = 0;                      // L小, L大
    double smallLow = 0, largeLow = 0, smallHigh = 0, largeHigh = 0;  // σ or f at (L, T)
};

// The checks of the frame of the kind, in order, against the ruling span Lr; none for another kind.
std::optional<calc::CalcFailure> CheckDesignTable(const DesignTable& table, double rulingSpan);

// The four stresses σ小低, σ大低, σ小高, σ大高: as typed, or with a sag table solved from the four
// sags in the order 大低, 小低, 大高, 小高; nullopt when a sag has no stress.
struct TableStresses {
    double smallLow = 0, largeLow = 0, smallHigh = 0, largeHigh = 0;
};
std::optional<TableStresses> StressesOfTable(const DesignTable& table, double gamma);

// σ(i) at each temperature: linear in the ruling span at T低 and T高, then linear in temperature
// (no clamping). ArithmeticError for L大 = L小 or T高 = T低.
std::vector<double> StressesAtTemperatures(const TableStresses& s, const DesignTable& table, double rulingSpan,
                                           std::span<const int> temperatures, int tableLow, int tableHigh);
// The same line at one temperature that need not be whole (FormL3's specified site temperature
// lowered by ΔTc).
double StressAtTemperature(const TableStresses& s, const DesignTable& table, double rulingSpan, double temperature,
                           int tableLow, int tableHigh);

}  // namespace kesta::common
