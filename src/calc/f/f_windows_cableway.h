// Two windows of the cableways, each registered under its name.
#pragma once

namespace kesta::calc::f {

void registerCableCraneWindow();  // "FormF4"

inline void registerCablewayWindows() { registerCableCraneWindow(); }

}  // namespace kesta::calc::f
