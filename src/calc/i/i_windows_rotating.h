// The window of whole-tower lifting by rotation with a guyed fixed gin pole.
#pragma once

namespace kesta::calc::i {

void registerRotatingLiftWindow();  // "FormI7"

}  // namespace kesta::calc::i
