// Registration of the survey setting-out windows: foundation pit staking (FormD1), the
// assembled-stringing cut length (FormD3) and the guy-anchor pit position (FormD4).
#pragma once

namespace kesta::calc::d {

void registerPitStakingWindow();
void registerAssembledLineWindow();
void registerGuyPitWindow();

}  // namespace kesta::calc::d
