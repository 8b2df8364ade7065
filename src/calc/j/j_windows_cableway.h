// The cableway stringing window of the stringing chapter, registered under its name.
#pragma once

namespace kesta::calc::j {

void registerCablewayStringingWindow();  // "FormJ5"

}  // namespace kesta::calc::j
