// Length coefficient μ1 of a gin pole whose largest cross-section stands over a middle length a
// and tapers to its smallest cross-section at both ends: its buckling length is μ1 times the
// pole length (times the support coefficient).
#pragma once

namespace kesta::calc::h {

// Which of the two tables applies: the tube, or the lattice of three or four main members.
enum class SectionClass { Tube, Lattice };

// μ1 from the end and middle moments of inertia J小, J大 (cm⁴), the constant-section length a
// and the pole length L (cm): bilinear in J小/J大 and a/L inside the class's table, 1 when
// either ratio reaches 1. The tables and their axes are single precision; a ratio on an axis
// point falls into the lower interval. A ratio outside the table (a negative J小/J大) or a zero
// J大 raises ArithmeticError.
double LengthFactorTable(SectionClass section, double Jsmall, double Jbig, double a, double L);

}  // namespace kesta::calc::h
