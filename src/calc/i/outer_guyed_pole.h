// Segmented tower assembly with a gin pole suspended inside the tower on support ropes and held
// at its head by guys led out to ground anchors at the distance x from the tower centre
// (FormI18): the lift-by-lift statics, without Qt.
//
// The lift rows, their reading and the order of the checks are those of the inner-guyed pole
// (calc/i/inner_suspended_pole.h); the guys' angle Φ over the anchors takes the place of the
// lead-line angle in the guy and pole forces, and a face lift's guy angle ρ comes from x.
#pragma once

#include "calc/i/inner_suspended_pole.h"

namespace kesta::calc::i::outer_guyed_pole {

using inner_suspended_pole::Cell;
using inner_suspended_pole::LiftRow;
using inner_suspended_pole::Statics;

struct Inputs : inner_suspended_pole::Inputs {
    double anchorDistance = 0;  // x, m
};

// The page checks, x last (focus "Text_x"), then the checks of every lift row.
std::optional<CalcFailure> Check(const Inputs& in, Cell& current);

// The statics of every lift, on inputs that passed Check: as the inner-guyed pole's Compute,
// the trace of a lift with "Φ=" after "θ1=".
std::optional<CalcFailure> Compute(const Inputs& in, Statics& out);

}  // namespace kesta::calc::i::outer_guyed_pole
