// The window of the offset single-pole erection.
#pragma once

namespace kesta::calc::i {

void registerOffsetSinglePoleWindow();  // "FormI19"

}  // namespace kesta::calc::i
