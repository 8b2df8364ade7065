// Outer-phase spans and sags next to angle towers ("转角弛度"): the computation behind FormK10,
// without Qt.
//
// What the window does with each part of this interface:
// - Keeps the Inputs while its handlers run: mode (caption of the chosen Option_方向 button,
//   or the stored "转角方式"), A, B, L, f (numeric values of Text_a, Text_b, Text_L, Text_f)
//   and α, β in radians as the masked angle boxes give them. B and β are passed in every mode;
//   mode "仅一端转角" ignores them.
// - On "进行计算" (no Clear first), inside its guard, call Calculate(inputs):
//   * Failure -> message box failure.message / failure.title with the OK button only (style
//                Plain), then the control named failure.focus takes the focus. End.
//   * Result  -> Text_L内, Text_L外, Text_f内, Text_f外 := result.textInnerSpan,
//                textOuterSpan, textInnerSag, textOuterSag; enable Cmd保存(2) and (3).
//   * common::ArithmeticError thrown -> RuntimeFailure() ("数据有误,无法继续计算!",
//                "参数错误", information).
// - The window has no trace.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "common/routines/calc_message.h"

namespace kesta::calc::k::outer_phase_sag {

// The captions of Option_方向 (index 1 to 4); a new calculation starts with ModeSameDirection.
inline constexpr const char* ModeOneEnd = "仅一端转角";
inline constexpr const char* ModeSameDirection = "两端同向转角";
inline constexpr const char* ModeLeftThenRight = "先左后右两端转角";
inline constexpr const char* ModeRightThenLeft = "先右后左两端转角";

using calc::MessageStyle;

using Failure = CalcFailure;

struct Inputs {
    std::string mode;    // TurnMode
    double A = 0.0;      // Text_a, m
    double B = 0.0;      // Text_b, m
    double alpha = 0.0;  // MaskEdBox_α, rad
    double beta = 0.0;   // MaskEdBox_β, rad
    double L = 0.0;      // Text_L, m
    double f = 0.0;      // Text_f, m
};

struct Result {
    double innerSpan = 0.0, outerSpan = 0.0, innerSag = 0.0, outerSag = 0.0;
    std::string textInnerSpan;  // Text_L内, "0.000"
    std::string textOuterSpan;  // Text_L外, "0.000"
    std::string textInnerSag;   // Text_f内, "0.000"
    std::string textOuterSag;   // Text_f外, "0.000"
};

using Outcome = std::variant<Result, Failure>;

// The eight checks of "进行计算" in order; the first failure, or std::nullopt.
std::optional<Failure> Check(const Inputs& in);

// a = A·sin(α/2), b = B·sin(β/2); the spans by mode; f内 = f·(L内/L)², f外 = f·(L外/L)².
// A mode that is none of the four captions (a stored record without one) leaves both spans 0.
// ArithmeticError on a division by zero or an overflow.
Result Compute(const Inputs& in);

// Check, then Compute.
Outcome Calculate(const Inputs& in);

// "数据有误,无法继续计算!", "参数错误", information.
Failure RuntimeFailure();

}  // namespace kesta::calc::k::outer_phase_sag
