// A main window in the records mode on a real document, with the record book's printing
// installed, and helpers to add records and open the record book of a type.
#pragma once

#include <QApplication>
#include <QPrinter>
#include <QTreeWidget>

#include "common/span_table_window.h"
#include "records/record_book.h"
#include "records/record_printing.h"
#include "records/records_register.h"
#include "session/window_registry.h"
#include "ui/shell_fixture.h"

namespace kesta::test {

// Puts a shell with a freshly made, open document and the record book's printing in place before a
// test, and undoes it afterwards. The print and show hooks outlive a test, so SetUp copies them
// first and TearDown writes the copies back last. Tests store rows with addRecord directly in the
// open document's database, then call open, which goes through the tree as a user would.
class RecordPrintingShellTest : public ShellTest {
protected:
    explicit RecordPrintingShellTest(QString documentName = "doc.qzd") : documentName_(std::move(documentName)) {}

    void SetUp() override {
        ShellTest::SetUp();
        // Copied before registerRecordBook and installRecordPrinting run, so whatever they or a
        // test put into the hooks is gone after TearDown.
        savedPrint = records::RecordBookWindow::printHook;
        savedUnload = records::RecordBookWindow::unloadHook;
        savedSpan = common::SpanTableWindow::printHook;
        savedShow = records::reportShowHook;
        savedSheet = records::sheetPrintHook;
        records::registerRecordBook();
        records::installRecordPrinting();
        records::programPrinter().setOutputFileName(QString());
        path = makeDocument(documentName_);
        start().OpenDocument(path);
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_TRUE(state->DocumentOpen);
        window->setRecordsMode(true);
        window->show();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window.get() && w->isVisible()) w->close();
        QApplication::processEvents();
        // processEvents alone does not carry out a pending deleteLater, so the closed windows are
        // deleted here, while the test's hooks are still set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shell::registerWindow("FormA", nullptr);
        records::programPrinter().setOutputFileName(QString());
        ShellTest::TearDown();
        records::RecordBookWindow::printHook = savedPrint;
        records::RecordBookWindow::unloadHook = savedUnload;
        common::SpanTableWindow::printHook = savedSpan;
        records::reportShowHook = savedShow;
        records::sheetPrintHook = savedSheet;
    }

    db::Database& db() { return *state->DocumentDatabase; }

    void addRecord(const std::string& table, int sequence, const std::string& id) {
        auto rs = db().openRecordset(table);
        rs->addNew();
        rs->setValue("序号", sequence);
        rs->setValue("编号", id);
        rs->update();
    }

    // Returns the first visible top-level "FormA", or null when there is none. A book left open
    // could be found instead of the new one, so close it before opening the next type.
    records::RecordBookWindow* open(const QString& key) {
        window->tree()->setCurrentItem(node(key));
        window->OpenSelectedEntry();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "FormA" && w->isVisible()) return qobject_cast<records::RecordBookWindow*>(w);
        return nullptr;
    }

    QString path;

private:
    QString documentName_;
    decltype(records::RecordBookWindow::printHook) savedPrint;
    decltype(records::RecordBookWindow::unloadHook) savedUnload;
    decltype(common::SpanTableWindow::printHook) savedSpan;
    decltype(records::reportShowHook) savedShow;
    decltype(records::sheetPrintHook) savedSheet;
};

}  // namespace kesta::test
