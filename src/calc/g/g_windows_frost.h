// The window of the frost-protection cover thickness, registered under its name.
#pragma once

namespace kesta::calc::g {

void registerFrostCoverWindow();  // "FormG5"

}  // namespace kesta::calc::g
