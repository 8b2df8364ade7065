// The ground-marking tightening method ("地面画印紧线法施工计算"): the computation behind FormL6,
// without Qt.
//
// Each sub-conductor of a phase is tightened over a marking pulley Δh below its attachment point
// and marked there; the plan positions of the ground marks, turned by half the line angle into
// the frame of the operating span, give the length adjustment of each sub-conductor at its mark,
// and on request the conductor's clearance to the ground or to an obstacle.
//
// Calculate runs the checks of the string page, then the whole calculation; a Failure is a
// message to show (title "缺少参数"); common::ArithmeticError is the run-time failure
// "数据有误,无法继续计算!". The signed α and h are handed back for the window to keep.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::l::ground_marking {

using Failure = CalcFailure;

struct Point {
    double x = 0, y = 0;
};

struct Inputs {
    double l = 0;          // span of the operating span, m
    double h = 0;          // height difference to the straight-line tower, m (sign by heightSense)
    std::string heightSense;  // "较高", "较低" or ""
    double dh = 0;         // Δh, m
    double h1 = 0;         // attachment height above ground, m
    double obstacleHeight = 0;  // NΔ, m, signed
    double obstacleDistance = 0;  // X, m
    double alpha = 0;      // line angle, radians
    std::string turn;      // "逆时针", "顺时针" or ""
    Point attachA, attachB;                   // X挂A, Y挂A; X挂B, Y挂B
    Point markAUp, markADown, markBUp, markBDown;  // 地画A上 … 地画B下
    double yStraight = 0;  // Y直, m
    double sigma = 0;      // σ, MPa
    double w = 0, S = 0;   // weight per metre (N/m), cross-section (mm²)
    std::string bundle;    // "无分裂", "水平双分裂", "垂直双分裂", "四分裂"
    int subConductors = 1;  // n分裂
    double a = 0;          // sub-conductor spacing, m
    double go = 0;         // Go, N per string
    double strings = 0;    // n串
    double lambdaAUp = 0, lambdaADown = 0, lambdaBUp = 0, lambdaBDown = 0;  // λ, m
    std::string check;     // "是" or "否"
    std::string terrain;   // "有障碍物" or "地形平坦"
};

// Whether a bundle type has point B (and the B上 mark and string), and the lower sub-conductor.
bool HasSideB(const std::string& bundle);   // "水平双分裂", "四分裂"
bool HasLower(const std::string& bundle);   // "垂直双分裂", "四分裂"

// The ground mark and its horizontal distance that the clearance works on: A下 where the bundle
// has a lower sub-conductor, A上 otherwise.
bool ClearanceOnLowerMark(const std::string& bundle);

struct Result {
    std::optional<Failure> failure;
    double alpha = 0;  // the signed α (also set when a later step fails)
    double h = 0;      // the signed h
    double dLAUp = 0, dLADown = 0, dLBUp = 0, dLBDown = 0;
    std::optional<double> clearance;  // when check is "是"
    // The trace: items "name=value" and line breaks ("\r"), in order.
    std::vector<std::string> trace;
};

// The string-page checks, then the calculation.
Result Calculate(const Inputs& in);

// The rotated point: X′ = s·Y + c·X, Y′ = c·Y − s·X with c, s of α/2.
Point Rotate(const Point& p, double alpha);

// Texts as shown: the four adjustments "0.000", the clearance "####0.000".
std::string AdjustmentText(double v);
std::string ClearanceText(double v);

}  // namespace kesta::calc::l::ground_marking
