// The conductor-length window of the tightening chapter, registered under its name.
#pragma once

namespace kesta::calc::l {

void registerLineLengthWindow();  // "FormL1"

}  // namespace kesta::calc::l
