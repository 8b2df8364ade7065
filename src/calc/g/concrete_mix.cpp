/*
 * Designs a concrete mix from a strength formula, table lookups and a split of the aggregate, then
 * formats the result. Check comes first, as Compute relies on the choices being made. Compute
 * settles the water-cement ratio before anything else because the cement mass and the sand share
 * both follow from it; site moisture is corrected last. Texts divides by the cement mass and so
 * needs a finished Result. The lookups do not fail when no row matches: they give 0 or leave the
 * value passed in.
 */
#include "calc/g/concrete_mix.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::concrete_mix {

using common::div;
using common::finite;

namespace {

CalcFailure missing(const char* message, const char* focus = "") {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

// Table A: the slump class key by placing object and compaction.
int slumpClass(const Inputs& in) {
    // Any compaction other than "振动器" counts as by hand and moves an object one class up, for
    // example "少筋基础" from 13 to 35; "垫层" stays at 13 either way.
    const bool vibrated = in.compaction == "振动器";
    if (in.placingObject == "垫层") return 13;
    if (in.placingObject == "少筋基础") return vibrated ? 13 : 35;
    if (in.placingObject == "主柱、梁、底板") return vibrated ? 35 : 57;
    if (in.placingObject == "配筋密列的簿璧、细柱") return vibrated ? 57 : 79;
    return 0;
}

// Gives the index into WaterRow::water. The -1 for an unknown key stops waterContent from reading
// the table.
int keyColumn(int key) { return key == 13 ? 0 : key == 35 ? 1 : key == 57 ? 2 : key == 79 ? 3 : -1; }

struct WaterRow {
    const char* stone;
    long size;
    double water[4];
};
// Table B: water in kg per m³ by stone, size and slump class key.
const WaterRow kWater[] = {
    {Gravel, 10, {190, 200, 210, 215}},       {Gravel, 20, {170, 180, 190, 195}},
    {Gravel, 32, {160, 170, 180, 185}},       {Gravel, 40, {150, 160, 170, 175}},
    {CrushedStone, 15, {200, 210, 220, 230}}, {CrushedStone, 20, {185, 195, 205, 215}},
    {CrushedStone, 32, {175, 185, 195, 205}}, {CrushedStone, 40, {165, 175, 185, 195}},
};

// The sand correction is applied after the lookup: gravel of size 20 with key 35 gives 180, which
// becomes 187.5 for "细砂" and 172.5 for "粗砂". The stone comparison is by characters, since its left
// side is a std::string.
double waterContent(const Inputs& in, int key, double water) {
    const int column = keyColumn(key);
    for (const WaterRow& r : kWater)
        if (column >= 0 && in.stoneType == r.stone && in.maxStoneSize == r.size) water = r.water[column];
    if (in.sandType == "细砂") water += 7.5;
    if (in.sandType == "粗砂") water -= 7.5;
    return water;
}

// Table D: the largest W/C and the smallest cement mass by environment and placing object.
void durabilityLimits(const Inputs& in, double& maxRatio, double& minCement) {
    const bool bedding = in.placingObject == "垫层";
    const struct {
        const char* environment;
        double bedRatio, bedCement, otherRatio, otherCement;
    } rows[] = {
        {"干燥环境", 1.0, 200, 0.65, 260},
        {"无冻害的潮湿环境", 0.7, 225, 0.6, 280},
        {"有冻害的潮湿环境", 0.55, 250, 0.55, 280},
        {"有冻害和有除冰剂的潮湿环境", 0.5, 300, 0.5, 300},
    };
    // An environment outside the table leaves both outputs as the caller set them.
    for (const auto& r : rows)
        if (in.environment == r.environment) {
            maxRatio = bedding ? r.bedRatio : r.otherRatio;
            minCement = bedding ? r.bedCement : r.otherCement;
        }
    // Added on top of the row's value, so it must follow the lookup: a beam in "干燥环境" goes from
    // 260 to 285.
    if (in.compaction == "人力") minCement += 25;
}

// One row can serve two stone sizes; a single size is written twice so that the match needs no
// special case.
struct SandRow {
    const char* stone;
    long sizes[2];
    float lo[4], hi[4];
};
// Table C: the lower and upper sand ratio of each W/C band.
const SandRow kSand[] = {
    {CrushedStone, {15, 15}, {0.30f, 0.33f, 0.36f, 0.39f}, {0.35f, 0.38f, 0.41f, 0.44f}},
    {CrushedStone, {20, 20}, {0.29f, 0.32f, 0.35f, 0.38f}, {0.34f, 0.37f, 0.40f, 0.43f}},
    {CrushedStone, {32, 40}, {0.27f, 0.30f, 0.33f, 0.36f}, {0.32f, 0.35f, 0.38f, 0.41f}},
    {Gravel, {10, 10}, {0.26f, 0.30f, 0.33f, 0.36f}, {0.32f, 0.35f, 0.38f, 0.41f}},
    {Gravel, {20, 20}, {0.25f, 0.29f, 0.32f, 0.35f}, {0.31f, 0.34f, 0.37f, 0.40f}},
    {Gravel, {32, 40}, {0.24f, 0.28f, 0.31f, 0.34f}, {0.30f, 0.33f, 0.36f, 0.39f}},
};

double sandRatio(const Inputs& in, double wc) {
    // A ratio on a boundary belongs to the higher band, where it starts at lo. For crushed stone
    // of size 20, "中砂" and 0.50: band 1, lo 0.32, hi 0.37, so 0.32 + 0.05 * 0.05 / 0.1 = 0.345.
    // The divisor 0.1 is the band width.
    const int band = wc < 0.45 ? 0 : wc < 0.55 ? 1 : wc < 0.65 ? 2 : 3;
    const double start[4] = {0.35, 0.45, 0.55, 0.65};
    for (const SandRow& r : kSand) {
        if (in.stoneType != r.stone || (in.maxStoneSize != r.sizes[0] && in.maxStoneSize != r.sizes[1])) continue;
        // lo, hi and W/C − b are single precision, the line through them double.
        const float lo = r.lo[band], hi = r.hi[band];
        const float x = static_cast<float>(wc - start[band]);
        if (in.sandType == "细砂") return lo;
        if (in.sandType == "粗砂") return hi;
        if (in.sandType == "中砂") return lo + static_cast<double>((hi - lo) * x) / 0.1;
        return 0;
    }
    return 0;
}

}  // namespace

long WholeNumber(double v) { return static_cast<long>(std::nearbyint(v)); }

// Grades and sizes use 0 as "not chosen", while σ and the moistures have flags. The lower bound of
// σ is tested last because it needs both σ and the grade: 2.7 passes for grade 25 but fails for
// 30.
std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.mixMethod.empty()) return missing(" 请选定: 计算方法 ");
    if (in.stoneType.empty()) return missing(" 请选定: 石料种类 ");
    if (in.sandType.empty()) return missing(" 请选定: 砂子类型 ");
    if (in.compaction.empty()) return missing(" 请选定: 振捣方法 ");
    if (in.placingObject.empty()) return missing(" 请选定: 浇制对象 ");
    if (in.environment.empty()) return missing(" 请选定: 环境");
    if (in.maxStoneSize == 0) return missing(" 请选定: 石子最大直径");
    if (in.cementGrade == 0) return missing(" 请选定: 水泥强度等级");
    if (in.concreteGrade == 0) return missing(" 请选定: 混凝土强度等级 ");
    if (in.sandMoistureEmpty) return missing(" 请输入: 砂含水百分率 (无含水率请输入零) ", "Text_砂含水率");
    if (in.stoneMoistureEmpty) return missing(" 请输入: 石子含水百分率 (无含水率请输入零) ", "Text_石子含水率");
    if (in.sigmaEmpty) return missing(" 请输入: 混凝土强度标准差 σ(MPa) ", "Text_σ");
    if (in.concreteGrade < 30 && in.sigma < 2.5)
        return CalcFailure{" 混凝土强度标准差 σ不应小于 2.5MPa ", "参数错误", MessageStyle::Plain, "Text_σ"};
    if (in.concreteGrade >= 30 && in.sigma < 3.0)
        return CalcFailure{" 混凝土强度标准差 σ不应小于 3.0MPa ", "参数错误", MessageStyle::Plain, "Text_σ"};
    return std::nullopt;
}

Outcome Compute(const Inputs& in, std::vector<std::string>& trace) {
    Outcome out;
    Result& r = out.result;
    // 1. W/C = αa·fce / (fcu,k + 1.645σ + αa·αb·fce).
    const double fce = static_cast<double>(in.cementGrade);
    const double target = finite(static_cast<double>(in.concreteGrade) + 1.645 * in.sigma);
    // 0.0322 is αa·αb = 0.46 * 0.07, and 0.1584 below is 0.48 * 0.33. Grade 30, σ 4, cement 42 and
    // crushed stone: target 36.58, ratio 19.32 / 37.93 = 0.509.
    if (in.stoneType == CrushedStone) r.waterCementRatio = div(0.46 * fce, finite(target + 0.0322 * fce));
    if (in.stoneType == Gravel) r.waterCementRatio = div(0.48 * fce, finite(target + 0.1584 * fce));
    // 2., 3. The durability limits bind from C18 up.
    durabilityLimits(in, r.maxWaterCementRatio, r.minCementMass);
    // Capping has to precede the division below, so that a lower ratio raises the cement mass.
    if (r.waterCementRatio > r.maxWaterCementRatio && in.concreteGrade > 15) r.waterCementRatio = r.maxWaterCementRatio;
    // 4., 5.
    r.slumpKey = slumpClass(in);
    const double water = waterContent(in, r.slumpKey, 0);
    double cement = div(water, r.waterCementRatio);
    // With 195 kg of water the example needs 195 / 0.509 = 383 kg. When the minimum applies
    // instead, waterCementRatio keeps its value and still selects the sand share.
    if (cement < r.minCementMass && in.concreteGrade > 15) cement = r.minCementMass;
    // 6., 7.
    const double bs = sandRatio(in, r.waterCementRatio);
    r.sandFraction = bs;
    double stone = 0, sand = 0;
    if (in.mixMethod == AbsoluteVolume) {
        // Volumes in litres must add up to 1000, with densities of 3.1 for cement, 2.65 for sand
        // and 2.7 for stone. In the example 681.5 litres remain, and a sand share of 0.35 gives
        // about 1189 kg of stone and 639 kg of sand.
        stone = div(finite((1000 - water - cement / 3.1) * (1 - bs) * 2.65 * 2.7), bs * 2.7 + 2.65 - bs * 2.65);
        sand = div(stone * bs, 1 - bs);
    } else if (in.mixMethod == AssumedMass) {
        // Here the four dry-basis masses add up to 2360 kg, so stone is simply what remains after
        // the sand.
        sand = bs * (2360 - water - cement);
        stone = 2360 - water - cement - sand;
    }
    // 8. The moisture on site, taken from the wet masses.
    const double wetStone = finite(stone * (in.stoneMoisture / 100 + 1));
    const double wetSand = finite(sand * (in.sandMoisture / 100 + 1));
    // Stone at 1 % and sand at 3 % carry 12.0 and 19.8 kg, which leaves 163.2 of the 195 kg to
    // add.
    const double siteWater = finite(water - wetStone * in.stoneMoisture / 100 - wetSand * in.sandMoisture / 100);
    // The masses are stored before the test below, so a refused outcome still carries them, though
    // no trace is written.
    r.cement = cement;
    r.water = siteWater;
    r.stone = wetStone;
    r.sand = wetSand;
    // 9.
    if (siteWater < 0) {
        out.refusal = CalcFailure{" 砂石含水率过高 ", "参数错误", MessageStyle::Plain, "Text_石子含水率"};
        return out;
    }
    trace.push_back("W/c=" + common::FormatPattern(r.waterCementRatio, "0.000"));
    trace.push_back("D_Cmin=" + common::FormatPattern(r.minCementMass, "0.000"));
    return out;
}

Shown Texts(const Result& r) {
    Shown s;
    s.waterCementRatio = common::FormatPattern(r.waterCementRatio, "0.00");
    s.cement = common::FormatPattern(r.cement, "0");
    s.water = common::FormatPattern(r.water, "0");
    s.stone = common::FormatPattern(r.stone, "0");
    s.sand = common::FormatPattern(r.sand, "0");
    // This order fixes the meaning of ratio and bag: water, stone, sand.
    const double parts[3] = {r.water, r.stone, r.sand};
    for (int i = 0; i < 3; ++i) {
        const double perCement = div(parts[i], r.cement);
        s.ratio[i] = common::FormatPattern(perCement, "##0.###");
        // Bag amounts are rounded down, not to nearest: 658.4 kg of sand to 382.9 kg of cement is
        // 85.98 per bag and shows 85, while the ratio shows 1.72.
        s.bag[i] = common::FormatPattern(std::floor(finite(div(50 * parts[i], r.cement))), "0");
    }
    return s;
}

std::string SigmaAdvice(long grade) {
    // The lower ends agree with the bounds in Check, 2.5 below grade 30 and 3.0 from 30 up. Grades
    // 30 and 45 both belong to the middle range.
    if (grade < 30) return "混凝土强度标准差的推荐值: 2.5MPa ～ 4.0MPa";
    if (grade <= 45) return "混凝土强度标准差的推荐值: 3.0MPa ～ 5.0MPa";
    return "混凝土强度标准差的推荐值: 3.0MPa ～ 6.0MPa";
}

}  // namespace kesta::calc::g::concrete_mix
