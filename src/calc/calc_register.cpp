#include "calc/framework/calc_window.h"
#include "calc/g/g_windows_cross_line.h"
#include "calc/g/g_windows_foundation_checks.h"
#include "calc/i/i_windows.h"
#include "calc/j/j_windows.h"
#include "calc/k/k_windows.h"
#include "calc/k/k_windows_inclined.h"
#include "calc/l/l_windows.h"

namespace kesta::calc {

void registerCalcWindows() {
    g::registerCrossLineWindows();
    g::registerHalfDiagonalSettingOutWindow();
    g::registerLegTopCheckWindow();
    i::registerTowerWeightWindow();
    i::registerFallingGinPoleWindow();
    j::registerReelLayoutWindow();
    j::registerTensionStringingWindow();
    k::registerRulingSpanWindow();
    k::registerSagObservationWindow();
    k::registerSpanSideAngleWindow();
    k::registerOuterPhaseSagWindow();
    k::registerInclinedSagWindow();
    l::registerSectionalTighteningWindow();
}

}  // namespace kesta::calc
