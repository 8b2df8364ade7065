// The full lifting sweep of a three-point erection of a 30 m self-supporting tower with two gin
// poles inside and the moments wanted: the geometry before lifting, the lift-off forces, the
// moments of the lying structure with their diagram, every lifting step with its list row and
// its trace, and the presentation texts. Computation only (no window).
#include <benchmark/benchmark.h>

#include "calc/i/falling_gin_pole.h"
#include "support/falling_gin_pole_cases.h"

namespace {

namespace fgp = kesta::calc::i::falling_gin_pole;

void BM_FallingGinPoleThreePointSweep(benchmark::State& st) {
    const fgp::LiftingInput in = kesta::test::Tower(3);
    long rows = 0;
    for (auto _ : st) {
        fgp::LiftingResult r = fgp::RunLifting(in, true);
        if (r.state != fgp::RunState::Finished) {
            st.SkipWithError("the sweep did not finish");
            return;
        }
        rows = static_cast<long>(r.rows.size());
        benchmark::DoNotOptimize(r);
    }
    st.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FallingGinPoleThreePointSweep)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
