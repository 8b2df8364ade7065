// Listing a calculation table of 10,000 records in the record book: the time of one full fill
// of the record list (what the window does on every activation).
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include "bench_document.h"

#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "records/record_book.h"
#include "records/records_register.h"
#include "shell/app_state.h"
#include "shell/main_window.h"

namespace {

QString g_document;

QTreeWidgetItem* findNode(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

void BM_RecordBookListsTenThousandRecords(benchmark::State& st) {
    kesta::AppState state;
    kesta::MainWindow window(state);
    window.Form_Load();
    window.OpenDocument(g_document);
    if (!state.DocumentOpen) {
        st.SkipWithError("the document did not open");
        return;
    }
    window.setRecordsMode(true);
    QTreeWidgetItem* node = findNode(window.tree(), QStringLiteral("C1"));
    if (!node) {
        st.SkipWithError("no catalogue node C1");
        return;
    }
    window.tree()->setCurrentItem(node);
    window.OpenSelectedEntry();
    kesta::records::RecordBookWindow* book = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "FormA" && w->isVisible()) book = qobject_cast<kesta::records::RecordBookWindow*>(w);
    if (!book) {
        st.SkipWithError("the record book did not open");
        return;
    }
    for (auto _ : st) book->F_list();
    if (book->list1()->topLevelItemCount() != 10000) st.SkipWithError("the list does not hold every record");
    book->close();
    window.mnuClose_Click();
}
BENCHMARK(BM_RecordBookListsTenThousandRecords)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) {
        kesta::records::registerRecordBook();
        g_document = kesta::bench::makeDocumentWithRecords(home, "C1方坑", "C1");
    });
}
