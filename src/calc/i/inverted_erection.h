// Tower erection by the inverted method ("倒装法立塔计算"): the tower part assembled so far,
// segments 1 (the top) to n, hangs on four lifting wire ropes at the corners of its bottom while
// four pretensioned anti-tilt guys hold it upright. From the segment table and the wind and guy
// data: the wind load of every segment in normal and high wind, oblique and frontal, the largest
// guy tension and the largest lifting-rope force. The computation behind FormI16, without Qt.
//
// What the window does with it:
// - On "进行计算" (inside its run-time guard, results cleared first): Calculate(inputs, trace).
//   * Failure -> the message box (failure.message, failure.title, failure.style); the focus goes
//                to the control failure.focus ("" leaves it); for the grid, row/column is the
//                offending cell. End.
//   * Result  -> Text_T拉正常, Text_T拉大风, Text_T提正常, Text_T提大风 := the four texts; saving
//                enabled.
//   * common::ArithmeticError -> "数据有误,无法继续!" / "参数错误" (information).
//   In every case the items traced so far stay in the trace.
#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include "common/routines/calc_message.h"
#include "schema/erection_tables.h"

namespace kesta::calc::i::inverted_erection {

// The captions of the material options and the items of "4根拉线的布置方向:".
inline constexpr const char* AngleSteel = "角钢";
inline constexpr const char* SteelTube = "圆管钢";
inline constexpr const char* Diagonal = "对角(窄塔)";
inline constexpr const char* FourFaces = "四面(宽塔)";

using schema::inverted_erection::MaxSegments;
// The wind-load bands end here: no segment's centre may stand higher above the ground.
inline constexpr double HeightLimit = 180.0;
inline constexpr double Pi = 3.14159265358979;

using Failure = CalcFailure;

// One row of the segment grid, the cell texts of columns 1 to 4.
struct Segment {
    std::string weight;   // w (kN)
    std::string centre;   // h (m), above the bottom of the tower part
    std::string outline;  // Fn (m²)
    std::string actual;   // Fi (m²)
};

struct Inputs {
    std::string material;     // "" until chosen
    double mu = 0;            // 1.3 for "角钢", 1.1 for "圆管钢"
    int segmentCount = 0;     // 0 until chosen
    std::string arrangement;  // "" until chosen
    double h = 0, phi = 0, a = 0, vNormal = 0, vHigh = 0, hGuy = 0, theta = 0, d = 0;  // φ, θ in radians
    double t00 = 0, t01 = 0, delta = 0, dm = 0, d1 = 0, d2 = 0;
    std::vector<Segment> segments;  // rows 1 .. segmentCount
};

struct Result {
    double guyNormal = 0, guyHigh = 0, ropeNormal = 0, ropeHigh = 0;  // T拉00, T拉01, T提00, T提01
    std::array<std::string, 4> texts;                                 // the same, "0.0"
};

using Outcome = std::variant<Result, Failure>;

// The checks in their order, segment by segment, then the computation. trace receives every
// item followed by "; ", a line break as "\r" alone; what was appended before a refusal or a
// fault stays. ArithmeticError on an arithmetic fault.
Outcome Calculate(const Inputs& in, std::string& trace);

// μs of a material, 0 for any other text.
double ShapeCoefficient(const std::string& material);

// The record's segment fields (the table declares them).
using schema::inverted_erection::SegmentField;

}  // namespace kesta::calc::i::inverted_erection
