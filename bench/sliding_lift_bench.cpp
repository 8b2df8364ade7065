// The moment scans of the sliding lift, computation only (no window): a 10-segment tower at the
// longest length scanned (1000 m, two passes of 100 000 positions, each summing the segments
// above it) and a tapered twin pole of 60 m with its members (extremes and drawing passes).
// Each prints its median time of nine runs.
#include <benchmark/benchmark.h>

#include "calc/i/sliding_lift.h"

namespace {

namespace sl = kesta::calc::i::sliding_lift;

constexpr double Deg = 3.14159265358979 / 180.0;

// Rigging of two lifting points and two gin poles, scaled to the structure length.
sl::LiftInput rigging(double length, double weight, double centre) {
    sl::LiftInput in;
    in.liftPoints = 2;
    in.slingSets = 2;
    in.ginPoles = 2;
    in.moments = sl::MomentsYes;
    in.weight = in.computedWeight = weight;
    in.centre = in.computedCentre = centre;
    in.z = 0;
    in.d0 = 1;
    in.T0 = 10;
    in.dx = 1;
    in.e = in.effectiveLength = length;
    in.a = length;
    in.xi = 70 * Deg;
    in.L1 = 0.45 * length;
    in.L2 = 0.1 * length;
    in.r = 0.2 * length;
    in.mu = 0.9;
    in.blockLines = 4;
    in.guys = 4;
    return in;
}

sl::LiftInput longTower() {
    sl::LiftInput in = rigging(1000, 0, 0);
    in.structure = sl::KindTower;
    double moment = 0, weight = 0, top = 0;
    for (int i = 0; i < 10; ++i) {
        const double w = 100 + 20 * i;
        in.segments.push_back({100, w});
        moment += w * (1000 - top - 50);
        weight += w;
        top += 100;
    }
    in.segmentCount = 10;
    in.towerHeight = 1000;
    in.weight = in.computedWeight = weight;
    in.centre = in.computedCentre = moment / weight;
    return in;
}

sl::LiftInput twinPole() {
    sl::LiftInput in = rigging(60, 120, 26);
    in.structure = sl::KindPole;
    in.poleLegs = 2;
    in.pole.height = 60;
    in.pole.innerSmall = 0.2;
    in.pole.outerSmall = 0.3;
    in.pole.innerBig = 0.4;
    in.pole.outerBig = 0.6;
    in.pole.singleWeight = 50;
    in.pole.upperArmWeight = 8;
    in.pole.upperArmHeight = 58;
    in.pole.lowerArmWeight = 6;
    in.pole.lowerArmHeight = 52;
    in.pole.beamWeight = 2;
    in.pole.beamHeight = 30;
    in.pole.braceWeight = 4;
    in.pole.upperBraceHeight = 40;
    in.pole.lowerBraceHeight = 20;
    return in;
}

void run(benchmark::State& st, const sl::LiftInput& in) {
    long steps = 0;
    for (auto _ : st) {
        sl::LiftResult r = sl::RunSlidingLift(in, true);
        if (!r.finished) {
            st.SkipWithError(r.failure ? r.failure->text.c_str() : "the run did not finish");
            return;
        }
        steps = r.numbers.scanSteps;
        benchmark::DoNotOptimize(r);
    }
    st.counters["positions"] = static_cast<double>(steps);
}

void BM_SlidingLiftTower1000m(benchmark::State& st) { run(st, longTower()); }
void BM_SlidingLiftTwinPole60m(benchmark::State& st) { run(st, twinPole()); }
BENCHMARK(BM_SlidingLiftTower1000m)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SlidingLiftTwinPole60m)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
