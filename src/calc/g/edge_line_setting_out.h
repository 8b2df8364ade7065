// Setting out the stub angle of one tower leg by its edge line (single-leg cross-line method),
// with an optional pre-offset of a corner tower: the computation behind FormG14, without Qt.
//
// The frame has its origin at the centre peg in the centre-peg plane: X the half root opening in
// the front face, Y in the side face, Z the height (upward). The user gives one of three lengths
// of the angle above the column face (the edge line's true length b1, the guide line's projected
// length bx or the edge line's projected length H棱) and one of two width dimensions (e or a);
// the computation finds the edge line at the column face J and the upper and lower top corners
// T and B, turns them about the centre peg in the X–Z plane by the pre-offset angle when asked,
// and gives the distances of the check pegs Q1 to Q4 and of the corners from the centre peg.
//
// What the window does with this interface:
// - Keeps the fourteen inputs as the numbers of their boxes and the chosen options.
// - On "进行计算": Check(inputs); a failure is shown as message / title (OK only, no icon) and the
//   focus goes to the box of that objectName (none for a missing choice). Otherwise
//   Compute(inputs, result, trace): the ready texts go to their boxes (also when it throws
//   common::ArithmeticError, the run-time failure), and on success the trace items follow.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::g::edge_line {

// The length of the angle above the column face that the user knows.
enum class Length { None, TrueEdge, GuideProjection, EdgeProjection };  // b1, bx, H棱
// The width dimension of the angle that the user knows.
enum class Width { None, EdgeToGuide, EdgeOfAngle };  // e, a

inline const char* const PreOffsetYes = "是";
inline const char* const PreOffsetNo = "否";
inline const char* const Raise = "升高(内角)";
inline const char* const Lower = "降低(外角)";

struct Inputs {
    Length length = Length::None;
    Width width = Width::None;
    double b1 = 0.0;     // true length of the edge line above the column face, m
    double bx = 0.0;     // projected length of the guide line above the column face, m
    double H = 0.0;      // H棱: projected length of the edge line above the column face, m
    double e = 0.0;      // edge line to guide line, m
    double a = 0.0;      // edge of the angle to the guide line at the column face, m
    double Z1 = 0.0;     // column face above the centre-peg plane, m (may be negative)
    double tgA = 0.0;    // front-face slope coefficient
    double tgB = 0.0;    // side-face slope coefficient (option b1 only; otherwise tgα)
    double X1 = 0.0;     // front-face half root opening of the guide line at the column face, m
    double Y1 = 0.0;     // side-face half root opening, m
    double L = 0.0;      // true length of the whole angle, m (option b1)
    double Lp = 0.0;     // L投: projected length of the whole angle, m (options bx, H棱)
    double delta = 0.0;  // δ: height difference of the inner and outer legs, m
    double x = 0.0;      // half root opening of the main members in the centre-peg plane, m
    std::string preOffset;  // "是", "否" or ""
    std::string direction;  // "升高(内角)", "降低(外角)" or ""
};

// The result boxes in the order they are shown.
enum ResultIndex { XJ, YJ, XT, YT, XB, YB, ZT, ZB, Q1, Q2, Q3, Q4, Dup, Ddown, Cup, Cdown, ResultCount };

struct Result {
    double values[ResultCount] = {};
    std::string texts[ResultCount];  // "0.000", a negative value keeps its sign
    // How many are ready to be shown, from the first: the eight coordinates come as one block,
    // then the eight distances one by one.
    int ready = 0;
};

// A trace entry, which the trace follows with "; ": an item ("α=0.100"), a heading that ends
// with a carriage return ("预偏前：\r") or a line break ("\r").
struct TraceItem {
    std::string text;
};

// The checks of "进行计算" in order; the first failure, or std::nullopt when all pass.
std::optional<CalcFailure> Check(const Inputs& in);

// The computation after the checks, into out, with the trace of the run. ArithmeticError on an
// overflow: what out holds as ready by then is what the window shows.
void Compute(const Inputs& in, Result& out, std::vector<TraceItem>& trace);

}  // namespace kesta::calc::g::edge_line
