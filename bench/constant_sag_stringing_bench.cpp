// Constant-sag stringing over the longest span that lists thirty traction distances (2999 m),
// computation only (no window): four conductors of 20 N/m on a rope of 10 N/m, C = 100 m,
// h = 10 m, B = 60 m; some tens of thousands of passes at each of the thirty distances. Prints
// its median time of nine runs.
#include <benchmark/benchmark.h>

#include "calc/j/constant_sag_stringing.h"
#include "support/constant_sag_cases.h"

namespace {

namespace cs = kesta::calc::j::constant_sag;

void BM_ConstantSag2999m(benchmark::State& st) {
    const cs::Inputs in = kesta::test::ConstantSagExample(2999);
    long passes = 0;
    for (auto _ : st) {
        const std::vector<cs::Row> rows = cs::RunAll(in);
        if (rows.size() != 30) {
            st.SkipWithError("the run did not list thirty distances");
            return;
        }
        passes = 0;
        for (const cs::Row& r : rows) passes += r.passes;
        benchmark::DoNotOptimize(rows);
    }
    st.counters["passes"] = static_cast<double>(passes);
}
BENCHMARK(BM_ConstantSag2999m)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
