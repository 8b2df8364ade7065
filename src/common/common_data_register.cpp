#include "common/common_windows.h"

namespace kesta::common {

void registerCommonDataWindows() {}

}  // namespace kesta::common
