// The quad-bundle marking windows, registered under their names.
#pragma once

namespace kesta::calc::l {

void registerParallelQuadBundleWindow();  // "FormL9"
void registerSideQuadBundleWindow();      // "FormL10"

}  // namespace kesta::calc::l
