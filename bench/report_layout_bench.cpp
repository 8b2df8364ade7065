// Laying out a report of about 100 pages: the first-issue report "ReportC1" over enough rows
// in a few groups to fill a hundred A4 pages.
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "platform/report/report.h"
#include "records/report_definitions.h"

namespace {

void BM_LayoutHundredPageReport(benchmark::State& st) {
    const kesta::report::ReportDefinition* def = kesta::records::findReport("ReportC1");
    if (!def) {
        st.SkipWithError("no ReportC1");
        return;
    }
    kesta::report::ReportData data;
    data.columns = kesta::report::boundFields(*def);
    for (const char* extra : {"序号", "编号", "计算日期"}) data.columns.push_back(extra);
    kesta::report::PageSetup setup;
    setup.dateText = "2026年12月15日";

    // Grow the rows until the report runs to 100 pages.
    auto fill = [&](int rows) {
        data.groups.clear();
        for (int g = 0; g < 4; ++g) {
            kesta::report::ReportGroup group;
            group.key = "形状" + std::to_string(g);
            for (int i = 0; i < rows / 4; ++i) {
                kesta::report::ReportRow row;
                for (std::size_t c = 0; c < data.columns.size(); ++c)
                    row.texts.push_back(std::to_string(g * 100000 + i * 10 + static_cast<int>(c)));
                group.rows.push_back(std::move(row));
            }
            data.groups.push_back(std::move(group));
        }
    };
    int rows = 400;
    for (;;) {
        fill(rows);
        const auto pages = kesta::report::layoutReport(*def, data, setup).pages.size();
        if (pages >= 100) break;
        rows = static_cast<int>(rows * 100.0 / static_cast<double>(pages ? pages : 1)) + 8;
    }
    std::size_t pages = 0;
    for (auto _ : st) {
        auto model = kesta::report::layoutReport(*def, data, setup);
        pages = model.pages.size();
        benchmark::DoNotOptimize(model);
    }
    st.counters["pages"] = static_cast<double>(pages);
    st.counters["rows"] = static_cast<double>(data.rowCount());
}
BENCHMARK(BM_LayoutHundredPageReport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The layout measures its texts with the report fonts, which need the application's font
// database.
int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
