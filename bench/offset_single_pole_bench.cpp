// The full lifting sweep of the offset single-pole erection with three lifting points and the
// moments wanted: both tightening passes, the horizontal forces, the moments of the lying pole
// with their diagram, every lifting step with its list row and its trace, and the presentation
// texts. Computation only (no window).
#include <benchmark/benchmark.h>

#include "calc/i/offset_single_pole.h"
#include "support/offset_single_pole_cases.h"

namespace {

namespace osp = kesta::calc::i::offset_single_pole;

void BM_OffsetSinglePoleThreePointSweep(benchmark::State& st) {
    const osp::LiftingInput in = kesta::test::OffsetPole(osp::Inner, 3);
    long rows = 0;
    for (auto _ : st) {
        osp::LiftingResult r = osp::RunLifting(in, true);
        if (r.state != osp::RunState::Finished) {
            st.SkipWithError("the sweep did not finish");
            return;
        }
        rows = static_cast<long>(r.rows.size());
        benchmark::DoNotOptimize(r);
    }
    st.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_OffsetSinglePoleThreePointSweep)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
