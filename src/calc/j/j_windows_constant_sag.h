// The constant-sag stringing window of the stringing chapter, registered under its name.
#pragma once

namespace kesta::calc::j {

void registerConstantSagWindow();  // "FormJ9"

}  // namespace kesta::calc::j
