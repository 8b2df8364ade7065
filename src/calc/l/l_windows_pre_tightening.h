// The window of the pre-tightening method, registered under its name.
#pragma once

namespace kesta::calc::l {

void registerPreTighteningWindow();  // "FormL8"

}  // namespace kesta::calc::l
