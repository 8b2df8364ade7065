// The full lift of a whole tower raised by rotation with a pair of guyed fixed gin poles and two
// lifting points, the moments wanted: the sling settled on the lying structure, the moments of
// the lying tower with their diagram, every lifting angle with the sling settled again, its list
// row and its trace, and the presentation texts. Computation only (no window).
#include <benchmark/benchmark.h>

#include "calc/i/rotating_lift.h"
#include "support/rotating_lift_cases.h"

namespace {

namespace rl = kesta::calc::i::rotating_lift;

void BM_RotatingLiftTwoPointTower(benchmark::State& st) {
    const rl::LiftingInput in = kesta::test::RotatingTwoPointTower();
    long rows = 0;
    for (auto _ : st) {
        rl::LiftingResult r = rl::RunLifting(in, true);
        if (r.state != rl::RunState::Finished) {
            st.SkipWithError("the lift did not finish");
            return;
        }
        rows = static_cast<long>(r.rows.size());
        benchmark::DoNotOptimize(r);
    }
    st.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_RotatingLiftTwoPointTower)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
