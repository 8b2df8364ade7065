// The window of the four-point erection.
#pragma once

namespace kesta::calc::i {

void registerFourPointLiftWindow();  // "FormI6"

}  // namespace kesta::calc::i
