#include "calc/k/k_windows.h"

namespace kesta::calc::k {

void registerSpanSideAngleWindow() {}

}  // namespace kesta::calc::k
