// The piping-check window, registered under its name.
#pragma once

namespace kesta::calc::g {

void registerPipingCheckWindow();  // "FormG3"

}  // namespace kesta::calc::g
