// The windows of segmented tower assembly with gin poles, each registered under its name.
#pragma once

namespace kesta::calc::i {

void registerInnerSuspendedPoleWindow();  // "FormI9"

}  // namespace kesta::calc::i
