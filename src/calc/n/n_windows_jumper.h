// The jumper-length window, registered under its name.
#pragma once

namespace kesta::calc::n {

void registerJumperWindow();  // "FormN4"

}  // namespace kesta::calc::n
