// The window of the light well-point dewatering, registered under its name.
#pragma once

namespace kesta::calc::g {

void registerWellPointWindow();  // "FormG10"

}  // namespace kesta::calc::g
