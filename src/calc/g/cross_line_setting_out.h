// Setting out the stub angles of an inserted main-member foundation by the cross-line method,
// from the position of each angle's datum hole: the computation behind FormG7 (whole openings,
// four legs of equal height) and FormG13 (half openings of one leg, legs of unequal height),
// without Qt.
//
// The two windows differ only in how often the offsets along the angle and the back offset e
// enter an opening: twice for a whole opening (k = 2), once for a half opening (k = 1); their
// boxes, messages and trace names differ in the symbols (a1 / a1半 ...), given by a Variant.
//
// What a window does with this interface:
// - Keeps the eight Inputs as the numeric values of its boxes.
// - On "进行计算": Check(variant, inputs); a failure is shown as message / title (OK only, no
//   icon) and the focus goes to the box of that objectName; nothing is computed or cleared.
//   Otherwise Compute(variant, inputs, result, trace); the ready result texts go to their boxes
//   (also when it throws common::ArithmeticError, the run-time failure), and while
//   TraceEnabled the four trace items are appended to Text_Debug.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::cross_line {

using Failure = CalcFailure;

// The wording of one window.
struct Variant {
    int k;  // 2: whole openings (G7), 1: half openings (G13)
    // The input boxes in check order: a1, b1, tgα, tgβ, L1, L2, LG, e.
    const char* boxes[8];
    // The "missing" messages of the eight inputs, in the same order.
    const char* missing[8];
    // The result boxes: Da3, Da4, Db3, Db4, Cs, Cx, h1, h2.
    const char* results[8];
    // The names of the trace items a3, a4, b3, b4.
    const char* traceNames[4];
};

// FormG7: whole root openings.
const Variant& WholeOpenings();
// FormG13: half root openings of one leg.
const Variant& HalfOpenings();

struct Inputs {
    double a1 = 0.0;    // root opening (half root opening) at the datum holes, front face, m
    double b1 = 0.0;    // the same in the side face, m
    double tgA = 0.0;   // slope coefficient tgα, front face
    double tgB = 0.0;   // slope coefficient tgβ, side face
    double L1 = 0.0;    // true length, upper end of the angle to the datum hole, m
    double L2 = 0.0;    // true length, lower end to the datum hole, m
    double LG = 0.0;    // true length of the edge line, column face to the datum-hole section, m
    double e = 0.0;     // datum hole to the back of the angle, m
};

struct Result {
    // Da3, Da4, Db3, Db4, Cs, Cx, h1, h2 (m), in the order of Variant::results.
    double values[8] = {};
    // The same formatted "0.000" (a negative value keeps its minus sign).
    std::string texts[8];
    // How many of them are ready to be shown, from the first: the openings and diagonals come
    // as one block of six, then the two heights (0, 6 or 8).
    int ready = 0;
    // The datum-line openings a3, a4, b3, b4 (m).
    double a3 = 0.0, a4 = 0.0, b3 = 0.0, b4 = 0.0;
};

// The checks of "进行计算" in order; the first failure, or std::nullopt when all pass.
std::optional<Failure> Check(const Variant& v, const Inputs& in);

// The computation after the checks, into out; appends the four trace items ("a3=3.215" ...) to
// trace once every result is there. ArithmeticError on an overflow or an invalid operation:
// what out holds as ready by then is what the window shows.
void Compute(const Variant& v, const Inputs& in, Result& out, std::vector<std::string>& trace);

}  // namespace kesta::calc::g::cross_line
