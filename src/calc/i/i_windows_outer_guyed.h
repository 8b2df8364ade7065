// The window of the gin pole suspended inside the tower with outer guys, registered under its name.
#pragma once

namespace kesta::calc::i {

void registerOuterGuyedPoleWindow();  // "FormI18"

}  // namespace kesta::calc::i
