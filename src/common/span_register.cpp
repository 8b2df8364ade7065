#include "common/common_windows.h"

namespace kesta::common {

void registerSpanAndToolWindows() {}

}  // namespace kesta::common
