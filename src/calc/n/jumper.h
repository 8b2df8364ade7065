// The lengths of the jumpers of a tension tower ("一段或二段型跳线的长度计算", table "N4跳线长"):
// the loose conductor that joins the tension strings of the left and the right span, in one
// section from string end to string end, or in two sections held in the middle by a jumper
// insulator string hanging from the cross-arm. The bundle has one, two (side by side or one
// above the other) or four sub-conductors; each jumper is a parabola on its chord.
//
// No Qt here. Checks come back as data (message, title, style, focus), trace items through a
// sink as they are made; arithmetic faults raise common::ArithmeticError (the window's run-time
// message), and what was computed before the fault stays in the lengths.
//
// The sub-conductors a, b, c, d: σ = +1 for the upper ones b, c, −1 for the lower a, d; τ = +1
// for the outer a, b, −1 for the inner c, d. A single conductor is carried by all four, a
// side-by-side pair by a, b (outer) and c, d (inner), a pair one above the other by a, d (lower)
// and b, c (upper).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"
#include "schema/jumper_table.h"

namespace kesta::calc::n::jumper {

inline constexpr const char* Yes = "是";
inline constexpr const char* No = "否";
inline constexpr const char* Side = "水平";
inline constexpr const char* Above = "垂直";
inline constexpr const char* Higher = "较高";
inline constexpr const char* Lower = "较低";
inline constexpr const char* GridName = "MSFlexGrid1";

// The layout code: tens digit the bundle (1 single, 2 side by side, 3 one above the other, 4
// four), units digit 1 for two sections, 2 for one; 0 before any layout.
int LayoutOf(const std::string& subConductorCount, const std::string& twoSections,
             const std::string& pairArrangement, int previous);
inline bool IsLayout(int layout) {
    return layout == 11 || layout == 12 || layout == 21 || layout == 22 || layout == 31 || layout == 32 ||
           layout == 41 || layout == 42;
}
inline bool IsTwoSection(int layout) { return IsLayout(layout) && layout % 10 == 1; }
// The number of tension-string columns of the grid for a layout (1, 2 or 4; 0 for none).
int StringColumns(int layout);

// The grid of a sub-conductor count: column widths (twips), captions of row 0; and the symbols
// of row 1 of a layout. Column 0 included; the design-sag column only with two sections.
struct GridColumn {
    int widthTwips;
    std::string caption;
};
std::vector<GridColumn> GridColumns(const std::string& subConductorCount, bool twoSections);
std::vector<std::string> GridSymbols(int layout);

// One side's row of the grid, cells 1, 2, ... as texts.
using Row = std::vector<std::string>;

struct Input {
    std::string subConductorCount, twoSections, pairArrangement, tensionStringCount;
    std::string leftRelation, rightRelation;
    int layout = 0;
    double w = 0, g = 0, beta = 0, S = 0, z = 0, X = 0, Y = 0, M = 0, phi = 0, F = 0;  // β, φ in radians
    bool betaEmpty = true, phiEmpty = true;
    // Which of the boxes z, X, Y, M, φ, F the window shows.
    bool zShown = false, xShown = false, yShown = false, mShown = false, phiShown = false, fShown = false;
    Row left, right;  // grid rows 2 and 3
};

// The first check of "进行计算" that fails (the grid's failures name its cell), or none.
std::optional<CalcFailure> Check(const Input& in);

// The twelve lengths: total, left section, right section of a, b, c, d.
struct Lengths {
    std::array<double, 4> total{}, left{}, right{};
};

// A trace item ("" is the line break).
using Trace = std::function<void(const std::string&)>;

// The calculation after the checks: a one-section one sets the totals only; a two-section one
// the left sections, then the right ones, then the totals.
void Calculate(const Input& in, Lengths& out, const Trace& trace = {});

// The result list of a layout: headings with widths, then rows of name and values ("###0.000").
struct ResultList {
    std::vector<std::string> headings;
    std::vector<int> widthsTwips;
    std::vector<std::vector<std::string>> rows;
};
ResultList JumperLengthList(int layout, const Lengths& lengths);

// A result field of the record and the length it holds.
struct ResultField {
    std::string name;
    enum Part { Total, Left, Right } part;
    int k;  // 0 .. 3: a .. d
    double& of(Lengths& l) const { return part == Total ? l.total[k] : part == Left ? l.left[k] : l.right[k]; }
    double of(const Lengths& l) const { return part == Total ? l.total[k] : part == Left ? l.left[k] : l.right[k]; }
};
// The record's result fields of a layout, in the order they are written.
std::vector<ResultField> ResultFields(int layout);
// Every result field of the record (27), in the table's order (the table declares them).
using schema::jumper::AllResultFields;
// The record's fields of the grid cells of a layout: row 2, then row 3, cells 1, 2, ... (the
// F fields only with two sections).
std::vector<std::string> GridFields(int layout, int row);
// Every λ field of the record (18) and the l and F fields (the table declares them).
using schema::jumper::AllStringAndSpanFields;

}  // namespace kesta::calc::n::jumper
