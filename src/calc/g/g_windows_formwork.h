// The trapezoidal formwork window of the inserted main-member foundations, registered under its
// name.
#pragma once

namespace kesta::calc::g {

void registerTrapezoidalFormworkWindow();  // "FormG11"

}  // namespace kesta::calc::g
