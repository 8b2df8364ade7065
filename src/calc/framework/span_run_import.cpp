#include "calc/framework/span_run_import.h"

#include <QDialog>
#include <QPointer>
#include <memory>
#include <stdexcept>

#include "common/routines/number_text.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "shell/app_state.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"

namespace kesta::calc {

std::vector<SpanRunRow> ShowSpanTableAndReadRun(QWidget* owner, AppState& state, MainWindow& main) {
    const shell::DialogFactory factory = shell::findDialog("Form档距");
    if (!factory) throw std::runtime_error("no span table window");
    QPointer<QWidget> form = factory(state, main);
    auto* dialog = qobject_cast<QDialog*>(form.data());
    if (!dialog) {
        delete form.data();
        throw std::runtime_error("the span table window did not load");
    }
    // Stacked over the calculation window (the main window is hidden while it is open).
    if (owner) dialog->setParent(owner, dialog->windowFlags());
    dialog->exec();
    delete form.data();

    if (!state.DocumentDatabase) throw std::runtime_error("no document");
    std::unique_ptr<db::Recordset> run =
        state.DocumentDatabase->openRecordset("公共档距temp", db::RecordsetType::Table, db::DenyWrite);
    std::vector<SpanRunRow> rows;
    for (run->moveFirst(); !run->eof(); run->moveNext())
        rows.push_back({run->value("杆号"), run->value("档距(m)"), run->value("悬挂点高差(m)"),
                        run->value("悬挂点升降(+或-)"), run->value("转角(度)")});
    return rows;
}

void EmptyWorkTable(db::Database& database, const std::string& table) {
    auto rs = database.openRecordset(table);
    for (rs->moveFirst(); !rs->eof(); rs->moveFirst()) rs->deleteCurrent();
}

void NormaliseSpanWorkTable(db::Database& database, const std::string& table) {
    auto rs = database.openRecordset(table);
    const long n = rs->recordCount();
    if (n == 0) return;
    rs->moveFirst();
    for (long i = 0; i < n && !rs->eof(); ++i, rs->moveNext()) {
        rs->edit();
        for (int f = 0; f < 3 && f < rs->fieldCount(); ++f) {
            const db::Value v = rs->value(f);
            rs->setValue(f, db::Value(v.isNull() ? std::string() : common::FormatMagnitude(v.toText())));
        }
        rs->update();
    }
}

void ReplaceWorkTableByRun(db::Database& database, const std::string& table, const std::vector<SpanRunRow>& run) {
    database.beginTrans();
    try {
        EmptyWorkTable(database, table);
        auto rs = database.openRecordset(table);
        for (const SpanRunRow& row : run) {
            rs->addNew();
            rs->setValue("杆号", row.towerNo);
            rs->setValue("档距(m)", row.span);
            rs->setValue("悬挂点高差(m)", row.heightDiff);
            rs->update();
        }
        rs.reset();
        database.commitTrans();
    } catch (...) {
        if (database.inTransaction()) {
            try {
                database.rollback();
            } catch (...) {
            }
        }
        throw;
    }
}

QString SpanRunText(const db::Value& v) {
    if (v.isNull()) throw std::runtime_error("null value in the exported run");
    return QString::fromStdString(v.toText());
}

}  // namespace kesta::calc
