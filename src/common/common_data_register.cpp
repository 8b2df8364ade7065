/*
 * Hooks the two common-data windows and their gate into the shell through one call that registers
 * two window factories and one gate callback.
 */
#include "common/common_data_entry.h"
#include "common/common_data_gate.h"
#include "common/common_data_view.h"
#include "common/common_windows.h"
#include "session/window_registry.h"

namespace kesta::common {

void registerCommonDataWindows() {
    // The gate asks windowInstance for these same two names, so both places must change together.
    shell::registerWindow("Form基本", [](AppState& state, MainWindowLink& main) -> QWidget* {
        return new CommonDataEntryWindow(state, main);
    });
    shell::registerWindow("Form基本2", [](AppState& state, MainWindowLink& main) -> QWidget* {
        return new CommonDataViewWindow(state, main);
    });
    shell::setCommonDataGate([](AppState& state, MainWindowLink& main, shell::GateKind kind) {
        if (kind == shell::GateKind::Full)
            CheckCommonDataFull(state, main);
        else
            CheckCommonDataType(state, main);
    });
}

}  // namespace kesta::common
