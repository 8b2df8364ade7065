// The windows of the stringing chapter, each registered under its name.
#pragma once

namespace kesta::calc::j {

void registerReelLayoutWindow();       // "FormJ3"
void registerTensionStringingWindow(); // "FormJ1"

}  // namespace kesta::calc::j
