// The common line data: which layout a calculation type needs, and the gate that a new
// calculation of the twenty dependent types passes before its window opens.
#pragma once

#include <QString>

class QWidget;

namespace kesta {
struct AppState;
class MainWindowLink;
}  // namespace kesta

namespace kesta::common {

extern const char* const CommonDataTable;  // "基本资料"
extern const char* const LayoutFull;       // "线型温度": all seventeen fields
extern const char* const LayoutType;       // "线型": the conductor and ground-wire types only

// The layout for a calculation table: "线型温度", "线型", or "" for any other table.
QString CommonDataLayoutOf(const QString& table);
// The layout of the current calculation (the table of CurrentRecordset); "" without one.
QString CommonDataLayoutOf(const AppState& state);

// The gates: show "Form基本" (entry, modeless) when the data the calculation needs are
// missing, else "Form基本2" (view, modeless). The full gate needs "地线型号" and
// "现场最低温度(℃)", the type gate "地线型号" alone, both from the first record.
void CheckCommonDataFull(AppState& state, MainWindowLink& main);
void CheckCommonDataType(AppState& state, MainWindowLink& main);

// The placement of both common-data windows: centred when the screen is more than 600 pixels
// high, else at the top left corner.
void placeCommonDataWindow(QWidget* window);

}  // namespace kesta::common
