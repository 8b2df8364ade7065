// Opening a document that holds every table and 10,000 records in one of them, and building
// the catalogue tree: the time from the open until the tree stands.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    QApplication app(argc, argv);
    kesta::ui::Dialogs::install(std::make_unique<kesta::ui::ScriptedDialogs>());

    g_document = home.filePath("bench.qzd");
    QFile::copy(QStringLiteral(KESTA_TEMPLATE_PATH), g_document);
    {
        auto db = kesta::db::Database::open(g_document.toStdString());
        db->beginTrans();
        auto rs = db->openRecordset("K1代表档距");
        for (int i = 1; i <= 10000; ++i) {
            rs->addNew();
            rs->setValue("序号", kesta::db::Value(i));
            rs->setValue("编号", kesta::db::Value("K1-" + std::to_string(i)));
            rs->setValue("计算日期", kesta::db::Value("2026-12-15 9:30"));
            rs->setValue("——————计算结果——————", kesta::db::Value(" "));
            rs->update();
        }
        db->commitTrans();
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
