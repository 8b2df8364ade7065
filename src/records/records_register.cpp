/*
 * Makes the record book openable under the window name "FormA"; the registered function creates a
 * new RecordBookWindow per call.
 */
#include "records/records_register.h"

#include "records/record_book.h"
#include "session/window_registry.h"

namespace kesta::records {

void registerRecordBook() {
    shell::registerWindow("FormA", [](AppState& state, MainWindowLink& main) -> QWidget* {
        return new RecordBookWindow(state, main);
    });
}

}  // namespace kesta::records
