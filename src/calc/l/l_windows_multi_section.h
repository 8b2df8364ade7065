// The window of the continuous tightening of two or three sections, registered under its name.
#pragma once

namespace kesta::calc::l {

void registerMultiSectionWindow();  // "FormL4"

}  // namespace kesta::calc::l
