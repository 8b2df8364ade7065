// Opening a document until its catalogue tree stands, against a plain open of the same file in
// the same run:
// - BM_OpenCleanlyClosed: a document the program itself closed last, unchanged since (the
//   open skips the check), against a plain open that reads the schema and counts the records
//   of the full table;
// - BM_OpenFirstTime: the same document with no record of that close (the open checks it in
//   full, as for any file from elsewhere), against a plain open that runs the same full check
//   (PRAGMA integrity_check) before it reads the schema and counts the records.
// The documents (one per argument, named in the label): 10,000 K9 records with every field and a
// 4-row attached table each; 10,000 K1 records; 10,000 I6 four-point erection records with every
// field and a diagram ("tu", PNG) each; 10,000 N1 crossing records with every field and a 4-row
// attached span table ("附属N1档距" & 序号) each. The reported time is the program's;
// "plain_ms" is the baseline's, "ratio" program/plain and "checks" the full checks made per open.
// The open's check alone is measured too, the full integrity check the open makes against the
// quick check that leaves out the comparison of the indexes with their tables.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <vector>

#include "bench_document.h"

#include "document/document.h"
#include "platform/db/file_state.h"
#include "platform/db/recordset.h"
#include "platform/settings/clean_close.h"
#include "platform/ui/dialogs.h"
#include "session/app_state.h"
#include "shell/main_window.h"

namespace {

struct BenchDocument {
    const char* label;
    QString path;
    std::string table;
};
std::vector<BenchDocument> g_documents;  // by argument

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The baseline: open the file, run the full check when asked, read the schema and count the
// records of the table.
double plainOpenMs(const BenchDocument& doc, bool fullCheck, long long& records) {
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    records = -1;
    if (sqlite3_open_v2(doc.path.toStdString().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        bool sound = true;
        if (fullCheck) {
            sqlite3_stmt* s = nullptr;
            sound = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr) == SQLITE_OK &&
                    sqlite3_step(s) == SQLITE_ROW &&
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
            sqlite3_finalize(s);
        }
        const std::string sql = "SELECT count(*) FROM \"" + doc.table + "\"";
        sqlite3_stmt* s = nullptr;
        if (sound && sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            records = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return msSince(t);
}

void openAgainstPlain(benchmark::State& st, bool cleanlyClosed) {
    const BenchDocument& doc = g_documents.at(static_cast<std::size_t>(st.range(0)));
    st.SetLabel(doc.label);
    kesta::AppState state;
    kesta::MainWindow window(state);
    window.Form_Load();
    // The program's own session and clean close.
    window.OpenDocument(doc.path);
    window.mnuClose_Click();
    double programMs = 0, plainMs = 0;
    std::uint64_t checks = 0;
    for (auto _ : st) {
        if (!cleanlyClosed) kesta::settings::ForgetCleanClose(doc.path);
        const std::uint64_t before = kesta::db::integrityChecksMade();
        QElapsedTimer t;
        t.start();
        window.OpenDocument(doc.path);
        const double p = msSince(t);
        checks += kesta::db::integrityChecksMade() - before;
        if (!state.DocumentOpen) {
            st.SkipWithError("the document did not open");
            return;
        }
        window.mnuClose_Click();
        long long records = 0;
        plainMs += plainOpenMs(doc, !cleanlyClosed, records);
        if (records != 10000) {
            st.SkipWithError("the plain open did not count the records");
            return;
        }
        programMs += p;
        st.SetIterationTime(p / 1e3);
    }
    st.counters["plain_ms"] = benchmark::Counter(plainMs, benchmark::Counter::kAvgIterations);
    st.counters["program_ms"] = benchmark::Counter(programMs, benchmark::Counter::kAvgIterations);
    st.counters["ratio"] = plainMs > 0 ? programMs / plainMs : 0.0;
    st.counters["checks"] = benchmark::Counter(static_cast<double>(checks), benchmark::Counter::kAvgIterations);
}

void BM_OpenCleanlyClosed(benchmark::State& st) { openAgainstPlain(st, true); }
void BM_OpenFirstTime(benchmark::State& st) { openAgainstPlain(st, false); }
BENCHMARK(BM_OpenCleanlyClosed)
    ->ArgName("document")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenFirstTime)
    ->ArgName("document")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The read-only open and its check: range(1) 1 for the program's check (the full integrity
// check), 0 for PRAGMA quick_check.
void BM_OpenCheck(benchmark::State& st) {
    const BenchDocument& doc = g_documents.at(static_cast<std::size_t>(st.range(0)));
    st.SetLabel(doc.label);
    const std::string document = doc.path.toStdString();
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
    ->ArgNames({"document", "full"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) {
        using namespace kesta::bench;
        g_documents = {
            {"K9, attached tables", makeDocumentWithAttachedTables(home, "K9倾斜档", "K9", "连倾档距", 10000, 4, "bench-k9.qzd"),
             "K9倾斜档"},
            {"K1", makeDocumentWithRecords(home, "K1代表档距", "K1", 10000, "bench-k1.qzd"), "K1代表档距"},
            {"I6, diagrams", makeDocumentWithFilledRecords(home, "I6四点吊", "I6", 10000, "bench-i6.qzd", diagramPng()),
             "I6四点吊"},
            {"N1, attached tables", makeDocumentWithAttachedTables(home, "N1交叉跨越", "N1", "档距", 10000, 4, "bench-n1.qzd"),
             "N1交叉跨越"},
        };
    });
}
