// The over-pull window of the tightening chapter, registered under its name.
#pragma once

namespace kesta::calc::l {

void registerOverPullWindow();  // "FormL3"

}  // namespace kesta::calc::l
