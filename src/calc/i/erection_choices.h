// The texts of the choices and the messages the erection calculations share, as their lists,
// option buttons and message boxes hold them; each calculation's namespace takes them in with
// `using namespace erection_choices;`.
#pragma once

#include "calc/calc_message.h"
#include "calc/i/stepped_run.h"

namespace kesta::calc::i::erection_choices {

inline constexpr const char* MomentsYes = "需要";  // ComboMT
inline constexpr const char* MomentsNo = "不需要";
inline constexpr const char* CentreKnownYes = "已知";  // Combo塔重心
inline constexpr const char* CentreKnownNo = "未知";
inline constexpr const char* PoleEqualDiameter = "等径杆";  // Option_杆型
inline constexpr const char* PoleTapered = "拔梢杆";

inline constexpr const char* MsgFootLifts = " 吊点太靠近杆塔底端,底端上翘 ";
inline constexpr const char* TitleParameterError = "参数错误";

using calc::MessageStyle;  // Plain: OK button only, no icon

using Message = RunMessage;

}  // namespace kesta::calc::i::erection_choices
