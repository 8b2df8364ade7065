// The state-change equation of a cableway rope in the form the cableway computations share.
#pragma once

namespace kesta::calc::f {

// The root of H² · (H − A) = B by Newton's method from start. It ends when a step changes H by
// 1e-10 kN or less, or by a few units of the last place of a tension so large that 1e-10 kN is
// below its resolution; common::ArithmeticError after 1000 steps without settling, on a zero
// derivative or on an overflow.
double StateChangeRoot(double start, double A, double B);

}  // namespace kesta::calc::f
