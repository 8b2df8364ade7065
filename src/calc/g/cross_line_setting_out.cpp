/*
 * Converts lengths measured along an angle that leans in two faces into openings, diagonals and
 * heights, with one set of formulas for whole and half openings. The Variant supplies the factor k
 * and the wording. Check is meant to run before Compute, which fills Result in two blocks so that
 * a failure in the second still leaves the first to show.
 */
#include "calc/g/cross_line_setting_out.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::cross_line {

using common::finite;
using common::FormatPattern;
using common::sqrtChecked;

namespace {

const Variant Whole = {
    2,
    {"Text_a1", "Text_b1", "Text_tgα", "Text_tgβ", "Text_L1", "Text_L2", "Text_LG", "Text_e"},
    {" 请输入 正面根开 a1(m) ", " 请输入 侧面根开 b1(m) ", " 请输入 正面坡度系数 tgα ",
     " 请输入 侧面坡度系数 tgβ ", " 请输入 上端至螺孔距离 L1(m) ", " 请输入 下端至螺孔距离 L2(m) ",
     " 请输入 基面距螺孔斜距 LG(m) ", " 请输入 基准孔至角钢背距离 e(m) "},
    {"Text_Da3", "Text_Da4", "Text_Db3", "Text_Db4", "Text_Cs", "Text_Cx", "Text_h1", "Text_h2"},
    {"a3", "a4", "b3", "b4"},
};

const Variant Half = {
    1,
    {"Text_a1半", "Text_b1半", "Text_tgα", "Text_tgβ", "Text_L1", "Text_L2", "Text_LG", "Text_e"},
    {" 请输入 正面半根开 a1半(m) ", " 请输入 侧面根开 b1半(m) ", " 请输入 正面坡度系数 tgα ",
     " 请输入 侧面坡度系数 tgβ ", " 请输入 上端至基准孔距离 L1(m) ", " 请输入 下端至基准孔距离 L2(m) ",
     " 请输入 基面距基准孔斜距 LG(m) ", " 请输入 基准孔至角钢背距离 e(m) "},
    {"Text_Da3半", "Text_Da4半", "Text_Db3半", "Text_Db4半", "Text_Cs半", "Text_Cx半", "Text_h1", "Text_h2"},
    {"a3半", "a4半", "b3半", "b4半"},
};

Failure missing(const Variant& v, int i) { return Failure{v.missing[i], "缺少参数", MessageStyle::Plain, v.boxes[i]}; }

double Sin(double x) { return finite(std::sin(finite(x))); }
double Cos(double x) { return finite(std::cos(finite(x))); }
double Atn(double x) { return finite(std::atan(finite(x))); }

}  // namespace

const Variant& WholeOpenings() { return Whole; }
const Variant& HalfOpenings() { return Half; }

std::optional<Failure> Check(const Variant& v, const Inputs& in) {
    // A zero counts as not entered. e is missing from this list because its check comes after the
    // comparison of LG with L2.
    const double values[7] = {in.a1, in.b1, in.tgA, in.tgB, in.L1, in.L2, in.LG};
    for (int i = 0; i < 7; ++i)
        if (values[i] == 0.0) return missing(v, i);
    // Equal lengths are refused too, as they would make h2 zero.
    if (!(in.LG < in.L2)) return Failure{"  LG 应小于 L2 ", "参数错误", MessageStyle::Plain, v.boxes[6]};
    if (in.e == 0.0) return missing(v, 7);
    return std::nullopt;
}

void Compute(const Variant& v, const Inputs& in, Result& r, std::vector<std::string>& trace) {
    // Clearing first sets ready to 0, so a failure before the first block is complete leaves
    // nothing to show.
    r = Result{};
    const double k = v.k;
    const double alpha = Atn(in.tgA);
    const double beta = Atn(in.tgB);
    const double sa = Sin(alpha), ca = Cos(alpha), sb = Sin(beta), cb = Cos(beta);

    // The upper end lies closer in than the hole and the lower end further out. With k = 2, a1 =
    // 3, L1 = 1, L2 = 2 and both slopes 0.75, sa is 0.6 and cb 0.8, so a3 = 3 - 0.96 = 2.04 and a4
    // = 3 + 1.92 = 4.92.
    r.a3 = finite(in.a1 - finite(k * in.L1 * sa * cb));
    r.a4 = finite(in.a1 + finite(k * in.L2 * sa * cb));
    r.b3 = finite(in.b1 - finite(k * in.L1 * sb * ca));
    r.b4 = finite(in.b1 + finite(k * in.L2 * sb * ca));
    // e moves each opening from the datum line to the angle's back, on both sides when k is 2.
    const double da3 = finite(r.a3 + finite(k * in.e * ca));
    const double da4 = finite(r.a4 + finite(k * in.e * ca));
    const double db3 = finite(r.b3 + finite(k * in.e * cb));
    const double db4 = finite(r.b4 + finite(k * in.e * cb));
    const double cs = sqrtChecked(finite(finite(da3 * da3) + finite(db3 * db3)));
    const double cx = sqrtChecked(finite(finite(da4 * da4) + finite(db4 * db4)));
    const auto ready = [&r](int i, double value) {
        r.values[i] = value;
        r.texts[i] = FormatPattern(value, "0.000");
    };
    const double openings[6] = {da3, da4, db3, db4, cs, cx};
    for (int i = 0; i < 6; ++i) ready(i, openings[i]);
    // Set before the heights are computed, so an error there keeps these six.
    r.ready = 6;

    // LG shifts the reference from the hole to the column face, so it is added above and
    // subtracted below; the sum h1 + h2 does not depend on it.
    const double h1 = finite(finite(in.LG + in.L1) * ca * cb);
    const double h2 = finite(finite(in.L2 - in.LG) * ca * cb);
    ready(6, h1);
    ready(7, h2);
    r.ready = 8;

    const double items[4] = {r.a3, r.a4, r.b3, r.b4};
    for (int i = 0; i < 4; ++i) trace.push_back(std::string(v.traceNames[i]) + "=" + FormatPattern(items[i], "0.000"));
}

}  // namespace kesta::calc::g::cross_line
