// The inclined-section sag observation window, registered under its name.
#pragma once

namespace kesta::calc::k {

void registerInclinedSagWindow();  // "FormK9"

}  // namespace kesta::calc::k
