/*
 * Registers the two guy windows by calling each one's own registration function.
 */
#include "calc/m/m_windows.h"

namespace kesta::calc::m {

void registerGuyWindows() {
    registerGuyAngleWindow();
    registerShockWaveWindow();
}

}  // namespace kesta::calc::m
