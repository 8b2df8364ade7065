// The record sheet: the selected record of the record book printed as a two-column sheet of
// names and values, with the type's title, the document file name and the record's 编号, the
// record's diagram for the diagram types, and then, for the attached-table types, the preview
// of the record's attached rows.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/recordset.h"
#include "platform/print/printer.h"

class QWidget;

namespace kesta::records {

// Opens the preview of the attached rows of the record (the banded report of the work table).
// attachedTable is the record's attached table ("附属" + key + work table + 序号), workTable
// the type's work table, which already holds the record's attached rows.
using AttachedTablePreview =
    std::function<void(const QString& attachedTable, const QString& workTable)>;

// The hint shown before the attached-table preview, title "打印".
extern const char* const kAttachedPreviewHint;

struct RecordSheetContext {
    QString title;         // text of the selected catalogue node
    QString key;           // key of the selected catalogue node, e.g. "J2"
    QString documentPath;  // the open document's path
    bool showsDiagram = false;        // the record book's ShowsDiagram
    bool showsAttachedTable = false;  // the record book's ShowsAttachedTable
    QString auxTableName;             // the record book's AuxTableName
    print::Orientation orientation = print::Orientation::Portrait;  // chosen in the printer dialog
    AttachedTablePreview previewAttachedTable;  // called for the attached-table types
    QWidget* parent = nullptr;                  // parent of the failure message
};

// One row of the sheet: the left pair (columns 12 and 45) and the right pair (66 and 100).
struct SheetRow {
    QString leftName, leftValue, rightName, rightValue;
};

// The file name of a document path: what follows the last "\" (or "/"); "" without one.
QString SheetFileName(const QString& path);
// The printed text of a field value.
QString SheetValueText(const db::Value& value, db::FieldType type);
// The rows of the current record of rs, split into the two columns.
std::vector<SheetRow> RecordSheetRows(db::Recordset& rs, const QString& documentPath);
// The diagram held in the record's "tu" field, decoded in memory; a null image when there is
// none or the bytes are no picture.
QImage RecordDiagram(db::Recordset& rs);

// Prints the sheet of the current record of rs on the target, then (attached-table types)
// calls the preview. A failure of the printer or the file is reported as " 无法打印 " with its
// cause and ends the print (no preview follows); a document dropped by the user is not reported.
void PrintRecordSheet(db::Recordset& rs, const RecordSheetContext& context,
                      print::PrinterTarget& target);

}  // namespace kesta::records
