// The quad-bundle marking windows, registered under their names.
#pragma once

namespace kesta::calc::l {

void registerParallelQuadBundleWindow();  // "FormL9"

}  // namespace kesta::calc::l
