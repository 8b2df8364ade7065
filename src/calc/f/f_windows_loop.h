// The loop-cableway window, registered under its name.
#pragma once

namespace kesta::calc::f {

void registerLoopCablewayWindow();  // "FormF2"

}  // namespace kesta::calc::f
