/*
 * Checks the dimensions of a buried anchor and derives its allowable pull from bending. Check
 * returns the first failure it meets; Compute repeats none of those tests, so it expects inputs
 * that passed them. It picks stress and section modulus by material, then combines both with the
 * length.
 */
#include "calc/e/anchor_strength.h"

#include "calc/e/anchor_checks.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::e::anchor_strength {

using common::div;
using common::finite;

std::optional<CalcFailure> Check(const Inputs& in) {
    const std::string& m = in.material;
    if (m != Log && m != Pipe && m != Plate) return missingInput(" 请先选择 地锚形状 ", "");
    if (in.d == 0.0) return missingInput(" 请输入 地锚宽度 d(m) ", "Text_d");
    if (in.l == 0.0) return missingInput(" 请输入 地锚长度 l(m) ", "Text_L");
    if (in.l < in.d) return missingInput("  地锚长度 l 不应小于 地锚宽度 d ", "Text_L");
    if (m == Pipe) {
        if (in.b == 0.0) return missingInput(" 请输入 钢管内径 b(m) ", "Text_b");
        // Keeps the ring's wall, and with it the section modulus, above zero.
        if (in.b >= in.d) return wrongInput(" 钢管内径 b 应小于钢管外径 d ", "Text_b");
    }
    if (m == Plate) {
        if (in.t == 0.0) return missingInput(" 请输入 钢板厚度 t1(mm) ", "Text_T");
        if (in.b == 0.0) return missingInput(" 请输入 钢板地锚外廓厚度 b(m) ", "Text_b");
        if (2 * in.t >= in.b) return wrongInput(" 钢板地锚外廓厚度 b 应大于钢板厚度二倍 ", "Text_b");
    }
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    const double d = in.d, b = in.b, t = in.t;
    Result r;
    // The coefficient is 0.0982 as the tables give it, not π/32.
    if (in.material == Log) {
        r.sigma = 1.2;
        r.W = finite(0.0982 * (d * d * d));
    } else if (in.material == Pipe) {
        r.sigma = 16;
        r.W = div(finite(0.0982 * finite(d * d * d * d - b * b * b * b)), d);
    } else if (in.material == Plate) {
        r.sigma = 16;
        // Distance from mid-depth to the middle of a face plate; only the two faces count. With b
        // = 0.1, t = 0.01, d = 0.3: arm 0.045, W = 0.045² × 0.006 / 0.05 = 0.000243 m³.
        const double arm = finite(b / 2 - t / 2);
        r.W = div(finite(arm * arm * (2 * d * t)), b / 2);
    }
    // kN/cm² to kN/m²: × 10000.
    r.Q = div(finite(r.W * 8 * r.sigma * 10000), in.l);
    trace.push_back("σ弯=" + common::FormatPattern(r.sigma, "0.000"));
    trace.push_back("w=" + common::FormatPattern(r.W, "0.000"));
    return r;
}

}  // namespace kesta::calc::e::anchor_strength
