// The window of whole-tower lifting by sliding with a guyed fixed gin pole, registered under its name.
#pragma once

namespace kesta::calc::i {

void registerSlidingLiftWindow();  // "FormI8"

}  // namespace kesta::calc::i
