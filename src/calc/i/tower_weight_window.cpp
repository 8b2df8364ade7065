#include "calc/i/i_windows.h"

namespace kesta::calc::i {

void registerTowerWeightWindow() {}

}  // namespace kesta::calc::i
