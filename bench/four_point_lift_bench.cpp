// The four-point erection, computation only: the lift of the shared tower (two segments, 30 m)
// and of the shared poles (18 m) with the moments and the trace, from the rigging to the cap's
// fall-off.
#include <benchmark/benchmark.h>

#include "calc/i/four_point_lift.h"
#include "support/four_point_lift_cases.h"

namespace {

namespace fpl = kesta::calc::i::four_point_lift;

void run(benchmark::State& st, const fpl::LiftingInput& in) {
    long steps = 0;
    for (auto _ : st) {
        fpl::LiftingRun lift(in, true);
        lift.setSlice(0);
        while (lift.step()) {
        }
        if (lift.state() != fpl::RunState::Finished) {
            st.SkipWithError("the run did not finish");
            return;
        }
        steps = lift.result().numbers.steps;
        benchmark::DoNotOptimize(lift.result());
    }
    st.counters["steps"] = static_cast<double>(steps);
}

void BM_FourPointLiftTower(benchmark::State& st) { run(st, kesta::test::FourPointTower(fpl::Inner)); }
void BM_FourPointLiftPoles(benchmark::State& st) { run(st, kesta::test::FourPointPole(fpl::Outer)); }
BENCHMARK(BM_FourPointLiftTower)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FourPointLiftPoles)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
