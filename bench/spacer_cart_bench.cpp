// The spacer-cart search, computation only (no window): a cart span of 1200 m with the finest
// tension step (0.0000001 N), once with one side span each side and once with four, the strings
// swinging at every tower between. Each prints its median time of nine runs.
#include <benchmark/benchmark.h>

#include "calc/n/spacer_cart.h"

namespace {

namespace sc = kesta::calc::n::spacer_cart;

// Two wires of 15 N/m at 40000 N each, strings of 6 m and 800 N; spans all 1200 m level, the
// cart 600 m from the left end with P = 2800 N.
sc::Input longSpan(int sides) {
    sc::Input in;
    in.spans.left = in.spans.right = sides;
    in.spans.cartLength = 1200;
    for (int k = 1; k <= sc::MaxSideSpans; ++k) in.spans.leftLength[k] = in.spans.rightLength[k] = 1200;
    in.n = 2;
    in.w = 15;
    in.A = 150;
    in.E = 70000;
    in.H0 = 40000;
    in.Hp = 400000;
    in.operatorWeight = 800;
    in.toolsWeight = 200;
    in.fittingsWeight = 100;
    in.cartWeight = 1500;
    in.lambda = 6;
    in.G = 800;
    in.L = 120;
    in.b = 1.5;
    in.N = 15;
    in.a = 600;
    in.highEnd = sc::LeftHigher;
    in.voltage = "330kV";
    in.Ymin = 6;
    in.s = sc::SearchStepFor(1200);
    return in;
}

void run(benchmark::State& st, const sc::Input& in) {
    long evaluations = 0;
    for (auto _ : st) {
        const auto r = sc::Calculate(in);
        if (!r) {
            st.SkipWithError("the search stopped");
            return;
        }
        evaluations = r->evaluations;
        benchmark::DoNotOptimize(r);
    }
    st.counters["chain evaluations"] = static_cast<double>(evaluations);
}

void BM_SpacerCart1200mOneSideSpanEach(benchmark::State& st) { run(st, longSpan(1)); }
void BM_SpacerCart1200mFourSideSpansEach(benchmark::State& st) { run(st, longSpan(4)); }
BENCHMARK(BM_SpacerCart1200mOneSideSpanEach)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpacerCart1200mFourSideSpansEach)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
