#include "calc/k/k_windows.h"

namespace kesta::calc::k {

void registerSagObservationWindow() {}

}  // namespace kesta::calc::k
