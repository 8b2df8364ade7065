// The steps the cableway-window tests share: leaving a box as a click into the identifier box
// does, typing a list of boxes, reading a stored record after its head, and printing the record
// book's selected record as a record sheet.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <string>
#include <utility>
#include <vector>

#include "platform/print/printer.h"
#include "records/record_printing.h"
#include "records/record_sheet.h"
#include "ui/calc/calc_test_fixture.h"

namespace kesta::test {

using Values = std::vector<std::pair<const char*, const char*>>;

template <class W>
class CablewayFixture : public CalcFixture<W> {
protected:
    using CalcFixture<W>::CalcFixture;

    static void leaveBox(W* w) {
        w->identifierBox()->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // Types each value into its emptied box and leaves it.
    static void typeAll(W* w, const Values& values) {
        for (const auto& [name, value] : values) {
            QLineEdit* box = w->template findChild<QLineEdit*>(name);
            box->clear();
            CalcFixture<W>::type(box, value);
            leaveBox(w);
        }
    }
    // The record after its head ("序号", "编号", "计算日期"), in table order, and its "序号".
    FieldList storedRecord(const std::string& id, long long& seq) {
        FieldList out;
        auto rs = this->db().openRecordset(this->spec.table);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (rs->value("编号").toText() != id) continue;
            seq = rs->value("序号").toInt();
            EXPECT_FALSE(rs->value("计算日期").toText().empty());
            for (int i = 3; i < rs->fieldCount(); ++i)
                out.emplace_back(rs->definition().fields[static_cast<std::size_t>(i)].name, rs->value(i).toText());
        }
        return out;
    }
    // The texts of the one record sheet that " 打印下表 " prints for the selected record, each
    // followed by "|"; empty when it printed no sheet or more than one.
    QString printedSheet(records::RecordBookWindow* b) {
        const auto savedSheet = records::sheetPrintHook;
        print::RecordingTarget sheets;
        records::sheetPrintHook = [&](db::Recordset& rs, const records::RecordSheetContext& context, QPrinter&) {
            records::PrintRecordSheet(rs, context, sheets);
        };
        records::installRecordPrinting();
        b->Toolbar_ButtonClick("print3");
        CalcFixture<W>::flush();
        records::sheetPrintHook = savedSheet;
        EXPECT_EQ(sheets.documents.size(), 1u);
        QString printed;
        if (sheets.documents.size() != 1) return printed;
        for (const print::PrintPage& page : sheets.documents[0].pages)
            for (const print::PrintOp& op : page.ops) printed += op.text + "|";
        return printed;
    }
};

}  // namespace kesta::test
