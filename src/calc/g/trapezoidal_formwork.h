// Trapezoidal formwork of inserted main-member foundations: the computation behind FormG11,
// without Qt.
//
// A foundation is a frustum: a square top face of side a inside a square bottom face of side b,
// H high, the top face's inner corner lying x and y (horizontally) from the nearest corner of
// the bottom face. Its four side faces are trapezoidal panels: panel 1 stands on the bottom side
// from which y is measured, panel 2 on the side from which x is measured, panels 3 and 4
// opposite them. With c1 = b − a − x and c2 = b − a − y the panels lean out by y, x, c2 and c1;
// the slant heights are H1..H4 and the corner edges L1 (the inner corner, panels 1 and 2), L2
// (panels 2 and 3), L3 (panels 3 and 4) and L4 (panels 4 and 1).
//
// The window keeps one list of foundations per document and computes every row of it at once;
// the rows come as the work table holds them (texts, nullopt for Null).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::formwork {

// The list holds at most this many foundations.
inline constexpr int MaxRows = 100;

// The grid columns of the dimensions (the fields of the work table in the same positions).
inline constexpr int ColumnId = 1;
inline constexpr int ColumnA = 3;
inline constexpr int ColumnB = 4;
inline constexpr int ColumnX = 5;
inline constexpr int ColumnY = 6;
inline constexpr int ColumnH = 7;

// One row of the list: the identifier and the five dimensions a, b, x, y, H as stored.
struct Row {
    std::optional<std::string> id;
    std::array<std::optional<std::string>, 5> dims;
};

// H1, H2, H3, H4, L1, L2, L3, L4 in metres.
using Panels = std::array<double, 8>;

struct Line {
    std::string id;  // trimmed
    Panels panels{};
};

struct Outcome {
    // A check that failed: its message, title and style; focus "DBGrid" with the 1-based row
    // and the grid column of the offending cell (0: the current column stays).
    std::optional<CalcFailure> refusal;
    // The run-time failure of the calculation (more rows than the list holds, a dimension with
    // no value, an overflow): the lines computed before it stay.
    bool runtimeFailure = false;
    std::vector<Line> lines;
};

// The slant heights and corner edges of one foundation; ArithmeticError on an overflow.
Panels Compute(double a, double b, double x, double y, double H);

// The checks in order, then every row's panels.
Outcome Calculate(const std::vector<Row>& rows);

// A row as the grid leaves it when it loses the focus: the identifier without leading and
// trailing blanks, a dimension without a value "0", any other written as its magnitude.
Row Normalised(const Row& row);

// The text without leading and trailing blanks (U+0020 only).
std::string TrimBlanks(const std::string& text);

}  // namespace kesta::calc::g::formwork
