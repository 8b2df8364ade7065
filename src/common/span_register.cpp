#include "common/common_windows.h"

#include "common/fsigma_window.h"
#include "common/span_table_window.h"
#include "session/main_window_link.h"
#include "session/window_registry.h"

namespace kesta::common {

void registerSpanAndToolWindows() {
    // A span table that cannot load gives no window: the opener reports that if it wants.
    shell::registerDialog(QStringLiteral("Form档距"), [](AppState& state, MainWindowLink& main) -> QWidget* {
        return SpanTableWindow::create(state, main.widget());
    });
    shell::registerDialog(QStringLiteral("Form_fσ"), [](AppState& state, MainWindowLink& main) -> QWidget* {
        return new FSigmaWindow(state, main.selectedNodeText(), main.widget());
    });
}

}  // namespace kesta::common
