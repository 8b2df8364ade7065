// The full lifting sweep of a three-point erection of a 30 m self-supporting tower with two gin
// poles inside and the moments wanted: the geometry before lifting, the lift-off forces, the
// moments of the lying structure with their diagram, every lifting step with its list row and
// its trace, and the presentation texts. Computation only (no window).
#include <benchmark/benchmark.h>

#include "calc/i/falling_gin_pole.h"

namespace {

namespace fgp = kesta::calc::i::falling_gin_pole;

fgp::LiftingInput ThreePointTower() {
    fgp::LiftingInput in;
    in.liftPointCount = 3;
    in.ginPoleCount = 2;
    in.slingSetCount = 2;
    in.brakeLegCount = 2;
    in.blockLineCount = 4;
    in.blockEfficiency = 0.9;
    in.momentsWanted = fgp::MomentsYes;
    in.centreKnown = fgp::CentreKnownNo;
    in.structureType = fgp::KindSelfSupporting;
    in.ginPolePosition = fgp::SupportInner;
    in.s = 0.3;
    in.o = 4;
    in.p = 4;
    in.q = 6;
    in.i = 2;
    in.f = 6;
    in.c = 6;
    in.e = 15;
    in.g = 60 * 3.14159265358979 / 180;
    in.d = 4;
    in.n = 40;
    in.m = 2;
    in.r = 6;
    in.a = in.b = in.h = 3;
    in.segments = {{10, 10}, {10, 20}, {10, 30}};
    in.w = 8;
    in.v = 4;
    fgp::StructureMass sm = fgp::TowerWeight(in.segments, 0, 0);
    in.structureWeight = sm.weight;
    in.centreHeight = sm.centre;
    return in;
}

void BM_FallingGinPoleThreePointSweep(benchmark::State& st) {
    const fgp::LiftingInput in = ThreePointTower();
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
