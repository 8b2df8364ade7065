// Concrete strength from rebound-hammer readings: the computation behind FormG12, without Qt.
//
// Each zone (one row of the work table "回弹仪表") has sixteen readings and a carbonation
// depth: the three highest and three lowest readings are dropped, the mean of the other ten is
// corrected for a test made vertically downwards and for a test on the top surface, and the
// corrected mean R (20 to 50) and the depth give the zone's strength through the document's
// conversion table "回弹仪强度换算表", interpolated linearly between whole rebound values and
// between depth steps of 0.5 mm. Over the zones: the mean strength, the standard deviation and
// the estimated strength of the member.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"
#include "platform/db/database.h"

namespace kesta::calc::g::rebound {

inline constexpr int MaxZones = 100;
inline constexpr const char* Horizontal = "水平";
inline constexpr const char* Downwards = "铅垂向下";
inline constexpr const char* SideFace = "侧面";
inline constexpr const char* TopSurface = "上表面";
inline constexpr const char* GridName = "DBGrid";
// The grid columns of the work table (by position).
inline constexpr int ColumnZone = 0, ColumnDepth = 17, ColumnMean = 18, ColumnStrength = 19;

// One row of the work table, nullopt for Null.
struct ZoneRow {
    std::optional<std::string> zone;
    std::array<std::optional<std::string>, 16> readings;
    std::optional<std::string> depth;
};

// The trimmed mean of one zone and its two corrections.
struct ZoneMean {
    double max[3]{}, min[3]{};
    double Rm = 0, dRalpha = 0, dRs = 0, R = 0;
};
ZoneMean TrimmedMean(const std::array<double, 16>& readings, const std::string& direction,
                     const std::string& surface);

// A cell of the conversion table by rebound key ("33") and column ("0" .. "12"): its value as
// text, nullopt for Null. Throws when the row or the column is missing.
using CellReader = std::function<std::optional<std::string>(const std::string& key, const std::string& column)>;
// The reader over the document's "回弹仪强度换算表" (an "=" seek on its index "R", the table
// opened anew for every cell).
CellReader DocumentCells(db::Database& database);

// The strength for the corrected mean R (20 ≤ R ≤ 50) and the depth d > 0 (mm); 0 when a cell
// it needs holds no strength. A Null cell throws.
double InterpolateStrength(double R, double d, const CellReader& cells);

// The statistics over the zone strengths.
struct Statistics {
    double mean = 0, deviation = 0, estimate = 0;
    bool estimated = true;  // false: the spread is too wide ("无")
};
Statistics Summarise(const std::vector<double>& strengths);

// One zone that passed: its number as text, R and f, and its trace items.
struct ZoneLine {
    std::string zone;
    double R = 0, f = 0;
    std::vector<std::string> trace;
};

struct Outcome {
    // A check or a zone that failed (focus "DBGrid" with row 1.. and column, or none).
    std::optional<CalcFailure> refusal;
    // A run-time failure (the window's "数据有误,无法继续!"): zones holds the zones before it.
    bool runtimeFailure = false;
    // Whether the checks passed (the list and the result boxes are renewed).
    bool checked = false;
    std::vector<ZoneLine> zones;
    std::optional<Statistics> statistics;  // after every zone passed
};

// The whole calculation: the checks in order, then zone by zone.
Outcome Calculate(const std::string& direction, const std::string& surface, const std::vector<ZoneRow>& rows,
                  const CellReader& cells);

// The grid's normalisation of fields 0 .. 17: Null the empty text, else FormatMagnitude.
std::string NormalisedCell(const std::optional<std::string>& cell);

}  // namespace kesta::calc::g::rebound
