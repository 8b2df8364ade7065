// The guy windows: FormM1 (the guy angle check and cut length) and FormM2 (the shock-wave round
// trip on a guy), each registered under its name.
#pragma once

namespace kesta::calc::m {

void registerGuyAngleWindow();  // "FormM1"
void registerShockWaveWindow();  // "FormM2"
// Both of them.
void registerGuyWindows();

}  // namespace kesta::calc::m
