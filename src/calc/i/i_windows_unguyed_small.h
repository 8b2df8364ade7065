// The unguyed small gin pole window of segmented tower assembly, registered under its name.
#pragma once

namespace kesta::calc::i {

void registerUnguyedSmallPoleWindow();  // "FormI17"

}  // namespace kesta::calc::i
