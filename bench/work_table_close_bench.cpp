// Closing a calculation window whose work table holds 100 spans: the window empties "档距"
// through the program's routine, against a plain SQLite delete of the same rows in one
// transaction on a copy of the same document (journal_mode=DELETE, synchronous=FULL, as the
// program opens a document). The rows are put back between passes, outside the timing. The
// documents (by argument "records"): the template (0), and documents of 1,000, 10,000 and
// 50,000 K9 records with an attached table each (as many tables in the document). The
// reported time is the program's; "plain_ms" is the baseline's and "ratio" program/plain. The
// row-by-row emptying the windows did before (one commit per row) is measured too, for scale.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <string>

#include "bench_document.h"
#include "document/table_copy.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

namespace {

constexpr const char* WorkTable = "档距";
constexpr int Rows = 100;

struct Documents {
    QString program, plain;
};
std::map<int, Documents> g_documents;  // by record count; 0: copies of the template

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

QString copyOfTemplate(const QTemporaryDir& home, const QString& name) {
    const QString path = home.filePath(name);
    QFile::copy(QStringLiteral(KESTA_TEMPLATE_PATH), path);
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// The spans of a tension section as a window's grid holds them, in one transaction.
void fillThroughTheProgram(kesta::db::Database& d) {
    d.beginTrans();
    auto rs = d.openRecordset(WorkTable);
    for (int i = 1; i <= Rows; ++i) {
        rs->addNew();
        rs->setValue("杆号", kesta::db::Value(std::to_string(i)));
        rs->setValue("档距(m)", kesta::db::Value(std::to_string(250 + i % 90)));
        rs->setValue("悬挂点高差(m)", kesta::db::Value(std::to_string(i % 17)));
        rs->update();
    }
    rs->close();
    d.commitTrans();
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void fillPlainly(sqlite3* db) {
    exec(db, "BEGIN");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO \"档距\" (\"杆号\", \"档距(m)\", \"悬挂点高差(m)\") VALUES (?1, ?2, ?3)", -1, &st,
                       nullptr);
    for (int i = 1; i <= Rows; ++i) {
        const std::string t = std::to_string(i), l = std::to_string(250 + i % 90), h = std::to_string(i % 17);
        sqlite3_bind_text(st, 1, t.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, l.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, h.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
}

long long plainCount(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM \"档距\"", -1, &st, nullptr);
    sqlite3_step(st);
    const long long n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

void BM_CloseWithHundredSpans(benchmark::State& st) {
    const Documents& docs = g_documents.at(static_cast<int>(st.range(0)));
    auto program = kesta::db::Database::open(docs.program.toStdString());
    sqlite3* plain = nullptr;
    if (sqlite3_open_v2(docs.plain.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        !exec(plain, "PRAGMA journal_mode=DELETE") || !exec(plain, "PRAGMA synchronous=FULL")) {
        st.SkipWithError("the plain copy did not open");
        sqlite3_close(plain);
        return;
    }
    double programMs = 0, plainMs = 0;
    for (auto _ : st) {
        fillThroughTheProgram(*program);
        fillPlainly(plain);
        QElapsedTimer t1;
        t1.start();
        kesta::common::EmptyWorkTable(*program, WorkTable);
        const double p = msSince(t1);
        QElapsedTimer t2;
        t2.start();
        const bool done = exec(plain, "BEGIN") && exec(plain, "DELETE FROM \"档距\"") && exec(plain, "COMMIT");
        plainMs += msSince(t2);
        programMs += p;
        st.SetIterationTime(p / 1e3);
        if (!done || program->rowCount(WorkTable) != 0 || plainCount(plain) != 0) {
            st.SkipWithError("a table was not emptied");
            break;
        }
    }
    sqlite3_close(plain);
    st.counters["plain_ms"] = benchmark::Counter(plainMs, benchmark::Counter::kAvgIterations);
    st.counters["program_ms"] = benchmark::Counter(programMs, benchmark::Counter::kAvgIterations);
    st.counters["ratio"] = plainMs > 0 ? programMs / plainMs : 0.0;
}
BENCHMARK(BM_CloseWithHundredSpans)
    ->ArgName("records")
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The emptying the windows did before: one delete, and so one commit, per row.
void BM_RowByRowEmptyingBefore(benchmark::State& st) {
    auto program = kesta::db::Database::open(g_documents.at(0).program.toStdString());
    for (auto _ : st) {
        st.PauseTiming();
        fillThroughTheProgram(*program);
        st.ResumeTiming();
        auto rs = program->openRecordset(WorkTable);
        for (rs->moveFirst(); !rs->eof(); rs->moveFirst()) rs->deleteCurrent();
    }
}
BENCHMARK(BM_RowByRowEmptyingBefore)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    g_documents[0] = {copyOfTemplate(home, "program.qzd"), copyOfTemplate(home, "plain.qzd")};
    for (int records : kesta::bench::AttachedSizes)
        g_documents[records] = {
            kesta::bench::attachedTablesDocument(home, records, QStringLiteral("program-%1.qzd").arg(records)),
            kesta::bench::attachedTablesDocument(home, records, QStringLiteral("plain-%1.qzd").arg(records))};
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
