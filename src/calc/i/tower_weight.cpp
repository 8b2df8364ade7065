/*
 * Adds up the weights of a tower or pole structure and divides the sum of weight times height
 * above the base by that total to find the centre of gravity. Calculate hands the inputs to
 * tower() or pole(); each checks its inputs in a fixed order, returns at the first Failure, and
 * otherwise fills a Result with numbers. Calculate then formats the totals, while the texts of the
 * segments come from tower() itself. Sums and products pass through finite() and the closing
 * quotient through div(), so a caller must expect ArithmeticError besides a Failure.
 */
#include "calc/i/tower_weight.h"

#include <algorithm>
#include <cstddef>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::i::tower_weight {

namespace {

using common::div;
using common::finite;

const char* const Missing = "缺少参数";
const char* const Wrong = "参数错误";

Failure plain(const std::string& message, const std::string& focus = "", const char* title = Missing) {
    return Failure{message, title, MessageStyle::Plain, focus};
}

double sq(double x) { return finite(x * x); }

Outcome tower(const TowerInputs& in) {
    const std::size_t n = std::min<std::size_t>(in.lengths.size(), MaxSegments);
    // The lengths, row 1; the height and the heights above each segment as they are read.
    std::vector<double> l(n), w(n), above(n);
    double H = 0;
    for (std::size_t i = 0; i < n; ++i) {
        l[i] = common::LeadingNumber(in.lengths[i]);
        // Read before H grows, so it holds the length lying above segment i: lengths 10 and 20
        // give above = 0, 10 and H = 30.
        above[i] = H;
        H = finite(H + l[i]);
        if (l[i] == 0)
            return plain(" 请输入第" + std::to_string(i + 1) + " 段杆塔的长度(m) ");
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The weights may be fewer than the lengths; a segment without a weight cell counts as 0
        // and is reported by the check below.
        w[i] = i < in.weights.size() ? common::LeadingNumber(in.weights[i]) : 0.0;
        if (w[i] == 0)
            return plain(" 请输入第" + std::to_string(i + 1) + " 段杆塔的重量(kN) ");
    }
    const double P = in.reinforceWeight.value, h = in.reinforceHeight.value;
    // The text decides here, not the value: a typed 0 means there is no reinforcing member, an
    // empty box means the question is still open.
    if (in.reinforceWeight.text.empty())
        return plain(" 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ", "Text_P塔补");
    if (P != 0 && h == 0) return plain(" 请输入 补强梁高度 h补(m) ", "Text_h塔补");
    if (h > H)
        return plain(" 补强梁重心至塔顶距 h补 不能大于塔高 " + common::NumberText(H) + "m", "Text_h塔补", Wrong);

    Result r;
    double j = 0, M = 0, total = 0;
    for (std::size_t i = 0; i < n; ++i) j = finite(j + w[i]);
    j = finite(j + P);
    // A segment's weight acts at its middle, H - above - l/2 over the base. Lengths 10 and 20 m
    // with weights 5 and 15 kN have arms 25 and 10, so M = 125 + 150 = 275; with P = 0 the centre
    // is 275 / 20 = 13.75 m.
    for (std::size_t i = 0; i < n; ++i) M = finite(M + finite(w[i] * (H - above[i] - l[i] / 2)));
    M = finite(finite(P * h) + M);
    for (std::size_t i = 0; i < n; ++i) total = finite(total + l[i]);
    r.weight = j;
    r.centreHeight = div(M, j);
    r.height = total;
    for (std::size_t i = 0; i < n; ++i) {
        r.segmentLengthTexts.push_back(common::FormatPattern(l[i], "######0.000"));
        r.segmentWeightTexts.push_back(common::FormatPattern(w[i], "######0.0"));
    }
    return r;
}

Outcome pole(const PoleInputs& in, bool portal) {
    const bool tapered = in.poleType == PoleTapered;
    if (in.poleType.empty()) return plain(" 请选择 杆型 ");
    if (in.poleCount == 0) return plain(" 请选择 杆柱根数 ");
    const double h = in.length.value;
    if (h == 0) return plain(" 请输入 杆柱高度 h总长(m) ", "Text_h杆");
    double d小 = UniformInnerDiameter, d大 = UniformInnerDiameter;
    double D小 = UniformOuterDiameter, D大 = UniformOuterDiameter;
    if (tapered) {
        d小 = in.smallInner.value;
        d大 = in.bigInner.value;
        D小 = in.smallOuter.value;
        D大 = in.bigOuter.value;
        if (d小 == 0) return plain(" 请输入 杆柱小端内径 d小(m) ", "Text_d小内");
        if (D小 == 0) return plain(" 请输入 杆柱小端外径 D小(m) ", "Text_D小外");
        // With positive diameters, this check and its twin for the big end keep the divisor B in
        // PoleCentre above zero.
        if (D小 <= d小) return plain(" 杆柱小端外径 D小 应大于 内径 d小 ", "Text_D小外");
        if (d大 == 0) return plain(" 请输入 杆柱大端内径 d大(m) ", "Text_d大内");
        if (d大 < d小) return plain(" 杆柱大端内径 d大 不能小于 小端内径 d小 ", "Text_d大内");
        if (D大 == 0) return plain(" 请输入 杆柱大端外径 D大(m) ", "Text_D大外");
        if (D大 < D小) return plain(" 杆柱大端外径 D大 不能小于 小端外径 D小  ", "Text_D大外");
        if (D大 <= d大) return plain(" 杆柱大端外径 D大 应大于 内径 d大 ", "Text_D大外");
    }
    const double P单 = in.poleWeight.value;
    if (P单 == 0) return plain(" 请输入 单根杆柱重量 P单杆(kN) ", "Text_P单杆");
    if (portal && in.upperArmWeight.text.empty())
        return plain(" 请输入 上横担重量 P上横担(kN) (无上横担请输入零) ", "Text_P上横担");
    if (in.lowerArmWeight.text.empty()) return plain(" 请输入 下横担重量 P下横担(kN) ", "Text_P下横担");
    if (in.reinforceWeight.text.empty())
        return plain(" 请输入 补强梁重量 P补强梁(kN) (无补强梁请输入零) ", "Text_P杆补");
    if (portal && in.beamWeight.text.empty())
        return plain(" 请输入 叉梁重量 P叉梁(kN) (无叉梁请输入零) ", "Text_P叉梁");

    // The parts of a portal only; a V structure has none of them.
    const double P上 = portal ? in.upperArmWeight.value : 0.0;
    const double h上 = portal ? in.upperArmHeight.value : 0.0;
    const double P叉 = portal ? in.beamWeight.value : 0.0;
    const double h上叉 = portal ? in.upperBeamHeight.value : 0.0;
    const double h下叉 = portal ? in.lowerBeamHeight.value : 0.0;
    const double P下 = in.lowerArmWeight.value, h下 = in.lowerArmHeight.value;
    const double P补 = in.reinforceWeight.value, h补 = in.reinforceHeight.value;

    // From here on, a part's weight and height must both be zero or both be given. For a V the
    // portal values were set to 0 above, so their checks pass.
    if (P上 != 0 && h上 == 0) return plain(" 请输入 上横担高度 h上横担(m) ", "Text_h上横担");
    if (P上 == 0 && h上 != 0) return plain(" P上横担 与 h上横担 不能只有一个为零 ", "Text_h上横担");
    if (P下 != 0 && h下 == 0) return plain(" 请输入 下横担高度 h下横担(m) ", "Text_h下横担");
    if (P下 == 0 && h下 != 0) return plain(" P下横担 与 h下横担 不能只有一个为零 ", "Text_h下横担");
    if (P补 != 0 && h补 == 0) return plain(" 请输入 补强梁高度 h补强梁(m) ", "Text_h杆补");
    if (P补 == 0 && h补 != 0) return plain(" P补强梁 与 h补强梁 不能只有一个为零 ", "Text_h杆补");
    if (h补 > h) return plain(" 补强梁高度 h补强梁 不能大于 杆柱高度 h总长  ", "Text_h杆补");
    if (P叉 != 0 && h上叉 == 0) return plain(" 请输入 上叉梁高度 h上叉(m) ", "Text_h上叉");
    if (P叉 == 0 && h上叉 != 0) return plain(" P叉梁 与 h上叉 不能只有一个为零 ", "Text_h上叉");
    if (h上叉 > h) return plain(" 上叉梁高度 h上叉 不能大于 杆柱高度 h总长  ", "Text_h上叉");
    if (P叉 != 0 && h下叉 == 0) return plain(" 请输入 下叉梁高度 h下叉(m) ", "Text_h下叉");
    if (P叉 == 0 && h下叉 != 0) return plain(" P叉梁 与 h下叉 不能只有一个为零 ", "Text_h下叉");
    if (h下叉 > h上叉) return plain(" 下叉梁高度 h下叉 不能大于 上叉梁高度 h上叉  ", "Text_h下叉");

    const double n = in.poleCount;
    Result r;
    const double nP = finite(n * P单);
    r.weight = finite(finite(finite(finite(nP + P上) + P下) + P补) + P叉);
    const double kp = PoleCentre(h, d小, d大, D小, D大);
    double M = finite(nP * kp);
    M = finite(M + finite(P上 * h上));
    M = finite(M + finite(P下 * h下));
    M = finite(M + finite(P补 * h补));
    // The cross-beams act halfway between their two heights: 8 m and 4 m give an arm of 6 m.
    M = finite(M + finite(P叉 * finite(h上叉 + h下叉) / 2));
    r.centreHeight = div(M, r.weight);
    r.height = h;
    return r;
}

}  // namespace

bool IsPoleStructure(const std::string& structureType) {
    return structureType == KindPortal || structureType == KindV;
}

double PoleCentre(double length, double smallInner, double bigInner, double smallOuter, double bigOuter) {
    const double D大 = bigOuter, D小 = smallOuter, d大 = bigInner, d小 = smallInner;
    const double outerA = finite(finite(sq(D大) + finite(2 * D大 * D小)) + finite(3 * sq(D小)));
    const double innerA = finite(finite(sq(d大) + finite(2 * d大 * d小)) + finite(3 * sq(d小)));
    const double A = finite(outerA - innerA);
    const double outerB = finite(finite(sq(D大) + finite(D大 * D小)) + sq(D小));
    const double innerB = finite(finite(sq(d大) + finite(d大 * d小)) + sq(d小));
    const double B = finite(outerB - innerB);
    return div(finite(length / 4 * A), B);
}

Outcome Calculate(const Inputs& inputs) {
    if (inputs.structureType.empty()) return plain(" 请选择 杆塔形式 ");
    // Whatever is neither empty nor KindTower is computed as a pole structure, and without the
    // portal parts unless it is KindPortal.
    Outcome out = inputs.structureType == KindTower ? tower(inputs.tower)
                                                    : pole(inputs.pole, inputs.structureType == KindPortal);
    // A Failure passes through untouched; the rounding touches the texts alone, so weight and
    // centreHeight keep their full precision.
    if (auto* r = std::get_if<Result>(&out)) {
        r->jText = common::FormatPattern(r->weight, "0.0");
        r->kText = common::FormatPattern(r->centreHeight, "0.00");
        r->heightText = common::FormatPattern(r->height, "0.00");
    }
    return out;
}

Failure RuntimeFailure() { return Failure{"数据有误,无法继续!", "参数错误", MessageStyle::Information, ""}; }

std::string SegmentLengthField(int segment) { return "塔段" + std::to_string(segment) + "长(m)"; }
std::string SegmentWeightField(int segment) { return "塔段" + std::to_string(segment) + "重(kN)"; }

}  // namespace kesta::calc::i::tower_weight
