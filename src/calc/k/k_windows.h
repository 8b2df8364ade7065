// The windows of the sag-observation chapter, each registered under its name.
#pragma once

namespace kesta::calc::k {

void registerRulingSpanWindow();      // "FormK1"
void registerSagObservationWindow();  // "FormK2" (K2, K3, K4, K5, K6, K8)
void registerSpanSideAngleWindow();   // "FormK7"
void registerOuterPhaseSagWindow();   // "FormK10"

}  // namespace kesta::calc::k
