// The checked arithmetic the erection computations write with: every value stays finite, a
// division by zero, a square root of a negative number, an inverse cosine beyond ±1 or an
// overflow throws common::ArithmeticError, which a run turns into its run-time message. Texts
// never carry NaN or Inf: a value that is not finite is a run-time failure. For .cpp files only.
#pragma once

#include <string>
#include <string_view>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::erection_arith {

using common::Pi;

inline double F(double v) { return common::finite(v); }
inline double D(double a, double b) { return common::div(a, b); }
inline double Sq(double x) { return common::sqrtChecked(x); }
inline double AFS(double a, double b, double c) { return common::AngleFromSides(a, b, c); }

inline std::string Fmt(double v, std::string_view pattern) { return common::FormatPattern(F(v), pattern); }
inline std::string Dms(double v) { return common::FormatAngleDms(F(v)); }

[[noreturn]] inline void overflow(const char* what) {
    throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, what);
}

}  // namespace kesta::calc::i::erection_arith
