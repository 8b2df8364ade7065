#include "calc/framework/calc_window.h"
#include "calc/i/i_windows.h"
#include "calc/k/k_windows.h"

namespace kesta::calc {

void registerCalcWindows() {
    i::registerTowerWeightWindow();
    i::registerFallingGinPoleWindow();
    k::registerRulingSpanWindow();
    k::registerSagObservationWindow();
    k::registerSpanSideAngleWindow();
    k::registerOuterPhaseSagWindow();
}

}  // namespace kesta::calc
