// Total weight and centre of gravity of a tower or pole structure ("杆塔总重和重心位置计算"):
// the computation behind FormI1, without Qt.
//
// What the window does with it:
// - On "进行计算" (inside its run-time guard): Calculate(inputs) with the structure kind, the
//   texts of the segment grid's cells and the input boxes (text and numeric value each).
//   * Failure -> the message box (failure.message, failure.title, failure.style); the focus
//                goes to the control named failure.focus ("" leaves it where it is). End.
//   * Result  -> Label_j := jText, Label_k := kText, Label_H := heightText; saving enabled.
//   * common::ArithmeticError (an absurd number overflowing) -> the window's run-time message
//                RuntimeFailure() ("数据有误,无法继续!", "参数错误", information).
// - The window keeps no trace.
// - The record's numbered fields are SegmentLengthField(i) / SegmentWeightField(i), holding
//   Result::segmentLengthTexts / segmentWeightTexts.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::i::tower_weight {

// The items of "杆塔形式:", in list order.
inline constexpr const char* KindTower = "自立塔、拉猫塔";
inline constexpr const char* KindPortal = "杆、拉门塔";
inline constexpr const char* KindV = "拉V塔";
// The pole types, the captions of the two option buttons.
inline constexpr const char* PoleUniform = "等径杆";
inline constexpr const char* PoleTapered = "拔梢杆";

inline constexpr int MaxSegments = 10;
// The diameters held for a uniform pole: with them the pole's centre lies at half its length.
inline constexpr double UniformInnerDiameter = 0.1;
inline constexpr double UniformOuterDiameter = 0.2;

using calc::MessageStyle;

using Failure = CalcFailure;

// An input box: its text (a check asks whether it is empty) and its numeric value.
struct Box {
    std::string text;
    double value = 0.0;
};

// A tower: the cells of the segment grid, segment 1 (the top) first, and the reinforcing
// member.
struct TowerInputs {
    std::vector<std::string> lengths;  // row 1, columns 1 .. n
    std::vector<std::string> weights;  // row 2, columns 1 .. n
    Box reinforceWeight;               // Text_P塔补
    Box reinforceHeight;               // Text_h塔补
};

// A pole structure. The upper crossarm and the cross-beams belong to "杆、拉门塔" only; for
// "拉V塔" they count as 0 whatever the boxes hold. For "等径杆" the diameters are the fixed
// ones above, for "拔梢杆" those of the boxes.
struct PoleInputs {
    std::string poleType;  // "" until chosen
    int poleCount = 0;     // 0 until chosen
    Box length;            // Text_h杆
    Box smallInner;        // Text_d小内
    Box bigInner;          // Text_d大内
    Box smallOuter;        // Text_D小外
    Box bigOuter;          // Text_D大外
    Box poleWeight;        // Text_P单杆
    Box upperArmWeight;    // Text_P上横担
    Box lowerArmWeight;    // Text_P下横担
    Box reinforceWeight;   // Text_P杆补
    Box beamWeight;        // Text_P叉梁
    Box upperArmHeight;    // Text_h上横担
    Box lowerArmHeight;    // Text_h下横担
    Box reinforceHeight;   // Text_h杆补
    Box upperBeamHeight;   // Text_h上叉
    Box lowerBeamHeight;   // Text_h下叉
};

struct Inputs {
    std::string structureType;  // the text of Combo塔形; "" until chosen
    TowerInputs tower;
    PoleInputs pole;
};

struct Result {
    double weight = 0.0;        // j (kN)
    double centreHeight = 0.0;  // k (m)
    double height = 0.0;        // the tower height or the pole length (m)
    std::string jText;          // "0.0"
    std::string kText;          // "0.00"
    std::string heightText;     // "0.00"
    // Towers: the segments as the record keeps them, "######0.000" and "######0.0".
    std::vector<std::string> segmentLengthTexts;
    std::vector<std::string> segmentWeightTexts;
};

using Outcome = std::variant<Result, Failure>;

bool IsPoleStructure(const std::string& structureType);  // "杆、拉门塔" or "拉V塔"

// The checks in their order, then the computation. ArithmeticError on an arithmetic fault.
Outcome Calculate(const Inputs& inputs);

// The centre of one pole above its big end: (h/4)·A/B, the centroid of a hollow frustum.
double PoleCentre(double length, double smallInner, double bigInner, double smallOuter, double bigOuter);

// "数据有误,无法继续!", "参数错误", information.
Failure RuntimeFailure();

// "塔段<i>长(m)" and "塔段<i>重(kN)", i = 1 .. 10.
std::string SegmentLengthField(int segment);
std::string SegmentWeightField(int segment);

}  // namespace kesta::calc::i::tower_weight
