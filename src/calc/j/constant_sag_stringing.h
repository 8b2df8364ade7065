// Constant-sag tension stringing over a large crossing span ("大跨越档恒弛度张力放线计算"): the
// computation behind FormJ9, without Qt.
//
// One to four conductors (w1 N/m each) are pulled across a span of length L by a steel pulling
// rope (w N/m) from the tension-machine side. For traction distances a = 0, step, 2·step … up to
// L the run finds, by a stepped fixed-point iteration on the horizontal tension H per conductor,
// the tension that keeps the lowest point of conductors and rope at the height B. The span is an
// inclined parabola; the iteration starts on the "left" branch (the joint before the lowest
// point) and changes to the "right" branch for good at the first distance beyond D, where the
// joint reaches the lowest point. H is carried over from pass to pass and from one distance to
// the next.
//
// What the window does with each part: Check (the checks of "进行计算" in their order, a message
// with the control that takes the focus), then Run with its hooks: poll between passes (true
// stops the run), progress after each distance (refresh the dialog; true stops), row for each
// distance listed (the trace items and the list row). Every arithmetic fault (H reaching 0, a
// division by zero in D when n·w1 = w, a square root of a negative number, overflow) and a
// distance that does not settle within MaxPassesPerDistance passes raise common::ArithmeticError:
// the window's run-time message. No NaN or Inf reaches a text.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"
#include "schema/constant_sag_stringing_table.h"

namespace kesta::calc::j::constant_sag {

// The option captions: the tension-machine-side suspension point is the lower or the higher one.
inline constexpr const char* SideLow = "低";
inline constexpr const char* SideHigh = "高";

inline constexpr const char* DistanceHeading = "水平牵引距离 a(m)";
inline constexpr const char* TensionHeading = "每根导线水平张力 H(N/根)";
inline constexpr int DistanceWidthTwips = 1800;
inline constexpr int TensionWidthTwips = 2400;

// The record's result pairs (the table declares them).
using schema::constant_sag::RecordPairs;
// The passes one traction distance may take; the slowest real case (a small C − B over a long
// span) needs some millions.
inline constexpr long MaxPassesPerDistance = 10'000'000;
// The passes between two polls of the window.
inline constexpr long PassesPerPoll = 4096;

// The window's values. hGiven: Text_h holds a number (0 is a valid height difference).
struct Inputs {
    int n = 0;
    double w1 = 0, w = 0, C = 0, h = 0;
    bool hGiven = false;
    std::string side;  // SideLow, SideHigh or "" (none chosen)
    double L = 0, B = 0;
};

// The checks of "进行计算" in order; the first that fails, or nothing.
std::optional<CalcFailure> Check(const Inputs& in);

// The traction-distance step: 50 m up to a span of 1000 m, else a twentieth of the span brought
// to the nearest whole hundred (halves upwards).
double Step(double L);

// One traction distance as it is listed and traced.
struct Row {
    double a = 0, x = 0, H = 0, D = 0;
    bool rightBranch = false;  // finished on the branch beyond the lowest point
    long passes = 0;           // the passes this distance took
};

// The row's texts in the list: a and H formatted "###0".
std::string DistanceText(const Row& r);
std::string TensionText(const Row& r);
// The trace items of one distance: "a=", "x=", "H=", "D=" with "0.000".
std::vector<std::string> TraceItems(const Row& r);

// The record's field names of pair i (1-based).
using schema::constant_sag::DistanceField;
using schema::constant_sag::TensionField;

struct Hooks {
    std::function<bool()> poll;               // every PassesPerPoll passes; true: stop
    std::function<bool(double a)> progress;   // a distance has settled; true: stop
    std::function<void(const Row&)> row;      // the distance is listed
};

// Runs the distances in order. Returns false when a hook stopped it (the rows listed so far
// stand), true when every distance up to L was listed. Throws common::ArithmeticError.
bool Run(const Inputs& in, const Hooks& hooks);

// The whole run without hooks (tests and the benchmark): its rows.
std::vector<Row> RunAll(const Inputs& in);

}  // namespace kesta::calc::j::constant_sag
