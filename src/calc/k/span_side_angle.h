// Sag observation by the span-side angle method ("档侧角度法"): the computation behind FormK7,
// without Qt.
//
// What the window does with each part of this interface:
// - Keeps the Inputs while its handlers run: observationTarget (caption of the chosen
//   Option方法 button, or the stored text), l/h/f (numeric values of Text档距, Text线高差,
//   Text弧垂), heightDifferenceText (the text of Text线高差 itself: check 3 looks at its
//   emptiness), endALevel (caption of the chosen Option_左端高低 button, or the stored text),
//   and the four angles in radians as the masked angle boxes give them.
// - On "进行计算": Clear first, then, inside its guard, call
//     Calculate(inputs, trace)      // trace: a std::vector<std::string> the window owns
//   * Failure -> message box failure.message / failure.title (information): a check
//                ("缺参数"), or from Compute the station that cannot be told (AmbiguousStation,
//                "参数错误"); when failure.focus is not empty, the control of that objectName
//                takes the focus. End; results stay empty.
//   * Result  -> Textβd := result.textBetaD, Textθ := result.textTheta; then append each item
//                of trace to Text_Debug followed by "; " (when TraceEnabled), copy Text_Debug
//                to the clipboard, empty it, and enable Cmd保存(2) and (3).
//   * common::ArithmeticError thrown -> RuntimeFailure() (" 方程无解,无法继续计算! ",
//                "参数错误", information); no result, saving stays disabled. The items that
//                trace received before the fault are the ones to keep in Text_Debug.
// - Items are appended to trace as the computation goes: the common six ("a=", "b=", "c=",
//   "A'O=", "B'O=", "B'A'O="), then the target's own ("D'O=" for "档距中点"; "A'D'O=",
//   "A'D'=", "D'O=", "f1=", "DD'=" for the other two). Each item is "name=value" without "; ".
// - The record's "βd" is the text of Textβd for "档距中点" and "导线最低点", and the text of
//   MaskEdBox_βd2 for "任意点"; "θ" is the text of Textθ.
// - The computation has no iteration (a closed-form quadratic), so it always ends.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::k::span_side_angle {

// The captions of Option方法 (index 0, 1, 2) and of Option_左端高低 (index 1, 2).
inline constexpr const char* TargetMidSpan = "档距中点";
inline constexpr const char* TargetLowestPoint = "导线最低点";
inline constexpr const char* TargetAnyPoint = "任意点";
inline constexpr const char* EndALower = "低";
inline constexpr const char* EndAHigher = "高";

using calc::MessageStyle;

using Failure = CalcFailure;

struct Inputs {
    std::string observationTarget;     // ObservationTarget
    double l = 0.0;                    // Text档距, m
    double h = 0.0;                    // Text线高差, m
    std::string heightDifferenceText;  // the text of Text线高差
    double f = 0.0;                    // Text弧垂, m
    std::string endALevel;             // EndALevel: "低", "高" or ""
    double alphaA = 0.0;               // MaskEdBox_αa, rad
    double alphaB = 0.0;               // MaskEdBox_αb, rad
    double betaB = 0.0;                // MaskEdBox_βb, rad
    double betaD = 0.0;                // MaskEdBox_βd2, rad (read for "任意点" only)
};

struct Result {
    std::string textBetaD;  // for Textβd: dd°mm′ss″ (no sign); "00°00′00″" for "任意点"
    std::string textTheta;  // for Textθ: sign and dd°mm′ss″
    double betaD = 0.0;     // rad; 0 for "任意点" (not computed)
    double theta = 0.0;     // rad
};

using Outcome = std::variant<Result, Failure>;

// The checks of "进行计算" in order; the first failure, or std::nullopt when all pass.
std::optional<Failure> Check(const Inputs& in);

// The computation after the checks. Appends the trace items to trace as they are computed.
// AmbiguousStation() when the angles fit two stations alike (no trace item then).
// ArithmeticError on a negative discriminant, an ArcSin argument beyond ±1, a division by
// zero or an overflow.
Outcome Compute(const Inputs& in, std::vector<std::string>& trace);

// Check, then Compute.
Outcome Calculate(const Inputs& in, std::vector<std::string>& trace);

// common::AmbiguousStationMessage, "参数错误", information.
Failure AmbiguousStation();

// " 方程无解,无法继续计算! ", "参数错误", information.
Failure RuntimeFailure();

}  // namespace kesta::calc::k::span_side_angle
