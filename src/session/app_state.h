// The program state: the handful of values through which the main window, the document
// lifecycle, the catalogue, the record book and the calculation windows hand each other the
// open document, the current calculation table and the mode in which a calculation window
// opens. One instance lives for the whole run, on the user-interface thread; it is handed to
// every window that needs it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace kesta {

namespace records {
class DataEnv;
}

struct AppState {
    QString CommandLineArg;
    QString CurrentDocumentPath;
    std::unique_ptr<db::Database> DocumentDatabase;
    std::unique_ptr<db::Recordset> CurrentRecordset;
    std::int32_t MaxSequenceNo = 0;
    QString AppFolder;  // ends with "/"
    bool DocumentOpen = false;
    bool NewCalculation = false;
    bool EditCurrentRecord = false;
    bool PrefillFromRecord = false;
    QString EnteredPassword;
    std::int32_t SelectedListIndex = 0;
    bool TraceEnabled = false;
    bool StopRequested = false;
    std::int16_t CalcWindowState = 0;  // 0 normal, 2 maximised
    // The report data environment: created on first use, connected to the open document,
    // released when the document closes.
    std::shared_ptr<records::DataEnv> DataEnvironment;
};

}  // namespace kesta
