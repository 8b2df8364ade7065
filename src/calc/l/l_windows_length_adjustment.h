// The length-adjustment windows of the tightening chapter, each registered under its name.
#pragma once

namespace kesta::calc::l {

void registerArbitraryTensionWindow();  // "FormL2"

}  // namespace kesta::calc::l
