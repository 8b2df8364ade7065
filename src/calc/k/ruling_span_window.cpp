#include "calc/k/k_windows.h"

namespace kesta::calc::k {

void registerRulingSpanWindow() {}

}  // namespace kesta::calc::k
