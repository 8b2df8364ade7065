// Registers the windows of the common line data, the conductor picker, the span table and the
// f-σ tool with the catalogue, and the common-data gate.
#pragma once

namespace kesta::common {

void registerCommonDataWindows();  // "Form基本", "Form基本2", the gate
void registerSpanAndToolWindows(); // "Form档距", "Form_fσ"

inline void registerCommonWindows() {
    registerCommonDataWindows();
    registerSpanAndToolWindows();
}

}  // namespace kesta::common
