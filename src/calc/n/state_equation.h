// The state equation of a conductor over one tension section ("状态方程计算", table
// "N6状态方程"): from a known state 1 (weight per metre W1, temperature t1, horizontal stress
// σ1), the ruling span l and the conductor's E, α and S it finds the horizontal stress σ2 of a
// state 2 (weight per metre W2, temperature t2).
//
// With γ1 = W1 / S and γ2 = W2 / S the state equation reads σ2³ − A·σ2² − B = 0, where
// A = σ1 − E·γ1²·l² / (24·σ1²) − α·E·(t2 − t1) and B = E·γ2²·l² / 24. For B > 0 it has exactly
// one positive root, in (max(A, 0), max(A, 0) + ∛B]. Newton's method finds it from σ1; where
// the slope at σ1 is not positive (3·σ1 ≤ 2·A) Newton from σ1 runs into a cycle and never
// reaches the root, so it starts from the upper bound max(A, 0) + ∛B instead.
//
// No Qt here. Checks come back as data, results as the texts the window shows. Arithmetic
// faults raise common::ArithmeticError (the window's run-time message).
#pragma once

#include <optional>
#include <string>

#include "common/routines/calc_message.h"

namespace kesta::calc::n::state_equation {

// The update that reaches this count ends the search without a root.
inline constexpr int UpdateLimit = 100000;
// Two successive values closer than this end the search.
inline constexpr double Tolerance = 0.0001;

struct Inputs {
    double l = 0, E = 0, alpha = 0, S = 0;
    double W1 = 0, t1 = 0, sigma1 = 0;
    double W2 = 0, t2 = 0;
    bool t1Given = false, t2Given = false;  // whether the temperature boxes hold text
};

// The checks of "进行计算" in order (title "缺少参数", OK only; the focus on the named box, none
// for α).
std::optional<CalcFailure> Check(const Inputs& in);

struct Coefficients {
    double A = 0, B = 0;
};
Coefficients CoefficientsOf(const Inputs& in);

// The start of the iteration: σ1, or max(A, 0) + ∛B where the slope at σ1 is not positive.
double StartValue(double A, double B, double sigma1);

// Newton's method for σ³ − A·σ² − B = 0 from start; empty when the UpdateLimit-th update comes
// without two values within Tolerance. A zero slope or an overflow raises ArithmeticError.
// updates (when given) receives the number of updates made.
std::optional<double> SolveCubic(double A, double B, double start, int* updates = nullptr);

// The message of a search without a root (OK only, the application's title).
inline constexpr const char* NoSolutionText = " 方程无解！ ";

struct Results {
    std::string sigma2;          // "####0.0"
    std::string traceA, traceB;  // "A=…" and "B=…", three decimals
};
// The whole calculation after the checks; empty when the search finds no root.
std::optional<Results> Calculate(const Inputs& in);

}  // namespace kesta::calc::n::state_equation
