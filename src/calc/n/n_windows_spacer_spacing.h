// The span-side angle sag and spacer window, registered under its name.
#pragma once

namespace kesta::calc::n {

void registerSpacerSpacingWindow();  // "FormN2"

}  // namespace kesta::calc::n
