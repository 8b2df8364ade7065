// The pre-tightening method ("预紧线法施工计算"): a conductor over up to three spans, hung at
// poles 1 and 2 on temporary suspension points lowered by Δh1 and Δh2 (and offset sideways) so
// that it stays under a live line that crosses span 2. The computation behind FormL8, without Qt.
//
// The window's compute button, inside its run-time guard, in this order: Checks(inputs) (a
// Failure to show); PoleHeights(inputs) (a Failure, or the heights); PressureCheck (a Failure);
// LiveClearance (shown at once); Profile (the ground-clearance list and its lowest height);
// Adjustments (the three length adjustments). An ArithmeticError from any of them (a zero
// stress or specific load, an overflow of the catenary, a profile longer than MaxProfileRows)
// is the run-time failure "数据有误,无法继续计算!"; what was shown before it stays.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::l::pre_tightening {

using Failure = CalcFailure;

// The profile lists a point every 10 m of each span; more rows than this are refused as a
// run-time failure rather than filling the list without end.
inline constexpr double MaxProfileRows = 100000;

// The three conductors, in the order 左, 中, 右.
inline constexpr int Conductors = 3;

struct Inputs {
    // Whether a box that the checks test by its text holds a number.
    bool h1Entered = false, h2Entered = false, h3Entered = false;
    bool l1Entered = false;
    std::array<bool, Conductors> y1Entered{}, y2Entered{};
    bool dh1Entered = false, dh2Entered = false;
    bool cEntered = false;

    double h1 = 0, h2 = 0, h3 = 0;  // height differences (magnitudes)
    std::string c1, c2, c3;         // "高", "低" or "" for each span
    double L1 = 0, L2 = 0, L3 = 0;
    double H2 = 0;                  // final suspension height at pole 2
    double dh1 = 0, dh2 = 0;        // Δh1, Δh2
    std::array<double, Conductors> Y1{}, Y2{};  // signed sideways offsets at poles 1 and 2
    double A = 0, B = 0, C = 0;     // live conductor: height, distance from pole 2, width
    double sigma0 = 0;              // MPa
    std::string object;             // Combo对象: "地线", "导线" or ""
    // The chosen object's weight or section in the common line data is missing or zero: the
    // object counts as not chosen (γ is 0).
    bool objectUnread = false;
    double gamma = 0;               // N/(m·mm²)
};

// The input checks in their order; the first that fails.
std::optional<Failure> Checks(const Inputs& in);

struct Heights {
    double H0 = 0, H1 = 0, H3 = 0;  // final suspension heights at poles 0, 1, 3
    double P1 = 0, P2 = 0;          // temporary suspension heights at poles 1, 2
};

struct HeightsResult {
    std::optional<Failure> failure;
    Heights heights;
};

// The heights of the poles and of the temporary points, each checked above the ground as the
// window shows heights, to the mm.
HeightsResult PoleHeights(const Inputs& in);

// The conductor must press on both temporary points (strictly above the free-hanging curve).
std::optional<Failure> PressureCheck(const Inputs& in, const Heights& h);

// The smallest vertical clearance to the live line as shown in Text带电 ("####0.000"): the
// near edge first, replaced by the far edge when that is smaller than the shown value.
std::string LiveClearance(const Inputs& in, const Heights& h);

struct ProfileRow {
    int span = 0;     // 1, 2, 3
    double x = 0;     // from the span's left suspension point
    double y = 0;     // height above ground
};

struct Profile {
    std::vector<ProfileRow> rows;
    double lowest = 0;
};

// The height above ground every 10 m of each span; lowest starts from the lowest of H0, P1, P2
// and H3, so that it never exceeds a suspension point of the pre-tightened conductor.
Profile ClearanceProfile(const Inputs& in, const Heights& h);

// ΔL of the left, middle and right conductor: the final length minus the pre-tightened one.
std::array<double, Conductors> Adjustments(const Inputs& in, const Heights& h);

// The texts of the list's columns and of the result boxes.
std::string SpanText(const ProfileRow& row);      // "1"
std::string DistanceText(const ProfileRow& row);  // " 10"
std::string HeightText(const ProfileRow& row);    // "###0.000"
std::string ResultText(double v);                 // "####0.000"
// Whether a shown result is negative (its colour is red).
bool ShownNegative(const std::string& text);
// The one trace item: "线长调整量=" and ΔL右 in "0.000".
std::string TraceItem(const std::array<double, Conductors>& adjustments);

}  // namespace kesta::calc::l::pre_tightening
