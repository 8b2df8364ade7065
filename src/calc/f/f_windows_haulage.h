// The haulage window, registered under its name.
#pragma once

namespace kesta::calc::f {

void registerHaulageWindow();  // "FormF1"

}  // namespace kesta::calc::f
