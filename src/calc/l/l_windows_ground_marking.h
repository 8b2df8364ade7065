// The window of the ground-marking tightening method, registered under its name.
#pragma once

namespace kesta::calc::l {

void registerGroundMarkingWindow();  // "FormL6"

}  // namespace kesta::calc::l
