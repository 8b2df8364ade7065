// The conversions of the f-σ tool between the horizontal stress of a rope and its maximum sag
// in one observation span, by the parabola or by the inclined catenary.
// g in N/(m·mm²), L and h in m, σ in MPa, f in m. Arithmetic failures (division by zero,
// overflow, a square root out of its domain) raise ArithmeticError; results are always finite.
#pragma once

#include <optional>

namespace kesta::common {

enum class SagMethod { Catenary, Parabola };

// The tool's hyperbolic cosine, (e^x + e^-x)/2.
double Ch(double x);

// The maximum sag f of the span at the horizontal stress sigma.
double SagFromStress(SagMethod method, double g, double L, double h, double sigma);

// The horizontal stress whose maximum sag is f; std::nullopt when the catenary equation has no
// solution (the caller shows "方程无解！").
std::optional<double> StressFromSag(SagMethod method, double g, double L, double h, double f);

}  // namespace kesta::common
