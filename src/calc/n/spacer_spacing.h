// The sag of a span by the span-side angle method and the conductor length between neighbouring
// spacers: the computation behind FormN2, without Qt.
//
// The theodolite stands at O beside the span; A is the left suspension point, B the right one,
// D a point of the conductor sighted inside the span. From the vertical angles αa, αb, θ and the
// horizontal angles βb, βd measured at O the station triangle and the sag follow; from the
// horizontal bearing βi of each spacer, its place along the span and the arc of conductor to its
// left neighbour (spacer 1: to A).
//
// What the window does with it:
// - "进行计算": Check(inputs) first; a failure shows its message box and moves the focus (a
//   bearing failure: the grid on failure.row / failure.column). Then Compute(inputs, trace):
//   * Failure (the angles fit two stations alike, or the sag is not above zero) -> its message
//     box, nothing shown, no trace item.
//   * NoStress thrown -> "方程无解！" first, then, as for every common::ArithmeticError, the
//     run-time message "数据有误,无法继续计算!" (RuntimeFailure); the trace items already in
//     trace stay in Text_Debug.
//   * Result -> the lengths into List1 (spacer check "是"), Text_f, the trace, saving enabled.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/routines/calc_message.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::n::spacer_spacing {

// The captions of Option_左端高低 (1, 2) and of Option_检测间距 (1, 2).
inline constexpr const char* LeftHigher = "较高";
inline constexpr const char* LeftLower = "较低";
inline constexpr const char* CheckYes = "是";
inline constexpr const char* CheckNo = "否";

inline constexpr int MaxSpacers = 30;

using Failure = CalcFailure;

struct Inputs {
    double l = 0.0;               // Text_L, m
    double h = 0.0;               // Text_h (a magnitude), m
    bool heightEmpty = true;      // Text_h holds no text
    std::string leftEnd;          // "较高", "较低" or ""
    std::string spacerCheck;      // "是", "否" (or a stored text)
    double alphaA = 0.0;          // rad
    double alphaB = 0.0;          // rad
    double betaB = 0.0;           // rad
    double theta = 0.0;           // rad, signed
    double betaD = 0.0;           // rad
    int n = 0;                    // the spacer count of Combo_间隔棒
    // The grid's cells of rows 1 to n: degrees, minutes, seconds as typed (read for "是" only).
    std::vector<std::array<std::string, 3>> bearingCells;
};

// The bearings as the calculation reads them from the grid.
struct Bearings {
    std::vector<int> degrees, minutes, seconds;  // entry i - 1 for spacer i
    std::vector<double> radians;
};

struct Result {
    double f = 0.0;
    std::string textF;             // "0.000"
    Bearings bearings;             // empty for "否"
    std::vector<double> lengths;   // length(i) at entry i - 1; empty for "否"
};

using Outcome = std::variant<Result, Failure>;

// The catenary parameter of the span could not be found: "方程无解！" comes before the run-time
// message.
struct NoStress : common::ArithmeticError {
    NoStress() : common::ArithmeticError(Kind::InvalidArgument, "no stress for the sag") {}
};

// The checks of the inputs, in order (focus names the control's objectName).
std::optional<Failure> Check(const Inputs& in);

// The bearings of the grid with their checks (spacer check "是"): the first failing cell names
// the grid "MSFlexGrid1" with its row and column.
std::variant<Bearings, Failure> ReadBearings(const Inputs& in);

// The computation after the checks, with the bearings read (empty for "否": every βi counts 0).
// A Failure titled "参数错误" when the station cannot be told (common::AmbiguousStationMessage)
// or the sag is not above zero.
// Appends the trace items as they are computed; common::ArithmeticError on an arithmetic fault
// (a negative discriminant of the station quadratic, an inconsistent sine ratio, a division by
// zero), NoStress when the catenary has no parameter for the sag.
Outcome Compute(const Inputs& in, const Bearings& bearings, std::vector<std::string>& trace);

// Check, ReadBearings (for "是"), Compute.
Outcome Calculate(const Inputs& in, std::vector<std::string>& trace);

// "数据有误,无法继续计算!", "参数错误", information.
Failure RuntimeFailure();

// A bearing as the record stores it: "07°05′30″".
std::string BearingText(int degrees, int minutes, int seconds);

}  // namespace kesta::calc::n::spacer_spacing
