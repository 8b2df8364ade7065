// The calculation of a tension section of 30 spans over inclined terrain at 5 site temperatures:
// the ruling stresses, per temperature the line bottoms, the equal-length iteration, the stresses
// in the blocks, the length adjustments, the marking offsets and both sags of every span, then the
// span-end angle values and the three lists. Computation only (no window); the median is the
// figure to read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "calc/k/inclined_sag.h"

namespace {

namespace is = kesta::calc::k::inclined_sag;

is::CalcInput thirtySpans() {
    std::vector<is::SpanRow> rows;
    for (int i = 1; i <= 31; ++i) {
        const bool last = i == 31;
        rows.push_back({std::to_string(i), last ? "" : std::to_string(250 + (i * 37) % 150),
                        last ? "" : std::to_string(5 + (i * 13) % 35), last ? "" : (i % 3 ? "+" : "-")});
    }
    is::CalcInput in;
    in.siteLowestTemp = -10;
    in.coolingCompensation = 5;
    in.tempStep = 10;
    in.tempCount = 5;
    in.designLowTemp = -20;
    in.designHighTemp = 40;
    in.wireWeight = 9.0437;
    in.wireArea = 275.96;
    in.wireModulus = 73000;
    in.table.kind = "应力表";
    in.table.spanSmall = 200;
    in.table.spanLarge = 400;
    in.table.stressSmallLow = 80;
    in.table.stressLargeLow = 70;
    in.table.stressSmallHigh = 60;
    in.table.stressLargeHigh = 50;
    in.method = is::SpanEndAngle;
    in.a = 6;
    if (is::Step1({"1", "31", "10", "11"}, rows, in.section)) return {};
    in.table.chosenRulingSpan = in.section.rulingSpan;
    return in;
}

void BM_InclinedSagThirtySpansFiveTemperatures(benchmark::State& st) {
    const is::CalcInput in = thirtySpans();
    if (in.section.spanCount != 30) {
        st.SkipWithError("the section did not form");
        return;
    }
    long passes = 0;
    for (auto _ : st) {
        is::Run::Shown shown;
        const is::Results r = is::Compute(in, &shown);
        passes = 0;
        for (int k = 1; k <= 5; ++k) passes += r.passes[static_cast<std::size_t>(k)];
        benchmark::DoNotOptimize(shown);
    }
    st.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(BM_InclinedSagThirtySpansFiveTemperatures)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
