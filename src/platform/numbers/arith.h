// Arithmetic that fails as the original runtime failed: division by zero, overflow, a square
// root or logarithm out of its domain and non-finite results raise ArithmeticError, which each
// computation's guard turns into its window's failure message. NaN and Inf never escape.
#pragma once

#include <stdexcept>
#include <string>

namespace kesta::common {

// π as the formulas write it.
constexpr double Pi = 3.14159265358979;

struct ArithmeticError : std::runtime_error {
    enum class Kind { DivisionByZero, Overflow, InvalidArgument };
    ArithmeticError(Kind kind, const std::string& what) : std::runtime_error(what), kind(kind) {}
    Kind kind;
};

// The value itself when finite; ArithmeticError(Overflow) otherwise.
double finite(double v);
double div(double a, double b);     // DivisionByZero when b == 0
double sqrtChecked(double x);       // InvalidArgument when x < 0
double logChecked(double x);        // InvalidArgument when x <= 0
double expChecked(double x);        // Overflow when the result is not finite
double powChecked(double x, double y);

}  // namespace kesta::common
