// The message boxes of the ground-anchor checks: OK only, no icon, titled "缺少参数" for a missing
// or unusable input and "参数错误" for inputs that contradict each other.
#pragma once

#include <string>
#include <utility>

#include "common/routines/calc_message.h"

namespace kesta::calc::e {

inline CalcFailure missingInput(std::string message, const char* focus) {
    return CalcFailure{std::move(message), "缺少参数", MessageStyle::Plain, focus};
}
inline CalcFailure wrongInput(std::string message, const char* focus) {
    return CalcFailure{std::move(message), "参数错误", MessageStyle::Plain, focus};
}

}  // namespace kesta::calc::e
