// Opening a document that holds every table and many records in one of them (10,000 and
// 100,000), and building the catalogue tree: the time from the open until the tree stands. The
// open's check alone is measured too, the full integrity check the open makes against the
// quick check that leaves out the comparison of the indexes with their tables.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>

#include "bench_document.h"

#include "document/document.h"
#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "shell/app_state.h"
#include "shell/main_window.h"

namespace {

std::map<int, QString> g_documents;  // by number of records

void BM_OpenDocumentAndBuildTree(benchmark::State& st) {
    const QString document = g_documents.at(static_cast<int>(st.range(0)));
    kesta::AppState state;
    kesta::MainWindow window(state);
    window.Form_Load();
    for (auto _ : st) {
        window.OpenDocument(document);
        if (!state.DocumentOpen) st.SkipWithError("the document did not open");
        window.mnuClose_Click();
    }
}
BENCHMARK(BM_OpenDocumentAndBuildTree)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The read-only open and its check: range(1) 1 for the program's check (the full integrity
// check), 0 for PRAGMA quick_check.
void BM_OpenCheck(benchmark::State& st) {
    const std::string document = g_documents.at(static_cast<int>(st.range(0))).toStdString();
    const bool full = st.range(1) != 0;
    for (auto _ : st) {
        auto db = kesta::db::Database::open(document, kesta::db::OpenMode::ReadOnly);
        if (full) {
            kesta::document::checkIntegrity(*db);
        } else {
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(db->handle(), "PRAGMA quick_check(1)", -1, &s, nullptr);
            if (sqlite3_step(s) != SQLITE_ROW) st.SkipWithError("quick_check failed");
            sqlite3_finalize(s);
        }
    }
}
BENCHMARK(BM_OpenCheck)
    ->ArgNames({"records", "full"})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) {
        for (int count : {10000, 100000})
            g_documents[count] = kesta::bench::makeDocumentWithRecords(
                home, "K1代表档距", "K1", count, QString("bench-%1.qzd").arg(count));
    });
}
