// The length adjustment of a tension section from a sag measured again in one of its spans
// ("调弧垂时线长调整量计算"): the computation behind FormL5, without Qt.
//
// The window's compute button, inside its run-time guard: Calculate(inputs, source) gives a
// Failure to show (a check with its message, title and focus) or the adjustment ΔL of the
// section with its trace. An ArithmeticError from it (a text or a value that overflows, A = 0,
// E = 0, K1 = 0, more than 100 rows, a row without pole number) is the run-time failure
// "数据有误,无法继续!".
#pragma once

#include <optional>
#include <string>

#include "calc/l/length_adjustment.h"

namespace kesta::calc::l::sag_adjustment {

namespace la = length_adjustment;
using Failure = la::Failure;

// The four pole boxes as typed.
struct Poles {
    std::string start;      // Text开始杆号
    std::string end;        // Text结束杆号
    std::string observing;  // Text观测杆号
    std::string observed;   // Text被测杆号
};

// Whether the section is the observed span alone: the observing and the observed pole are the
// start and the end pole (in either order), compared as the numbers the texts begin with, none
// of them 0. The one decision of the window for its string frame, its computation and its
// record; a text that overflows is no isolated span.
bool IsolatedSpan(const Poles& poles);

struct Inputs {
    Poles poles;
    std::string wireText;       // Combo对象, "" while none is chosen
    la::Wire wire;              // of the chosen wire
    std::string specifiedSag;   // Text规定弧垂, f
    std::string measuredSag;    // Text复测弧垂, f'
    std::string stringWeight;   // Text串重, G (N)
    std::string stringLength;   // Text串长, λ (m)
};

struct Result {
    std::optional<Failure> failure;  // a check stopped the calculation
    // Set once the section is known: the string frame is shown (true) or hidden (false), also
    // when a string check then fails.
    std::optional<bool> isolated;
    double k1 = 0, k2 = 0;   // isolated span only
    double adjustment = 0;   // ΔL, m
    la::Trace trace;         // "K1=", "K2=" (isolated span), "细调="
};

// The checks in their order, the section from the span table (source), then ΔL: over every
// span of the section, or with the strings' factors K1 and K2 for an isolated span.
Result Calculate(const Inputs& in, const la::SpanSource& source);

// ΔL as shown in Text细调 and stored: "####0.000".
std::string AdjustmentText(double adjustment);

}  // namespace kesta::calc::l::sag_adjustment
