// The window of the length adjustment from a measured sag, registered under its name.
#pragma once

namespace kesta::calc::l {

void registerSagAdjustmentWindow();  // "FormL5"

}  // namespace kesta::calc::l
