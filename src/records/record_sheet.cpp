#include "records/record_sheet.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <system_error>

#include "platform/numbers/number_text.h"
#include "platform/print/printer_targets.h"
#include "platform/report/text_fit.h"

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

// The texts of a row measured on the printer's target in the printer's font at any size.
class SheetMeasure : public report::TextMeasure {
public:
    SheetMeasure(const print::PrinterTarget& target, const print::PrintFont& font) : target_(target), font_(font) {}
    double advance(const QString& text, double points) const override { return target_.textWidth(text, at(points)); }
    double lineHeight(double points) const override { return target_.lineHeight(at(points)); }

private:
    print::PrintFont at(double points) const {
        print::PrintFont f = font_;
        f.size = points;
        return f;
    }
    const print::PrinterTarget& target_;
    print::PrintFont font_;
};

// A text of a row within its column from x to right, fitted as a report fits a text in its
// box (the row's height in the printer's font; down to the reports' least size).
struct Cell {
    double x = 0;
    report::BoxFit fit;
    std::size_t room = 1;  // the lines that the row holds
    // How far its lines reach below the row's base line: 0 when they fit the row.
    double below = 0;
};

Cell fitCell(const print::PrinterTarget& target, const print::PrintFont& font, const QString& text, double x,
             double right) {
    Cell cell{x, {}, 1, 0};
    if (text.isEmpty()) return cell;
    const SheetMeasure measure(target, font);
    const double rowHeight = target.lineHeight(font);
    cell.fit = report::fitInBox(text, font.size, report::MinFontPoints, right - x, rowHeight, measure);
    cell.room = static_cast<std::size_t>(report::linesRoom(rowHeight, cell.fit.lineHeight));
    const std::size_t lines = cell.fit.lines.size();
    if (lines > cell.room) cell.below = cell.fit.lineHeight * static_cast<double>(lines - cell.room);
    return cell;
}

// Prints a fitted text of the row whose top is at y: the lines that the row holds stand on its
// base line, those it cannot hold follow below it (the row grows by them). The printer's font
// is its own again afterwards.
void printCell(print::Printer& printer, const Cell& cell, double y) {
    if (cell.fit.lines.empty()) return;
    const print::PrintFont own = printer.Font;
    const double rowHeight = printer.TextHeight();
    printer.Font.size = cell.fit.points;
    const double held = static_cast<double>(std::min(cell.fit.lines.size(), cell.room));
    double top = y + rowHeight - cell.fit.lineHeight * held;
    for (const QString& line : cell.fit.lines) {
        printer.CurrentX = cell.x;
        printer.CurrentY = top;
        printer.Print({line});
        top += cell.fit.lineHeight;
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

        // The rows, each closed by a rule; 45 rows a page. A row whose text takes more lines than
        // the row holds grows by them, and the rows after it move down: a row that would then
        // reach below the page (or below where a full page's last row ends, when the page is
        // shorter) starts the next page.
        std::vector<SheetRow> rows;
        step([&] { rows = RecordSheetRows(rs, context.documentPath); });
        int j = 0;
        double grown = 0;  // by the rows of this page so far
        const double column = target.columnWidth(printer.Font);
        const double rowHeight = printer.TextHeight();
        const double bottom = std::max(printer.ScaleHeight(), kFirstRowY + kRowPitch * (kRowsPerPage - 1) + rowHeight);
        auto at = [column](int tab) { return (tab - 1) * column; };
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const SheetRow& row = rows[r];
            // Each text in its column, up to the next one (the first row's value, which stands
            // alone, up to the rule's end).
            std::vector<Cell> cells = {
                fitCell(target, printer.Font, row.leftName, at(12), at(45) - column),
                fitCell(target, printer.Font, row.leftValue, at(45), (r == 0 ? kRuleRight : at(66)) - column)};
            if (r > 0) {
                cells.push_back(fitCell(target, printer.Font, row.rightName, at(66), at(100) - column));
                cells.push_back(fitCell(target, printer.Font, row.rightValue, at(100), kRuleRight));
            }
            double below = 0;
            for (const Cell& c : cells) below = std::max(below, c.below);
            if (j > 0 && printer.CurrentY + rowHeight + below > bottom) {
                printer.NewPage();
                j = 0;
                grown = 0;
                printer.CurrentY = kFirstRowY;
            }
            const double y = printer.CurrentY;
            for (const Cell& c : cells) printCell(printer, c, y);
            grown += below;
            printer.CurrentX = 0;
            printer.CurrentY = y + rowHeight + below;
            ++j;
            if (r + 1 == rows.size()) printer.DrawWidth = kThickRule;
            printer.Line(kRuleLeft, printer.CurrentY, kRuleRight, printer.CurrentY);
            j %= kRowsPerPage;
            if (j == 0) {
                printer.NewPage();
                grown = 0;
            }
            printer.CurrentY = kFirstRowY + kRowPitch * j + grown;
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
