/*
 * Turns the texts of the period rows into a cover thickness and decides beforehand whether they
 * can give one. Check goes through the two choices, the rows and then their sum, and returns the
 * first failure with the place to correct. Compute sums the rows again by the same rule and
 * divides by the k it is handed in the inputs, which the caller looks up with CoverCoefficient
 * first. Nothing is kept between calls.
 */
#include "calc/g/frost_cover.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::frost_cover {

using common::div;
using common::finite;

const std::array<const char*, 4> SoilClasses = {"亚砂土", "细砂土", "亚粘土", "粘土"};
const std::array<const char*, 8> CoverMaterials = {"树叶", "刨花", "锯末", "干炉渣", "湿炉渣", "泥炭末", "松散土壤", "密实土壤"};

namespace {

// Rows follow SoilClasses and columns follow CoverMaterials, so reordering either list without the
// table gives wrong coefficients unnoticed. 亚粘土 with 锯末 is row 2, column 2: 2.3.
constexpr float Coefficients[4][8] = {
    {3.3f, 3.2f, 2.8f, 2.0f, 1.6f, 2.8f, 1.4f, 1.12f},
    {3.1f, 3.1f, 2.7f, 1.9f, 1.6f, 2.7f, 1.3f, 1.08f},
    {2.7f, 2.6f, 2.3f, 1.6f, 1.3f, 2.3f, 1.2f, 1.06f},
    {2.2f, 2.1f, 1.9f, 1.3f, 1.1f, 1.9f, 1.2f, 1.0f},
};

constexpr const char* Grid = "MSFlexGrid1";

CalcFailure inGrid(const char* message, const char* title, int row, int column) {
    return CalcFailure{message, title, MessageStyle::Plain, Grid, row, column};
}

double days(const Period& p) { return common::LeadingNumber(p.days); }
// The grid holds the magnitude, so 10 in the cell means -10 here and z·t comes out negative.
double temperature(const Period& p) { return -common::LeadingNumber(p.temperature); }

// The numerator of the thickness.
double numerator(double sum) { return finite(finite(-0.24 * sum) - finite(0.00006 * finite(sum * sum))); }
// A cover cannot be thinner than nothing: from −4000 days · degrees on the formula has turned
// over and gives no thickness.
bool withinFormula(double sum) { return numerator(sum) > 0; }

}  // namespace

std::optional<float> CoverCoefficient(const std::string& soil, const std::string& material) {
    for (std::size_t r = 0; r < SoilClasses.size(); ++r)
        for (std::size_t c = 0; c < CoverMaterials.size(); ++c)
            if (soil == SoilClasses[r] && material == CoverMaterials[c]) return Coefficients[r][c];
    return std::nullopt;
}

std::optional<CalcFailure> Check(const Inputs& in) {
    if (in.soil.empty()) return CalcFailure{" 请选择 土壤类别 ", "缺少参数", MessageStyle::Plain, ""};
    if (in.material.empty()) return CalcFailure{" 请选择 保温材料 ", "缺少参数", MessageStyle::Plain, ""};
    double sum = 0;
    for (int i = 1; i <= 5; ++i) {
        const Period& p = in.periods[static_cast<std::size_t>(i - 1)];
        const double z = days(p);
        const double t = temperature(p);
        // A row with both cells empty or 0 passes and adds nothing to the sum, so the periods may
        // leave gaps.
        if (z == 0 && t != 0) return inGrid(" 缺少 时间(天) ", "缺少参数", i, 1);
        if (z != 0 && t == 0) return inGrid(" 缺少 气温(-℃) ", "缺少参数", i, 2);
        if (z != 0 && t < -40) return inGrid(" 土壤防冻期间平均气温应在 -40℃ 到 0℃ 之间 ", "参数错误", i, 2);
        sum = finite(sum + finite(z * t));
    }
    if (sum == 0) return inGrid(" 请在 土壤防冻时间表中 输入数据 ", "参数错误", 1, 1);
    if (!withinFormula(sum)) {
        // The days of the row with which the running sum first went beyond the limit.
        double running = 0;
        int row = 1;
        // With 100 days at 20 and then 100 days at 25 the sum runs -2000, -4500, so row 2 is
        // named.
        for (int i = 1; i <= 5; ++i) {
            const Period& p = in.periods[static_cast<std::size_t>(i - 1)];
            running = finite(running + finite(days(p) * temperature(p)));
            if (!withinFormula(running)) {
                row = i;
                break;
            }
        }
        return inGrid(" 累计负温 Σzt 超出本计算公式的适用范围(Σzt 应大于 -4000 天·℃),请修改防冻时间或气温 ",
                      "参数错误", row, 1);
    }
    return std::nullopt;
}

double SumZt(const Inputs& in) {
    double sum = 0;
    for (const Period& p : in.periods) sum = finite(sum + finite(days(p) * temperature(p)));
    return sum;
}

long long Compute(const Inputs& in, std::vector<std::string>& trace) {
    const double sum = SumZt(in);
    const double k = static_cast<double>(in.k);
    // Refused by the checks; never a thickness of the formula's other side.
    if (!withinFormula(sum))
        throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "cover thickness not above 0");
    // Rounds down to whole centimetres: Σzt = -1000 gives 240 - 60 = 180, and with k = 1.6 that is
    // 112.5, so 112. The trace is filled only after this, so a failed division adds nothing to it.
    const double h = std::floor(div(numerator(sum), k));
    trace.push_back("Σzt=" + common::FormatPattern(sum, "0.000"));
    trace.push_back("k=" + common::FormatPattern(k, "0.000"));
    return static_cast<long long>(h);
}

}  // namespace kesta::calc::g::frost_cover
