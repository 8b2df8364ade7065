// The pilot-rope windows of the stringing chapter, each registered under its name.
#pragma once

namespace kesta::calc::j {

void registerHelicopterStringingWindow();  // "FormJ6"
void registerBalloonPilotRopeWindow();     // "FormJ7"

}  // namespace kesta::calc::j
