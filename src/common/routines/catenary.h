// Hyperbolic, trigonometric and catenary routines shared by the calculations.
#pragma once

#include <optional>

#include "platform/numbers/arith.h"

namespace kesta::common {

double Cosh(double x);
double Sinh(double x);
double Asinh(double x);
double ArcSin(double x);  // ArithmeticError outside [-1, 1]
double ArcCos(double x);  // ArithmeticError outside [-1, 1]
double AngleFromSides(double a, double b, double c);
double CatenaryHeightAt(double x, double hA, double hB, double l, double gamma, double sigma0);
double InclinedCatenaryLength(double h, double l, double gamma, double sigma0);
// -1 when the iteration fails.
double IterateCatenaryStress(double x, double drop, double dh, double l, double gamma);
// std::nullopt when the equation has no solution (the caller shows "方程无解！" once).
std::optional<double> SolveStressFromSag(double f, double gamma, double l, double h);

}  // namespace kesta::common
