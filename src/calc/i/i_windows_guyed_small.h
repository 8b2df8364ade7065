// The window of segmented tower assembly with a gin pole on the tower held by outer guys.
#pragma once

namespace kesta::calc::i {

void registerGuyedSmallPoleWindow();  // "FormI10"

}  // namespace kesta::calc::i
