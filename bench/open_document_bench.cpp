// Opening a document until its catalogue tree stands, against a plain open of the same file in
// the same run:
// - BM_OpenCleanlyClosed: a document the program itself closed last, unchanged since (the
//   open skips the check), against a plain open that reads the schema and counts the records
//   of the full table;
// - BM_OpenFirstTime: the same document with no record of that close (the open checks it in
//   full, as for any file from elsewhere, or after the program was killed), against a plain
//   open that runs the same full check (PRAGMA integrity_check) before it reads the schema and
//   counts the records.
// The documents (one per argument, named in the label): 1,000, 10,000 and 50,000 K9 records
// with every field and a 4-row attached table each (as many tables in the document); 10,000 K1
// records; 10,000 I6 four-point erection records with every field and a diagram ("tu", PNG)
// each; 10,000 N1 crossing records with every field and a 4-row attached span table
// ("附属N1档距" & 序号) each. The reported time is the program's; "plain_ms" is the baseline's,
// "ratio" program/plain and "checks" the full checks made per open.
// BM_OpenPeakMemory: the peak memory of an open with the full check against that of a clean
// open of the same document, each the first open of a process of its own ("full_mb",
// "clean_mb", "ratio" full/clean; the growth of the peak over what the process held before the
// open), and the peak of the check's child program ("checker_mb", its whole peak).
// The open's check alone is measured too, the full integrity check the open makes against the
// quick check that leaves out the comparison of the indexes with their tables.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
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
    std::string label;
    QString path;
    std::string table;
    int records = 10000;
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
        if (records != doc.records) {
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
constexpr int DocumentCount = 6;
BENCHMARK(BM_OpenCleanlyClosed)
    ->ArgName("document")
    ->DenseRange(0, DocumentCount - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenFirstTime)
    ->ArgName("document")
    ->DenseRange(0, DocumentCount - 1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// A value of the process's status in kB ("VmHWM", "VmRSS"); 0 when it cannot be read.
long statusKb(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, name.size() + 1, name + ":") == 0) return std::stol(line.substr(name.size() + 1));
    return 0;
}

// In a process of its own, so that no memory freed by an earlier open is there to be used again:
// opens the document once, after forgetting its clean close when the full check is wanted, and
// prints the growth of the peak memory over what the process held before the open and the peak
// of the largest child program it waited for (the check), in kB.
int measureOpenPeak(const QString& path, bool fullCheck) {
    kesta::AppState state;
    kesta::MainWindow window(state);
    window.Form_Load();
    if (fullCheck) kesta::settings::ForgetCleanClose(path);
    // Linux: "5" sets the peak back to what the process holds now.
    { std::ofstream("/proc/self/clear_refs") << "5"; }
    const long before = statusKb("VmRSS");
    const std::uint64_t checks = kesta::db::integrityChecksMade();
    window.OpenDocument(path);
    const long peak = statusKb("VmHWM");
    if (!state.DocumentOpen) return 1;
    if ((kesta::db::integrityChecksMade() != checks) != fullCheck) return 2;  // not the open measured
    rusage children {};
    ::getrusage(RUSAGE_CHILDREN, &children);
    std::printf("%ld %ld\n", peak - before, static_cast<long>(children.ru_maxrss));
    window.mnuClose_Click();
    return 0;
}

// The growth of the peak that a child process measured, and the peak of its checker, in MB; -1
// when it failed.
struct Peaks {
    double program = -1;
    double checker = -1;
};
Peaks childPeaksMb(const QString& path, bool fullCheck) {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--measure-open-peak"), path, fullCheck ? QStringLiteral("full") : QStringLiteral("clean")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) return {};
    const QStringList kb = QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(' ');
    bool ok = kb.size() == 2, ok2 = false;
    Peaks peaks;
    if (ok) peaks.program = kb[0].toDouble(&ok) / 1024.0;
    if (ok) peaks.checker = kb[1].toDouble(&ok2) / 1024.0;
    return ok && ok2 ? peaks : Peaks{};
}

void BM_OpenPeakMemory(benchmark::State& st) {
    const BenchDocument& doc = g_documents.at(static_cast<std::size_t>(st.range(0)));
    st.SetLabel(doc.label);
    double full = 0, clean = 0, checker = 0;
    for (auto _ : st) {
        const Peaks fullPeaks = childPeaksMb(doc.path, true);
        full = fullPeaks.program;
        checker = fullPeaks.checker;
        // The clean open needs the record of a clean close, which this process leaves.
        {
            kesta::AppState state;
            kesta::MainWindow window(state);
            window.Form_Load();
            window.OpenDocument(doc.path);
            window.mnuClose_Click();
        }
        clean = childPeaksMb(doc.path, false).program;
        if (full < 0 || clean < 0) {
            st.SkipWithError("a child process did not measure its open");
            return;
        }
    }
    st.counters["full_mb"] = full;
    st.counters["clean_mb"] = clean;
    st.counters["checker_mb"] = checker;
    st.counters["ratio"] = clean > 0 ? full / clean : 0.0;
}
BENCHMARK(BM_OpenPeakMemory)->ArgName("document")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--measure-open-peak") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        kesta::ui::Dialogs::install(std::make_unique<kesta::ui::ScriptedDialogs>());
        return measureOpenPeak(QString::fromLocal8Bit(argv[2]), std::string(argv[3]) == "full");
    }
    return kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) {
        using namespace kesta::bench;
        for (int records : AttachedSizes)
            g_documents.push_back({"K9, " + std::to_string(records) + " records and attached tables",
                                   attachedTablesDocument(home, records, QStringLiteral("bench-k9-%1.qzd").arg(records)),
                                   AttachedTable, records});
        g_documents.push_back({"K1", makeDocumentWithRecords(home, "K1代表档距", "K1", 10000, "bench-k1.qzd"), "K1代表档距"});
        g_documents.push_back({"I6, diagrams",
                               makeDocumentWithFilledRecords(home, "I6四点吊", "I6", 10000, "bench-i6.qzd", diagramPng()),
                               "I6四点吊"});
        g_documents.push_back({"N1, attached tables",
                               makeDocumentWithAttachedTables(home, "N1交叉跨越", "N1", "档距", 10000, 4, "bench-n1.qzd"),
                               "N1交叉跨越"});
    });
}
