// Opening a document that holds every table and 10,000 records in one of them, and building
// the catalogue tree: the time from the open until the tree stands.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench_document.h"

#include "platform/db/recordset.h"
#include "platform/ui/dialogs.h"
#include "shell/app_state.h"
#include "shell/main_window.h"

namespace {

QString g_document;

void BM_OpenDocumentAndBuildTree(benchmark::State& st) {
    kesta::AppState state;
    kesta::MainWindow window(state);
    window.Form_Load();
    for (auto _ : st) {
        window.OpenDocument(g_document);
        if (!state.DocumentOpen) st.SkipWithError("the document did not open");
        window.mnuClose_Click();
    }
}
BENCHMARK(BM_OpenDocumentAndBuildTree)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) {
        g_document = kesta::bench::makeDocumentWithRecords(home, "K1代表档距", "K1");
    });
}
