// The two blasting windows, each registered under its name.
#pragma once

namespace kesta::calc::c {

void registerShallowHoleBlastingWindow();  // "FormC4"
void registerDeepHoleBlastingWindow();     // "FormC5"

}  // namespace kesta::calc::c
