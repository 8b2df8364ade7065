#include "records/record_sheet.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <system_error>

#include "platform/numbers/number_text.h"
#include "platform/print/printer_targets.h"
#include "platform/report/report.h"

namespace kesta::records {

const char* const kAttachedPreviewHint = " 预览后请单击预览窗口左上方“打印”按钮进行打印 ";

namespace {

constexpr double kRuleLeft = 1000;
constexpr double kRuleRight = 14000;
constexpr double kFirstRowY = 600;
constexpr double kRowPitch = 250;
constexpr int kRowsPerPage = 45;
constexpr int kThickRule = 6;

// Runs one step of the sheet; a step that fails loses its own output only.
template <typename F>
void step(F&& f) {
    try {
        f();
    } catch (const print::PrintError&) {
        throw;
    } catch (...) {
    }
}

// A single-precision value as its 7 significant digits.
double singleDigits(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    if (r.ec != std::errc()) return v;
    double back = v;
    std::from_chars(buf, r.ptr, back);
    return back;
}

// The lines of the text no wider than width in the printer's font, broken between characters.
std::vector<QString> brokenLines(const print::Printer& printer, const QString& text, double width) {
    std::vector<QString> lines;
    QString line;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = line + text.mid(i, n);
        if (!line.isEmpty() && printer.TextWidth(next) > width) {
            lines.push_back(line);
            line = text.mid(i, n);
        } else {
            line = next;
        }
        i += n;
    }
    if (!line.isEmpty()) lines.push_back(line);
    return lines;
}

// Prints a text of a row, its top at y, within its column from x to right: in the printer's font
// when it fits, else (as a report fits a text in its box) in the first smaller size, by half
// points down to the reports' least, at which its lines fit the width and the row's height; at
// the least size, the lines that fit the row. The lines stand on the row's base line.
void printCell(print::Printer& printer, const QString& text, double x, double right, double y) {
    if (text.isEmpty()) return;
    const print::PrintFont own = printer.Font;
    const double rowHeight = printer.TextHeight();
    const double width = right - x;
    const double least = std::min(own.size, report::MinFontPoints);
    std::vector<QString> lines;
    for (double size = own.size;; size = std::max(least, size - 0.5)) {
        printer.Font.size = size;
        const std::size_t room =
            std::max<std::size_t>(1, static_cast<std::size_t>(rowHeight / std::max(1.0, printer.TextHeight())));
        if (printer.TextWidth(text) <= width) {
            lines = {text};
            break;
        }
        lines = brokenLines(printer, text, width);
        if (lines.size() <= room) break;
        if (size <= least) {
            lines.resize(room);
            break;
        }
    }
    const double lineHeight = printer.TextHeight();
    double top = y + (rowHeight - lineHeight * static_cast<double>(lines.size()));
    for (const QString& line : lines) {
        printer.CurrentX = x;
        printer.CurrentY = top;
        printer.Print({line});
        top += lineHeight;
    }
    printer.Font = own;
}

}  // namespace

QString SheetFileName(const QString& path) {
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (path[i] == QLatin1Char('\\') || path[i] == QLatin1Char('/')) return path.mid(i + 1);
    return QString();
}

QString SheetValueText(const db::Value& value, db::FieldType type) {
    switch (value.kind()) {
    case db::Value::Kind::Null:
        return QString();
    case db::Value::Kind::Integer:
        if (type == db::FieldType::Boolean)
            return value.toInt() != 0 ? QStringLiteral("True") : QStringLiteral("False");
        return QString::fromStdString(value.toText());
    case db::Value::Kind::Double: {
        double v = value.toDouble();
        if (type == db::FieldType::Single) v = singleDigits(v);
        return QString::fromStdString(common::NumberText(v));
    }
    case db::Value::Kind::Text:
    case db::Value::Kind::Bytes:
        break;
    }
    return QString::fromStdString(value.toText());
}

std::vector<SheetRow> RecordSheetRows(db::Recordset& rs, const QString& documentPath) {
    struct Entry {
        QString name, value;
    };
    std::vector<Entry> entries;
    Entry first{QStringLiteral("文件-编号"), SheetFileName(documentPath) + QStringLiteral("-")};
    step([&] { first.value += QString::fromStdString(rs.value(1).toText()); });
    entries.push_back(first);
    const int count = rs.fieldCount();
    for (int i = 2; i < count; ++i) {
        step([&] {
            db::Field f = rs.field(i);
            if (db::sameName(f.name(), "tu")) return;
            const db::Value v = f.value();
            if (v.isNull()) return;
            entries.push_back({QString::fromStdString(f.name()), SheetValueText(v, f.type())});
        });
    }
    // Entries from position n/2 + 2 on form the right column, beside entries 2, 3, ...
    const int n = static_cast<int>(entries.size());
    const int rows = n / 2 + 1;
    const int rightStart = n / 2 + 2;
    std::vector<SheetRow> out(rows);
    out[0].leftName = entries[0].name;
    out[0].leftValue = entries[0].value;
    for (int r = 2; r <= rows; ++r) {
        SheetRow& row = out[r - 1];
        row.leftName = entries[r - 1].name;
        row.leftValue = entries[r - 1].value;
        const int right = rightStart + r - 2;
        if (right <= n) {
            row.rightName = entries[right - 1].name;
            row.rightValue = entries[right - 1].value;
        }
    }
    return out;
}

QImage RecordDiagram(db::Recordset& rs) {
    const int index = rs.fieldIndex("tu");
    if (index < 0) return QImage();
    const db::Value v = rs.value(index);
    if (v.kind() != db::Value::Kind::Bytes) return QImage();
    const db::Bytes bytes = v.toBytes();
    if (bytes.empty()) return QImage();
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()));
}

void PrintRecordSheet(db::Recordset& rs, const RecordSheetContext& context,
                      print::PrinterTarget& target) {
    print::Printer printer(target);
    printer.setOrientation(context.orientation);
    try {
        // Title and head rule.
        printer.CurrentX = 0;
        printer.CurrentY = 300;
        printer.Print({print::Tab{12}, context.title});
        printer.DrawWidth = kThickRule;
        printer.CurrentY = kFirstRowY;
        printer.Line(kRuleLeft, kFirstRowY, kRuleRight, kFirstRowY);
        printer.DrawWidth = 1;

        // The rows, each closed by a rule; 45 rows a page.
        std::vector<SheetRow> rows;
        step([&] { rows = RecordSheetRows(rs, context.documentPath); });
        int j = 0;
        const double column = target.columnWidth(printer.Font);
        auto at = [column](int tab) { return (tab - 1) * column; };
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const SheetRow& row = rows[r];
            // Each text in its column, up to the next one (the first row's value, which stands
            // alone, up to the rule's end).
            const double y = printer.CurrentY;
            printCell(printer, row.leftName, at(12), at(45) - column, y);
            printCell(printer, row.leftValue, at(45), (r == 0 ? kRuleRight : at(66)) - column, y);
            if (r > 0) {
                printCell(printer, row.rightName, at(66), at(100) - column, y);
                printCell(printer, row.rightValue, at(100), kRuleRight, y);
            }
            printer.CurrentX = 0;
            printer.CurrentY = y + printer.TextHeight();
            ++j;
            if (r + 1 == rows.size()) printer.DrawWidth = kThickRule;
            printer.Line(kRuleLeft, printer.CurrentY, kRuleRight, printer.CurrentY);
            j %= kRowsPerPage;
            if (j == 0) printer.NewPage();
            printer.CurrentY = kFirstRowY + kRowPitch * j;
        }

        // The diagram below the rows.
        if (context.showsDiagram) {
            step([&] { printer.PaintPicture(RecordDiagram(rs), kRuleLeft, printer.CurrentY + 200); });
        }
        printer.EndDoc();
    } catch (const print::PrintError& e) {
        // A sheet that could not be printed ends the print: its attached rows do not follow.
        print::reportFailure(context.parent, e.cause);
        return;
    }

    if (context.showsAttachedTable && context.previewAttachedTable) {
        QString attached;
        step([&] {
            attached = QStringLiteral("附属") + context.key + context.auxTableName +
                       QString::number(rs.value(0).toInt());
        });
        step([&] { context.previewAttachedTable(attached, context.auxTableName); });
    }
}

}  // namespace kesta::records
