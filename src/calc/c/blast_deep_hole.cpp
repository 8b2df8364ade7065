/*
 * Designs a deep blasting hole from two coefficient tables. The chosen explosive and rock grade
 * arrive as texts and are matched against the tables; Check reports the first missing or
 * out-of-range choice, and Compute takes the coefficients and derives burden, spacing, charges and
 * depth in turn, each from the ones before.
 */
#include "calc/c/blast_deep_hole.h"

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::c::deep_blast {

using common::finite;

// The caption is the lookup key, compared exactly, so a choice passed in Inputs must carry the
// same text, blanks included.
const std::vector<Explosive> Explosives = {{"岩石硝胺 (2号)", 1.0}, {"梯恩梯", 0.86}, {"62%硝化甘油", 0.75}};

// The numbers follow the order of the struct: f, k, q, overdrill up to 7 m, overdrill above 7 m.
const std::vector<Grade> Grades = {
    {"Ⅰ", "key1", "最坚固", "最坚固、细致和有韧性的石英岩、玄武岩", 20, 32.5, 0.67, 1.0, 1.25},
    {"Ⅱ", "key2", "很坚固", "很坚固的花岗岩、石英斑岩、硅质片岩、较坚固的石英岩、最坚固的砂岩和石灰岩", 15, 32.5,
     0.65, 1.0, 1.25},
    {"Ⅲ", "key3", "坚固", "致密的花岗岩、很坚固的砂岩和石灰岩、石英质矿脉、坚固的砾岩、极坚固的铁矿石", 10, 36, 0.56,
     1.0, 1.25},
    {"Ⅲa", "key3a", "坚固", "坚固的石灰岩、砂岩、大理岩、不坚固的花岗岩、黄铁矿", 8, 39, 0.53, 0.85, 1.0},
    {"Ⅳ", "key4", "较坚固", "一般的砂岩、铁矿", 6, 39, 0.50, 0.85, 1.0},
    {"Ⅳa", "key4a", "较坚固", "砂质页岩、页岩质砂岩", 5, 39, 0.43, 0.7, 0.85},
    {"Ⅴ", "key5", "中等", "坚固的粘土质岩石、不坚固的砂岩和石灰岩", 4, 39, 0.43, 0.7, 0.85},
    {"Ⅴa", "key5a", "中等", "各种不坚固的页岩、致密的泥灰岩", 3, 39, 0.43, 0.6, 0.7},
    {"Ⅵ", "key6", "较软弱",
     "软弱的页岩、很软的石灰岩、白垩、岩盐、石膏、冻土、无烟煤、普通泥灰岩、破碎砂岩、胶结的砾岩、石质土壤", 2, 39,
     0.43, 0.6, 0.7},
    {"Ⅵa", "key6a", "较软弱", "碎石质土壤、破碎页岩、凝固成块的砾石和碎石、坚固的煤、硬化粘土", 1.5, 39, 0.43, 0.6,
     0.7},
    {"Ⅶ", "key7", "软弱", "致密的粘土、软弱的烟煤、坚固的冲击层、粘土质土壤", 1, 39, 0.43, 0.6, 0.7},
};

// The pointer leads into Grades itself, so the caller does not free it.
const Grade* gradeOf(const std::string& grade) {
    for (const Grade& g : Grades)
        if (grade == g.grade) return &g;
    return nullptr;
}

namespace {

CalcFailure failure(const char* message, const char* title, const char* focus) {
    return CalcFailure{message, title, MessageStyle::Plain, focus};
}

const Explosive* explosiveOf(const std::string& caption) {
    for (const Explosive& x : Explosives)
        if (caption == x.caption) return &x;
    return nullptr;
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.explosive.empty()) return failure(" 请选择: 炸药名称 ", "缺少参数", "");
    if (in.d == 0.0) return failure(" 请选择: 炮眼孔径 d(mm) ", "缺少参数", "");
    if (in.H == 0.0) return failure(" 请输入: 地面降低高度 H(m) ", "缺少参数", "Text_h");
    if (in.grade.empty()) return failure(" 请选择: 岩石等级 ", "缺少参数", "");
    // Both limits are included, so H = 7 is accepted for 60 mm and for 80 mm holes.
    if (in.d == 60 && !(in.H >= 3 && in.H <= 7))
        return failure(" 60mm炮眼孔径 地面降低高度 H 应在3～7m之间 ", "参数超出规定范围", "Text_h");
    if (in.d == 80 && !(in.H >= 7 && in.H <= 14))
        return failure(" 80mm炮眼孔径 地面降低高度 H 应在7～14m之间 ", "参数超出规定范围", "Text_h");
    if (!explosiveOf(in.explosive)) return failure(" 无对应项！ ", "", "");
    return std::nullopt;
}

Result Compute(const Inputs& in, std::vector<std::string>& trace) {
    const Explosive* x = explosiveOf(in.explosive);
    const Grade* g = gradeOf(in.grade);
    // Check has made sure of both.
    if (!x || !g) throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "no coefficients");
    Result r;
    // k is in hole diameters and d in mm, hence the 1000. Grade Ⅲ with d = 80 gives W = 36 · 80 /
    // 1000 = 2.88 m and a = 3.6 m.
    r.W = finite(g->k * in.d / 1000);
    r.a = 1.25 * r.W;
    // Continuing with H = 8, e = 1 and q = 0.56: front middle 46.45, front edge 58.06, rear middle
    // 55.74, rear edge 69.67.
    r.frontMiddle = finite(x->e * g->q * r.W * in.H * r.a);
    r.frontEdge = finite(1.25 * r.frontMiddle);
    r.rearMiddle = finite(1.2 * x->e * g->q * r.W * in.H * r.a);
    r.rearEdge = finite(1.25 * r.rearMiddle);
    // H = 7 still takes the smaller overdrill: grade Ⅲ drills 8 m there, but 9.25 m for H = 8.
    const double overdrill = in.H <= 7 ? g->overdrillUpTo7 : g->overdrillAbove7;
    r.L = finite(in.H + overdrill);
    // The one burden is traced under both w1 and W2.
    const std::pair<const char*, double> items[] = {{"E=", x->e}, {"f=", g->f},  {"k=", g->k}, {"Q=", g->q},
                                                    {"w1=", r.W}, {"W2=", r.W}, {"a=", r.a}, {"超钻H=", overdrill}};
    for (const auto& [name, value] : items) trace.push_back(name + common::FormatPattern(value, "0.000"));
    return r;
}

}  // namespace kesta::calc::c::deep_blast
