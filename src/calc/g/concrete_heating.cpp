/*
 * Works out the temperature of a concrete mix at discharge and after placing, from whole-number
 * inputs. Check reports the first unusable entry; Compute does not repeat those tests and expects
 * to run after Check has returned nullopt. Compute goes through the grade limits, the mass sum,
 * the heat balance and the losses in that order, and a refusal returns at once with the results
 * reached so far still in the outcome. Sums or singles that leave their range throw
 * ArithmeticError instead.
 */
#include "calc/g/concrete_heating.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::concrete_heating {

using common::ArithmeticError;

namespace {

CalcFailure missing(const char* message, const char* focus = "") {
    return CalcFailure{message, "缺少参数", MessageStyle::Information, focus};
}

// Failures found during the calculation carry no focus name, unlike the presence checks, which can
// point to a box.
CalcFailure refused(const std::string& message, const char* title) {
    return CalcFailure{message, title, MessageStyle::Information, ""};
}

// 32-bit sums and products, failing on an overflow as the Long arithmetic does.
std::int32_t add(std::int32_t a, std::int32_t b) {
    std::int32_t r = 0;
    // The builtin reports the overflow instead of performing it; a plain signed overflow would be
    // undefined in C++.
    if (__builtin_add_overflow(a, b, &r)) throw ArithmeticError(ArithmeticError::Kind::Overflow, "Long sum");
    return r;
}
std::int32_t multiply(std::int32_t a, std::int32_t b) {
    std::int32_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) throw ArithmeticError(ArithmeticError::Kind::Overflow, "Long product");
    return r;
}

// The magnitude is tested before the cast because narrowing a double beyond the float range is
// undefined. Later steps then work with the rounded single, not the double.
float single(double v) {
    const double f = common::finite(v);
    if (std::fabs(f) > std::numeric_limits<float>::max())
        throw ArithmeticError(ArithmeticError::Kind::Overflow, "Single");
    return static_cast<float>(f);
}

// A Single in the general number form: up to seven significant digits.
std::string singleText(float v) {
    char buf[32];
    // Seven digits drop the noise a float shows once widened: 0.1f gives 0.1, not
    // 0.100000001490116.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return common::NumberText(std::strtod(buf, nullptr));
}

std::string whole(double v) { return common::NumberText(v); }

struct Limits {
    std::int32_t water, aggregate, discharge;
};

// The losses in mixing and placing and per transfer by the band of the temperature difference.
void heatLosses(double d, Result& r) {
    const struct {
        int key;
        float placing, transfer;
    } bands[] = {{5, 3.0f, 0.35f},   {10, 4.0f, 0.45f},  {15, 5.0f, 0.55f},  {20, 6.0f, 0.65f},  {25, 7.0f, 0.75f},
                 {30, 8.0f, 0.9f},   {35, 9.0f, 1.0f},   {40, 10.5f, 1.25f}, {45, 12.0f, 1.5f},  {50, 13.5f, 1.75f},
                 {55, 15.0f, 2.0f},  {60, 17.0f, 2.25f}, {65, 17.5f, 2.5f},  {70, 18.0f, 2.75f}, {75, 18.5f, 3.0f}};
    // The key is the lower edge of a 5-degree band: a difference of 23.4 gives floor(4.68) * 5 =
    // 20, hence losses of 6.0 and 0.65. Keys are small whole numbers, exact in a double, so the ==
    // below is reliable.
    const double key = std::floor(d / 5) * 5;
    for (const auto& b : bands)
        if (key == b.key) {
            r.placingLoss = b.placing;
            r.transferLoss = b.transfer;
        }
}

}  // namespace

std::int32_t WholeNumber(double v) {
    const double r = std::nearbyint(v);
    // The test is negated so that a NaN, which fails every comparison, also ends at the lower
    // bound. Clamping must come before the cast, which is undefined for values outside the range.
    if (!(r >= std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

// Only the first failure is returned, so the order decides which message appears. The count of
// transfers and the minutes use 0 itself as "missing"; the masses, temperatures and moistures have
// flags for it. Focus names must equal the object names of the window's boxes.
std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.cementType.empty()) return missing(" 请选定水泥种类 ");
    if (in.ambientEmpty) return missing(" 请输入: 现场环境温度(℃) ", "Text_温度");
    if (in.ambient > 0) return missing(" 现场环境温度 应小于 0℃ ", "Text_温度");
    if (in.transferCount == 0) return missing(" 请选定转运次数 ");
    if (in.waterMassEmpty) return missing(" 请输入: 每方混凝土水用量 ", "Text水重量");
    if (in.cementMassEmpty) return missing(" 请输入:每方混凝土水泥用量 ", "Text水泥重量");
    if (in.stoneMassEmpty) return missing(" 请输入:每方混凝土石子用量 ", "Text石子重量");
    if (in.sandMassEmpty) return missing(" 请输入:每方混凝土砂用 量", "Text砂子重量");
    if (in.waterTempEmpty) return missing(" 请输入:水温度(℃) ", "Text水温度");
    if (in.cementTempEmpty) return missing(" 请输入:水泥温度(℃) ", "Text水泥温度");
    if (in.stoneTempEmpty) return missing(" 请输入:石子温度(℃) ", "Text石子温度");
    if (in.sandTempEmpty) return missing(" 请输入:砂子温度(℃) ", "Text砂子温度");
    if (in.sandMoistureEmpty) return missing(" 请输入:砂子含水率 ", "Text砂子含水");
    if (in.stoneMoistureEmpty) return missing(" 请输入:石子含水率 ", "Text石子含水");
    if (in.vehicle.empty()) return missing(" 请输入:混凝土从搅拌好至浇注的运输工具 ");
    if (in.transportMinutes == 0) return missing(" 请输入:混凝土从搅拌好至浇注的运输时间(分钟) ", "Text_运时");
    return std::nullopt;
}

Outcome Compute(const Inputs& in, std::vector<std::string>& trace) {
    Outcome out;
    Result& r = out.result;
    // 2. The limits of the cement grade.
    Limits limits{0, 0, 0};
    // Rows follow the order of CementTypes, columns are water, aggregate and discharge: "325号普通水泥"
    // gives 70, 50 and 40.
    const Limits byType[3] = {{80, 60, 45}, {70, 50, 40}, {60, 40, 35}};
    for (int i = 0; i < 3; ++i)
        if (in.cementType == CementTypes[i]) limits = byType[i];
    // 3.
    if (in.t3 > limits.water) {
        out.refusal = refused(" 水温不能超过最高允许温度 " + whole(limits.water), "水温过高");
        return out;
    }
    if (in.t1 > limits.aggregate) {
        out.refusal = refused(" 砂子不能超过最高允许温度 " + whole(limits.aggregate), "砂子温度过高");
        return out;
    }
    if (in.t2 > limits.aggregate) {
        out.refusal = refused(" 石子不能超过最高允许温度 " + whole(limits.aggregate), "石子温度过高");
        return out;
    }
    // 4.
    if (add(add(add(in.g2, in.g1), in.g0), in.g3) <= 0) {
        out.refusal = refused("   重量为零!!!   ", "参数错误");
        return out;
    }
    // 5. The moisture of sand and stone is water: the free water is g3 less both.
    const double p1g1 = multiply(in.p1, in.g1), p2g2 = multiply(in.p2, in.g2);
    const double dry = add(add(in.g2, in.g1), in.g0);
    // Solids count 0.2 per kilogram against 1 for water, and moisture heats with its aggregate,
    // hence p / 100 + 0.2; the 100.0 avoids integer division. With g0 to g3 = 300, 700, 1200, 180,
    // t0 to t3 = 5, 20, 10, 60, p1 = 4 and p2 = 1, heat is 2520 + 3360 + 300 + 140 * 60 = 14580,
    // and 14580 / 620 gives 23.5.
    const double heat = (in.p2 / 100.0 + 0.2) * in.g2 * in.t2 + (in.p1 / 100.0 + 0.2) * in.g1 * in.t1 +
                        0.2 * in.g0 * in.t0 + (in.g3 - p1g1 / 100 - p2g2 / 100) * in.t3;
    r.mixTemp = single(common::div(heat, 0.2 * dry + in.g3));
    // 6. Never colder than the site.
    if (r.mixTemp < in.ambient) r.mixTemp = static_cast<float>(in.ambient);
    // Floor, not truncation toward zero: -0.5 is reported as -1, so a refused temperature below
    // zero does not read as 0.
    const std::string truncated = whole(std::floor(r.mixTemp));
    if (r.mixTemp < 0) {
        out.refusal = refused("出料温度为" + truncated + ",小于零度", "出料温度过低");
        return out;
    }
    if (r.mixTemp > limits.discharge) {
        out.refusal = refused("出料温度为" + truncated + ",超过最高允许温度" + whole(limits.discharge), "出料温度过高");
        return out;
    }
    // 7.
    const double d = static_cast<double>(r.mixTemp) - in.ambient;
    heatLosses(d, r);
    const double perMinute[4] = {0.0037, 0.007, 0.014, 0.01};
    double alpha = 0;
    for (int i = 0; i < 4; ++i)
        if (in.vehicle == Vehicles[i]) alpha = perMinute[i];
    // Continuing the example at a site of -10 with "自卸汽车" for 30 minutes: 33.5 * 0.0037 * 30 =
    // 3.72. With two transfers the placed temperature is 23.5 - 8 - 2 * 0.9 - 3.72, about 10.0.
    r.transportLoss = single(d * alpha * in.transportMinutes);
    // 8.
    r.placedTemp = single(static_cast<double>(r.mixTemp) - r.placingLoss -
                          static_cast<double>(r.transferLoss) * in.transferCount - r.transportLoss);
    // Raising to the site temperature comes before the sign test: at a site of -3 a computed -8
    // becomes -3 and is refused with that number.
    if (r.placedTemp < in.ambient) r.placedTemp = static_cast<float>(in.ambient);
    if (r.placedTemp < 0) {
        out.refusal = refused("浇注后温度为" + singleText(r.placedTemp) + ",小于零度", "浇注后温度过低");
        return out;
    }
    trace.push_back("搅拌浇注热损失=" + common::FormatPattern(r.placingLoss, "0.000"));
    trace.push_back("一次转运热损失=" + common::FormatPattern(r.transferLoss, "0.000"));
    trace.push_back("运输热损失=" + common::FormatPattern(r.transportLoss, "0.000"));
    return out;
}

}  // namespace kesta::calc::g::concrete_heating
