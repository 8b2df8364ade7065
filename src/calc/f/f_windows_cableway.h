// Two windows of the cableways, each registered under its name.
#pragma once

namespace kesta::calc::f {

void registerLoadClearanceWindow();  // "FormF3"
void registerCableCraneWindow();    // "FormF4"

inline void registerCablewayWindows() {
    registerLoadClearanceWindow();
    registerCableCraneWindow();
}

}  // namespace kesta::calc::f
