// The state-equation window, registered under its name.
#pragma once

namespace kesta::calc::n {

void registerStateEquationWindow();  // "FormN6"

}  // namespace kesta::calc::n
