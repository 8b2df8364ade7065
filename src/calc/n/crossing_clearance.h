// The vertical clearance between the line and a crossed object ("与交叉跨越物的最小竖直净距测算",
// table "N1交叉跨越"): the sag of one wire read in one span of a tension section, by the
// unequal-length or the angle method, gives the wire's horizontal tension at observation; the
// state equation of the section's ruling span carries it over to a wire temperature of 70 ℃
// (the creep counted as an extra temperature rise); the vertical angles read from an instrument
// beside the crossing give the clearance at observation, and the growth of the sag at the
// crossing point the clearance at 70 ℃.
//
// No Qt here. Checks come back as data, results as the texts the window shows. Arithmetic
// faults, and a span table of more than MaxRows rows, raise exceptions (the window's run-time
// message).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::n::crossing_clearance {

// The span table holds at most this many rows.
inline constexpr int MaxRows = 100;
inline constexpr const char* GridName = "DBGrid";
inline constexpr const char* UnequalLength = "异长法";
inline constexpr const char* AngleMethod = "角度法";
inline constexpr const char* Lower = "较低";
inline constexpr const char* Higher = "较高";
// The message of a state equation without a root (OK only, the application's title).
inline constexpr const char* NoSolutionText = " 方程无解! ";
// The iteration gives up after this many steps.
inline constexpr int MaxSteps = 10000;

// One row of the span table as the grid's normalisation leaves it: numbers without sign.
struct SpanRow {
    double tower = 0, span = 0, height = 0;
};

struct Inputs {
    std::string startTowerText, endTowerText;        // Text开始杆号, Text结束杆号
    std::string observingTowerText, observedTowerText;  // Text观测杆号, Text被测杆号
    std::string relativeHeight;  // Combo高低: "较低", "较高" or ""
    double alpha = 0, epsilon = 0;
    std::string method;  // "异长法", "角度法" or ""
    double a = 0, b = 0, theta = 0;
    bool temperatureGiven = false;  // Text温度 holds a number (0 ℃ is one; a blank or "x" is none)
    double t = 0, x = 0, theta1 = 0, theta2 = 0, D = 0;  // angles in radians
    double w = 0, S = 0, E = 0;  // the observed wire
    std::vector<SpanRow> rows;
};

// A span-table cell as leaving the grid rewrites it: the number its text begins with, without
// sign, in the general form ("400", "3.5"); an empty cell and a text that is no number give "0".
// ArithmeticError beyond the range of numbers (the cell then keeps its text).
std::string SpanCellText(const std::string& text);

// A whole tower number of a box: its number taken to the nearest whole number (a half to the
// even neighbour); ArithmeticError beyond the 32-bit range.
int WholeTower(const std::string& text);

// The ruling span l_r and the representative height-difference angle φ_r of spans.
struct Ruling {
    double span = 0, angle = 0;
};
Ruling RulingOf(const std::vector<SpanRow>& spans);

// The horizontal tension at 70 ℃ from the tension H at temperature t; empty when Newton's
// iteration does not settle within MaxSteps.
std::optional<double> TensionAt70(double H, double t, const Ruling& ruling, double w, double S, double E,
                                  double alpha, double epsilon);

struct Results {
    std::string clearance;    // Text净距, "########0.000"
    std::string clearance70;  // Text最小净距
    double H = 0, H70 = 0;
};

struct Outcome {
    // The trace items made, also by a calculation that stopped after the ruling span.
    std::vector<std::string> trace;
    std::optional<CalcFailure> failure;  // a check that failed
    bool noSolution = false;             // the state equation has no root (NoSolutionText)
    std::optional<Results> results;
};

// The checks in their order and the calculation.
Outcome Calculate(const Inputs& in);

}  // namespace kesta::calc::n::crossing_clearance
