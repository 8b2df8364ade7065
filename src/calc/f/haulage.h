// The total haulage volume and the mean haulage radius of the raw materials of a line: the
// computation behind FormF1, without Qt.
//
// The haulage table holds one row per tower (its number, up to four haulage distances in km, the
// codes of its foundation, tower and insulator types, the tonnes of conductor and ground wire and
// of other material); three weight tables give the tonnes of one unit of each code. The tables
// are checked in a fixed order (the first fault ends the calculation with its message and the
// grid it concerns); then every tower gives its total distance d and its total tonnage, and
// every class its tonnage Q and its tonne-kilometres M; R = M / Q is the tonnage-weighted mean
// haulage distance.
//
// The cells are read as the grids keep them: a text, or nullopt for a cell that holds no value
// (Null). A code cell without a value counts as empty; any other such cell is a run-time
// failure, as is a weight table of more than 30 rows or a haulage table of more than 200.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::f::haulage {

using Cell = std::optional<std::string>;

inline constexpr int MaxTowers = 200;  // rows of the haulage table
inline constexpr int MaxTypes = 30;    // rows of each weight table

// The grids the messages send the focus to.
inline constexpr const char* HaulageGrid = "DBGrid";
inline constexpr const char* FoundationGrid = "DBGrid1";
inline constexpr const char* TowerGrid = "DBGrid2";
inline constexpr const char* InsulatorGrid = "DBGrid3";

// A row of "运距", by position: "杆塔号", "运距1" .. "运距4", "基础代号", "杆塔代号", "绝缘子代号",
// "导地线(吨)", "其它(吨)".
struct HaulageRow {
    Cell tower;
    std::array<Cell, 4> distances;
    Cell foundation, towerType, insulator;
    Cell wire, other;
};

// A row of "基础重量", "杆塔重量" or "绝缘子重量": "代号", "运量(吨)".
struct WeightRow {
    Cell code;
    Cell weight;
};

struct Tables {
    std::vector<HaulageRow> haulage;
    std::vector<WeightRow> foundations, towers, insulators;
};

// One item of the result list: the tower number as stored, d and the tower's tonnage ("###0.0").
struct Item {
    std::string tower;
    std::string distance;
    std::string tonnage;
    bool operator==(const Item&) const = default;
};

// The class totals and the overall ones.
struct Totals {
    double Q基础 = 0, M基础 = 0, Q杆塔 = 0, M杆塔 = 0, Q串 = 0, M串 = 0, Q线 = 0, M线 = 0, Q其它 = 0, M其它 = 0;
    double Q = 0, M = 0, R = 0;
};

// The thirteen result boxes, each "######0.0", in the order of the record.
struct Boxes {
    std::string 基础m, 基础Q, 杆塔m, 杆塔Q, 串m, 串Q, 线m, 线Q, 其它m, 其它Q, M, Q, R;
    bool operator==(const Boxes&) const = default;
};

struct Outcome {
    // A check's message (title "检验" or "参数错误", the information icon, the grid as focus, and
    // the 1-based row that stays current in that grid, 0 for none); nullopt otherwise.
    std::optional<CalcFailure> failure;
    bool runtimeFailure = false;
    // The checks of the tables passed: the list was rebuilt and holds items (all of them on
    // success, those before the failing row otherwise).
    bool listRebuilt = false;
    std::vector<Item> items;
    Totals totals;  // valid on success
    Boxes boxes;    // valid on success
    bool succeeded() const { return !failure && !runtimeFailure; }
};

// The whole calculation. Never throws: every arithmetic fault (an overflowing number text, a
// total beyond the double range) is a run-time failure.
Outcome Calculate(const Tables& tables);

// Whether a whole text reads as a number: blanks around it allowed, a sign, digits with at most
// one point, an exponent.
bool ReadsAsNumber(const std::string& text);

// The cells as leaving a grid leaves them. Haulage rows: the tower number and the three codes
// trimmed, the distances as their magnitudes (FormatMagnitude), the conductor and other tonnes as
// the magnitude of their leading number; weight rows: the code trimmed, the weight as its
// magnitude. A cell without a value becomes the empty text.
HaulageRow Normalised(const HaulageRow& row);
WeightRow Normalised(const WeightRow& row);

}  // namespace kesta::calc::f::haulage
