// Shoring of a square shallow pit in soft clay: the computation behind FormG2, without Qt.
//
// The pit wall is lined with horizontal plates held by three or four walings round the pit,
// optionally with diagonal braces across the corners of each waling frame. Under a triangular
// earth pressure k·z (k = γ/2) each waling takes its share Pi (kN/m) of a 1 m strip of plate that
// runs over the walings as a beam; the waling is bent over B (B/2 with braces) and compressed by
// Pi·B/2; a brace carries (Pi·B/2)·√2/2 and is checked for stability; each plate span is checked
// for bending. Every value is used in the unit of its caption; no conversion takes place.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::pit_shoring {

inline constexpr const char* WithBraces = "有";    // Option_斜撑(1)
inline constexpr const char* WithoutBraces = "无"; // Option_斜撑(0)

struct Inputs {
    std::string braces;  // the chosen caption, "" while none is chosen
    int walings = 0;     // 3 or 4, 0 while none is chosen
    double B = 0;
    std::array<double, 4> L{};  // L1 .. L4
    double A檩 = 0, W檩 = 0, σ檩 = 0, W板 = 0, σ板 = 0, γ = 0;
    double A撑 = 0, J撑 = 0, σ撑 = 0;
};

// Per waling i (index 0 .. 3); the entries past the waling count, and the brace values without
// braces, are 0.
struct Result {
    double H = 0, X = 0;
    std::array<double, 4> P{}, σ檩{}, N{}, σ撑{}, σ板{};
};

// The checks of "进行计算" in order (title "缺少参数", no icon).
std::optional<CalcFailure> Check(const Inputs& in);

// The loads and stresses; the trace receives the six groups of items, each closed by an empty
// item that stands for a line end. ArithmeticError on an overflow or a division by zero.
Result Compute(const Inputs& in, std::vector<std::string>& trace);

}  // namespace kesta::calc::g::pit_shoring
