/*
 * Turns the text cells of the zone rows into concrete strengths and their statistics. Calculate
 * checks the two choices and the rows before it computes anything; then, zone by zone, TrimmedMean
 * gives the corrected rebound R and InterpolateStrength finds its strength through a CellReader.
 * Summarise runs once, after the last zone has passed. Bad input ends in one of two ways: a
 * refusal carries a message for the user, while an exception, such as one from a Null cell or a
 * missing table row, is caught in Calculate and becomes runtimeFailure.
 */
#include "calc/g/rebound.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "platform/db/db_error.h"
#include "platform/db/recordset.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::g::rebound {

using common::FormatPattern;

namespace {

// Data the calculation cannot read (a Null cell, a zone number that is no number, too many
// rows): the window's run-time failure.
struct RuntimeFault : std::runtime_error {
    RuntimeFault() : std::runtime_error("rebound data") {}
};

// The row counts from 1 but the column from 0, where the zone number sits; reading j therefore has
// column j.
CalcFailure gridFailure(const std::string& message, const char* title, int row, int column) {
    return CalcFailure{message, title, MessageStyle::Information, GridName, row, column};
}

// A cell that holds a value: its leading number above 0 and the whole text a number. Null is
// a run-time failure.
std::optional<double> positiveValue(const std::optional<std::string>& cell) {
    // Null and unusable text part ways here: "0" or a text that is no number gives nullopt, so
    // that Calculate can name the cell, while Null ends the whole calculation.
    if (!cell) throw RuntimeFault{};
    const double v = common::LeadingNumber(*cell);
    if (v > 0 && common::IsNumericText(*cell)) return v;
    return std::nullopt;
}

double cellNumber(const CellReader& cells, const std::string& key, const std::string& column) {
    const std::optional<std::string> text = cells(key, column);
    if (!text) throw RuntimeFault{};
    return common::LeadingNumber(*text);
}

// The table's keys are whole numbers as text, so 33.0 has to become "33".
std::string key(double v) { return common::NumberText(std::floor(v)); }

}  // namespace

// One pass sums the readings and keeps the three highest and three lowest. The start values 0 and
// 100 work because Calculate lets through only readings above 0 and below 100, so real readings
// replace them all. Equal readings take a place each: 40, 40, 38 give a1 = 40, a2 = 40, a3 = 38.
ZoneMean TrimmedMean(const std::array<double, 16>& r, const std::string& direction, const std::string& surface) {
    ZoneMean z;
    double s = 0;
    double a1 = 0, a2 = 0, a3 = 0, b1 = 100, b2 = 100, b3 = 100;
    for (double x : r) {
        s += x;
        if (x > a1) {
            // The places shift from the lowest up; in the opposite order x would overwrite all
            // three.
            a3 = a2, a2 = a1, a1 = x;
        } else if (x > a2) {
            a3 = a2, a2 = x;
        } else if (x > a3) {
            a3 = x;
        }
        if (x < b1) {
            b3 = b2, b2 = b1, b1 = x;
        } else if (x < b2) {
            b3 = b2, b2 = x;
        } else if (x < b3) {
            b3 = x;
        }
    }
    z.max[0] = a1, z.max[1] = a2, z.max[2] = a3;
    z.min[0] = b1, z.min[1] = b2, z.min[2] = b3;
    z.Rm = (s - a1 - a2 - a3 - b1 - b2 - b3) / 10;
    // Both corrections start from the uncorrected Rm and join without a jump at their limits: 5 -
    // 0.05 * 20 = 4.0 and 5 - 0.05 * 50 = 2.5. With Rm = 30, a downward test on the top surface
    // adds 3.5 and 1.5, so R = 35. Any other direction or surface leaves its correction at 0.
    if (direction == Downwards) z.dRalpha = z.Rm >= 50 ? 2.5 : z.Rm > 20 ? 5 - 0.05 * z.Rm : 4.0;
    if (surface == TopSurface) z.dRs = z.Rm >= 45 ? 0 : z.Rm > 20 ? 4.5 - 0.1 * z.Rm : 2.5;
    z.R = z.dRalpha + z.Rm + z.dRs;
    return z;
}

CellReader DocumentCells(db::Database& database) {
    // The reader keeps a reference to the database, which must therefore outlive it.
    return [&database](const std::string& k, const std::string& column) -> std::optional<std::string> {
        std::unique_ptr<db::Recordset> rs = database.openRecordset("回弹仪强度换算表", db::RecordsetType::Table);
        rs->setIndex("R");
        rs->seek("=", {db::Value(k)});
        // A missing row throws and ends as a run-time failure, unlike a cell that reads 0, which
        // leads to a refusal with a message.
        if (rs->noMatch()) throw db::DbError(db::err::NoCurrentRecord, "no row " + k);
        const db::Value v = rs->value(column);
        if (v.isNull()) return std::nullopt;
        return v.toText();
    };
}

// Interpolates along the depth in the two rows around R, then between the rows. For R = 33.4 and d
// = 1.2 the rows are 33 and 34, the columns 2 and 3 (depths 1.0 and 1.5), and both t and u are
// 0.4.
double InterpolateStrength(double R, double d, const CellReader& cells) {
    const double R1 = std::floor(R), R2 = std::floor(R + 1);
    double c1 = std::floor(d / 0.5), c2 = c1 + 1;
    const bool lastColumn = c1 >= 12;
    // From 6 mm on, column 12 serves for every depth. Both column numbers are then equal, so the
    // division for t below has to be skipped.
    if (lastColumn) c1 = c2 = 12;
    const std::string k1 = key(R1), k2 = key(R2), col1 = key(c1), col2 = key(c2);
    const double f11 = cellNumber(cells, k1, col1);
    const double f12 = cellNumber(cells, k1, col2);
    const double f21 = cellNumber(cells, k2, col1);
    const double f22 = cellNumber(cells, k2, col2);
    // All four cells must hold a strength, even one whose weight is 0: R = 50 still needs row 51.
    if (f11 == 0 || f12 == 0 || f21 == 0 || f22 == 0) return 0;
    double fa = f11, fb = f21;
    if (!lastColumn) {
        const double t = (d - c1 / 2) / (c2 / 2 - c1 / 2);
        fa = f11 + t * (f12 - f11);
        fb = f21 + t * (f22 - f21);
    }
    const double u = (R - R1) / (R2 - R1);
    return fa + u * (fb - fa);
}

// Needs at least one strength, since the mean divides by n; Calculate refuses an empty table
// beforehand. A single strength keeps the deviation 0.
Statistics Summarise(const std::vector<double>& strengths) {
    Statistics s;
    const int n = static_cast<int>(strengths.size());
    double sum = 0, squares = 0, weakest = 100;
    for (double f : strengths) {
        sum += f;
        squares += f * f;
        if (f < weakest) weakest = f;
    }
    s.mean = sum / n;
    if (n >= 2) {
        // Equal strengths may leave a rounding error below zero: no spread.
        const double spread = squares - n * s.mean * s.mean;
        s.deviation = spread > 0 ? common::sqrtChecked(spread / (n - 1)) : 0;
    }
    // The formula needs ten zones with none below 10; otherwise the weakest zone is the estimate.
    // Ten zones with mean 30 and deviation 2 give 30 - 1.645 * 2 = 26.71.
    s.estimate = n >= 10 && weakest >= 10 ? s.mean - 1.645 * s.deviation : weakest;
    s.estimated = !((s.mean < 25 && s.deviation > 4.5) || (s.mean >= 25 && s.deviation > 5.5));
    return s;
}

Outcome Calculate(const std::string& direction, const std::string& surface, const std::vector<ZoneRow>& rows,
                  const CellReader& cells) {
    Outcome out;
    try {
        if (direction.empty()) {
            out.refusal = CalcFailure{" 请选择: 回弹仪检测方向 ", "缺少参数", MessageStyle::Information, ""};
            return out;
        }
        if (surface.empty()) {
            out.refusal = CalcFailure{" 请选择: 检测表面位置 ", "缺少参数", MessageStyle::Information, ""};
            return out;
        }
        if (rows.empty()) {
            out.refusal = CalcFailure{" 请先在回弹值表中输入各测区的回弹值 ", "缺少参数", MessageStyle::Information, GridName};
            return out;
        }
        const int n = static_cast<int>(rows.size());
        std::vector<double> zones;
        for (int c = 1; c <= n; ++c) {
            // Tested row by row, so an empty zone number in an earlier row is reported before the
            // excess of rows.
            if (c > MaxZones) throw RuntimeFault{};
            const std::optional<std::string>& z = rows[static_cast<std::size_t>(c - 1)].zone;
            if (!z || z->empty()) {
                out.refusal = gridFailure("回弹值表第 " + std::to_string(c) + " 行无测区号! ", "缺少参数", c, ColumnZone);
                return out;
            }
            if (!common::IsNumericText(*z)) throw RuntimeFault{};
            zones.push_back(common::LeadingNumber(*z));
        }
        // Comparing neighbours is enough to rule out duplicates anywhere, because each number must
        // be strictly above the one before.
        for (int c = 2; c <= n; ++c)
            if (!(zones[static_cast<std::size_t>(c - 1)] > zones[static_cast<std::size_t>(c - 2)])) {
                out.refusal = CalcFailure{" 测区号应从小到大且不得重复! ", "检验", MessageStyle::Information, ""};
                return out;
            }
        std::vector<std::array<double, 16>> readings(rows.size());
        std::vector<double> depths(rows.size());
        for (int c = 1; c <= n; ++c) {
            const ZoneRow& row = rows[static_cast<std::size_t>(c - 1)];
            const std::string zone = common::NumberText(zones[static_cast<std::size_t>(c - 1)]);
            for (int j = 1; j <= 16; ++j) {
                const std::optional<double> v = positiveValue(row.readings[static_cast<std::size_t>(j - 1)]);
                if (!v) {
                    out.refusal = gridFailure(" 回弹值表中 " + zone + " 区无第 " + std::to_string(j) + " 次数据! ",
                                              "缺少参数", c, j);
                    return out;
                }
                if (*v >= 100) {
                    out.refusal = gridFailure(" 回弹值应小于100 ", "参数错误", c, j);
                    return out;
                }
                readings[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(j - 1)] = *v;
            }
            const std::optional<double> d = positiveValue(row.depth);
            if (!d) {
                out.refusal = gridFailure(" 回弹值表中 " + zone + " 区无碳化深度数据! ", "缺少参数", c, ColumnDepth);
                return out;
            }
            depths[static_cast<std::size_t>(c - 1)] = *d;
        }
        // From here on a failure belongs to a single zone, and the zones finished before it stay
        // in the outcome. The window relies on this flag to tell the two stages apart.
        out.checked = true;

        std::vector<double> strengths;
        for (int c = 1; c <= n; ++c) {
            const std::size_t i = static_cast<std::size_t>(c - 1);
            const std::string zone = common::NumberText(zones[i]);
            const ZoneMean m = TrimmedMean(readings[i], direction, surface);
            if (m.R < 20 || m.R > 50) {
                out.refusal = CalcFailure{zone + " 区回弹平均值 " + FormatPattern(m.R, "0.0") + " 超出许可范围 (20-50) ",
                                          "参数错误", MessageStyle::Information, ""};
                return out;
            }
            const double f = InterpolateStrength(m.R, depths[i], cells);
            // Zero is InterpolateStrength's sign for a cell without a strength, not a computed
            // result.
            if (f == 0) {
                out.refusal = CalcFailure{zone + " 区回弹平均值 " + FormatPattern(m.R, "0.0") + " 超出强度换算表许可范围 ",
                                          "参数错误", MessageStyle::Information, ""};
                return out;
            }
            strengths.push_back(f);
            ZoneLine line{zone, m.R, f, {}};
            line.trace.push_back("测区" + zone);
            for (int k = 0; k < 3; ++k)
                line.trace.push_back("max" + std::to_string(k + 1) + "=" + FormatPattern(m.max[k], "0.000"));
            for (int k = 0; k < 3; ++k)
                line.trace.push_back("min" + std::to_string(k + 1) + "=" + FormatPattern(m.min[k], "0.000"));
            line.trace.push_back("R平均1=" + FormatPattern(m.Rm, "0.000"));
            line.trace.push_back("ΔRα=" + FormatPattern(m.dRalpha, "0.000"));
            line.trace.push_back("ΔRs =" + FormatPattern(m.dRs, "0.000"));
            out.zones.push_back(std::move(line));
        }
        out.statistics = Summarise(strengths);
    } catch (const std::exception&) {
        // The flag checked keeps its value, so the caller can see whether the failure came during
        // the checks or during the zones.
        out.runtimeFailure = true;
    }
    return out;
}

std::string NormalisedCell(const std::optional<std::string>& cell) {
    return cell ? common::FormatMagnitude(*cell) : std::string();
}

}  // namespace kesta::calc::g::rebound
