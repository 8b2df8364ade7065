// The window of tower erection by the inverted method, registered under its name.
#pragma once

namespace kesta::calc::i {

void registerInvertedErectionWindow();  // "FormI16"

}  // namespace kesta::calc::i
