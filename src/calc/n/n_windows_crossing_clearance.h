// The crossing-clearance window, registered under its name.
#pragma once

namespace kesta::calc::n {

void registerCrossingClearanceWindow();  // "FormN1"

}  // namespace kesta::calc::n
