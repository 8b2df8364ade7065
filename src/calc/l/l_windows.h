// The windows of the tightening chapter, each registered under its name.
#pragma once

namespace kesta::calc::l {

void registerSectionalTighteningWindow();  // "FormJ2"

}  // namespace kesta::calc::l
