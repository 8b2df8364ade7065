// The jumper-length report ("ReportN4", landscape) printed into a PDF file as the program prints
// it from its preview (the command read afresh, the pages counted, laid out and painted one by
// one into the file that the printer dialog named, with the progress dialog), against the plain
// baseline of a QPdfWriter on which a plain QPainter draws the same laid-out pages, at the same
// resolution, in the same run. For 30, 300 and 3,000 pages.
// The reported time is the program's; "plain_ms" is the baseline's, "ratio" program/plain,
// "cpu_ratio" the same for the processor time of the thread that paints (which a busy machine
// does not blur), "ms_per_page" the program's time per page; "peak_mb" and "plain_peak_mb" are
// the most memory the process held while each wrote its file (its peak resident size, reset
// before each run).
// At the end the growth of the time per page and of the peak from the smallest report to the
// largest is printed.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <string>

#include "bench_document.h"
#include "plain_pages.h"

#include "platform/db/database.h"
#include "platform/report/report.h"
#include "platform/report/report_render.h"
#include "records/report_data.h"
#include "records/report_print.h"

namespace {

const QTemporaryDir* g_home = nullptr;
std::map<int, QString> g_documents;     // by page count
std::map<int, double> g_msPerPage;      // by page count, the median run's
std::map<int, double> g_peakMb;         // by page count, the program's highest peak

// Starts the peak resident size of the process afresh from what it holds now.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The peak resident size of the process since it was last reset, in MB.
double peakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// The N4 records that fill about `pages` pages: two bands to a page.
constexpr int kBandsPerPage = 2;

QString documentFor(int pages) {
    if (auto it = g_documents.find(pages); it != g_documents.end()) return it->second;
    const QString path = kesta::bench::makeDocumentWithFilledRecords(
        *g_home, "N4跳线长", "N4", pages * kBandsPerPage, QStringLiteral("n4-%1.qzd").arg(pages));
    g_documents[pages] = path;
    return path;
}

double msSince(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The processor time of this thread, in ms (what the run costs, however busy the machine is).
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Wall and processor time of the spans timed, added up.
struct Spans {
    double wall = 0, cpu = 0;
    QElapsedTimer t;
    double cpuAt = 0;
    void start() {
        t.start();
        cpuAt = threadCpuMs();
    }
    void stop() {
        wall += msSince(t);
        cpu += threadCpuMs() - cpuAt;
    }
};

// The baseline: the same pages, laid out beforehand page by page (not timed), drawn by a plain
// QPainter on a QPdfWriter of the same page size and resolution.
Spans plainPdf(kesta::records::DataEnv& env, const QString& path, int resolution) {
    std::unique_ptr<kesta::report::PagedReport> pages =
        kesta::records::openReport(env, "ReportN4", kesta::report::Orientation::Landscape);
    Spans spans;
    spans.start();
    QPdfWriter writer(path);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(pages->pageWidth() / 20.0, pages->pageHeight() / 20.0),
                                               QPageSize::Point, QString(), QPageSize::ExactMatch),
                                     QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(resolution);
    QPainter painter(&writer);
    const double k = writer.logicalDpiX() / 1440.0;
    painter.scale(k, k);
    painter.setPen(QPen(Qt::black, 15.0));
    kesta::bench::PlainPagePainter plain;
    spans.stop();
    for (int i = 0; i < pages->pageCount(); ++i) {
        const kesta::report::Page& page = pages->page(i);
        spans.start();
        if (i > 0) writer.newPage();
        plain.draw(painter, page);
        spans.stop();
        pages->release(i);
    }
    spans.start();
    painter.end();
    spans.stop();
    return spans;
}

void BM_ReportToPdf(benchmark::State& st) {
    const int wanted = static_cast<int>(st.range(0));
    auto db = kesta::db::Database::open(documentFor(wanted).toStdString());
    kesta::records::DataEnv env;
    env.setDatabase(db.get());
    QPrinter printer(QPrinter::HighResolution);
    const QString programFile = g_home->filePath(QStringLiteral("program-%1.pdf").arg(wanted));
    const QString plainFile = g_home->filePath(QStringLiteral("plain-%1.pdf").arg(wanted));
    printer.setOutputFileName(programFile);
    double program = 0, plain = 0, programCpu = 0, plainCpu = 0, peak = 0, plainPeak = 0;
    int pages = 0;
    std::vector<double> perPage;
    for (auto _ : st) {
        resetPeakMemory();
        Spans run;
        run.start();
        std::unique_ptr<kesta::report::PagedReport> report =
            kesta::records::openReport(env, "ReportN4", kesta::report::Orientation::Landscape);
        const kesta::report::PaintResult result = kesta::records::printReportPages(nullptr, *report, &printer);
        run.stop();
        const double p = run.wall;
        programCpu += run.cpu;
        pages = report->pageCount();
        if (result != kesta::report::PaintResult::Done) {
            st.SkipWithError("the program did not write the file");
            return;
        }
        peak = std::max(peak, peakMemoryMb());
        report.reset();
        env.closeAll();
        resetPeakMemory();
        const Spans base = plainPdf(env, plainFile, printer.resolution());
        plain += base.wall;
        plainCpu += base.cpu;
        plainPeak = std::max(plainPeak, peakMemoryMb());
        env.closeAll();
        program += p;
        perPage.push_back(p / pages);
        st.SetIterationTime(p / 1e3);
    }
    std::sort(perPage.begin(), perPage.end());
    g_msPerPage[wanted] = perPage[perPage.size() / 2];
    g_peakMb[wanted] = peak;
    st.counters["peak_mb"] = peak;
    st.counters["plain_peak_mb"] = plainPeak;
    st.counters["pages"] = pages;
    st.counters["ms_per_page"] = perPage[perPage.size() / 2];
    st.counters["plain_ms"] = benchmark::Counter(plain, benchmark::Counter::kAvgIterations);
    st.counters["program_ms"] = benchmark::Counter(program, benchmark::Counter::kAvgIterations);
    st.counters["ratio"] = plain > 0 ? program / plain : 0.0;
    st.counters["cpu_ratio"] = plainCpu > 0 ? programCpu / plainCpu : 0.0;
    QFile::remove(programFile);
    QFile::remove(plainFile);
}
BENCHMARK(BM_ReportToPdf)
    ->ArgName("pages")
    ->Arg(30)
    ->Arg(300)
    ->Arg(3000)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int rc = kesta::bench::runWindowBenchmarks(argc, argv, [](const QTemporaryDir& home) { g_home = &home; });
    if (g_msPerPage.size() >= 2) {
        const auto& [fewest, small] = *g_msPerPage.begin();
        const auto& [most, large] = *g_msPerPage.rbegin();
        std::printf("ms per page: %.3f at %d pages, %.3f at %d pages: growth %.2f\n", small, fewest, large, most,
                    small > 0 ? large / small : 0.0);
        const double least = g_peakMb.begin()->second, largest = g_peakMb.rbegin()->second;
        std::printf("peak memory: %.1f MB at %d pages, %.1f MB at %d pages: growth %.2f\n", least, fewest, largest,
                    most, least > 0 ? largest / least : 0.0);
    }
    return rc;
}
