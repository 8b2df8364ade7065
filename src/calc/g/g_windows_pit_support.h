// Registration of the pit-support windows: the shoring of square shallow pits (FormG2) and the
// retaining rings of round deep pits (FormG1).
#pragma once

namespace kesta::calc::g {

void registerPitShoringWindow();
void registerRetainingRingWindow();

}  // namespace kesta::calc::g
