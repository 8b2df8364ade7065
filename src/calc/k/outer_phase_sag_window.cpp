#include "calc/k/k_windows.h"

namespace kesta::calc::k {

void registerOuterPhaseSagWindow() {}

}  // namespace kesta::calc::k
