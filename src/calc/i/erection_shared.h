// What the interfaces of the erection calculations share: the texts of the choices and the
// messages, as their lists, option buttons and message boxes hold them, the run states and the
// columns of the lifting list. Each calculation's namespace takes them in with
// `using namespace erection_shared;`.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calc/i/stepped_run.h"
#include "common/routines/calc_message.h"

namespace kesta::calc::i::erection_shared {

inline constexpr const char* MomentsYes = "需要";  // ComboMT
inline constexpr const char* MomentsNo = "不需要";
inline constexpr const char* CentreKnownYes = "已知";  // Combo塔重心
inline constexpr const char* CentreKnownNo = "未知";
inline constexpr const char* PoleEqualDiameter = "等径杆";  // Option_杆型
inline constexpr const char* PoleTapered = "拔梢杆";
inline constexpr const char* Inner = "内支式";  // Combo抱杆
inline constexpr const char* Middle = "中支式";
inline constexpr const char* Outer = "外支式";
inline constexpr const char* CannotDrop = "无法脱落";  // Label_α脱落

inline constexpr const char* MsgFootLifts = " 吊点太靠近杆塔底端,底端上翘 ";
inline constexpr const char* TitleParameterError = "参数错误";

using calc::MessageStyle;  // Plain: OK button only, no icon

using Message = RunMessage;
using i::RunState;

// A column of the lifting list "List1": its heading and its width in twips.
struct ListColumn {
    std::string text;
    int widthTwips = 0;
};

// The columns of the lifting list of a falling gin-pole rig: the angle, the traction rope, T1,
// T2 (an empty column of no width unless there are three lifting points), the gin pole, the
// block, the traction, the brake, the support and the cap's drop angle; then `last`.
inline std::vector<ListColumn> FallingRigColumns(bool threePoints, ListColumn last) {
    return {{"α", 1300},
            {"牵引绳长AH(m) ", 1500},
            {"T1(kN/根) ", 1100},
            {threePoints ? "T2(kN/根) " : "", threePoints ? 1100 : 0},
            {"抱杆压力 P(kN) ", 1600},
            {"滑车组受力 U(kN) ", 1800},
            {"牵引力 T牵(kN) ", 1600},
            {"塔底制动力 F(kN/根) ", 2200},
            {"塔底竖直支撑力 F撑(kN/脚) ", 2300},
            {"抱杆帽脱落判断角 β", 1950},
            std::move(last)};
}

}  // namespace kesta::calc::i::erection_shared
