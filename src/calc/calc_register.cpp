#include "calc/framework/calc_window.h"
#include "calc/k/k_windows.h"

namespace kesta::calc {

void registerCalcWindows() {
    k::registerRulingSpanWindow();
    k::registerSagObservationWindow();
    k::registerSpanSideAngleWindow();
    k::registerOuterPhaseSagWindow();
}

}  // namespace kesta::calc
