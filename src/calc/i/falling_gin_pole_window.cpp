#include "calc/i/i_windows.h"

namespace kesta::calc::i {

void registerFallingGinPoleWindow() {}

}  // namespace kesta::calc::i
