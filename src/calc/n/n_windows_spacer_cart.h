// The spacer-cart safety window, registered under its name.
#pragma once

namespace kesta::calc::n {

void registerSpacerCartWindow();  // "FormN3"

}  // namespace kesta::calc::n
