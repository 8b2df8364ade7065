// Whole-tower lifting by sliding with a guyed, inclined fixed gin pole
// ("拉线固定式斜立抱杆整体滑移起吊杆塔计算", key "I8"): the calculation behind FormI8, without Qt.
//
// The window fills a LiftInput from its members as the page checks of "下一步 >>" leave them
// (ξ in radians, the counts chosen, the texts of the choices, e′ and the structure data of the
// tower or pole page) and runs RunSlidingLift. The result holds every text the results page
// shows, in the order the window writes them, the moment grids, the diagram lines (twips of
// Picture图) and the trace items; or, when the run stops, its message and what was shown before
// the stop (the rope length, the diagram lines and grid cells written so far, the trace items).
//
// Bounds: a structure longer than MaxScanLength is refused with the run-time message before any
// scan, so each pass takes at most some hundred thousand steps. Every arithmetic fault (division
// by zero, a square root of a negative number, an inverse cosine beyond ±1, overflow) ends the
// run with the run-time message; no NaN or Inf reaches a text.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/i/falling_gin_pole.h"

namespace kesta::calc::i::sliding_lift {

using namespace erection_shared;

// Texts of the choices, as the lists and option buttons hold them.
inline constexpr const char* KindTower = "自立塔、拉猫塔";  // Combo塔形
inline constexpr const char* KindPole = "杆、拉门塔、拉V塔";
inline constexpr const char* CentreKnown = "已知";  // Combo塔重心
inline constexpr const char* CentreUnknown = "未知";
inline constexpr const char* PoleEqual = "等径杆";  // Option_杆型

inline constexpr const char* MsgRuntimeFailure = " 数据有误,无法继续! ";

// The longest structure (m) whose moments are scanned.
inline constexpr double MaxScanLength = 1000.0;

using falling_gin_pole::DiagramLine;
using falling_gin_pole::Message;
using falling_gin_pole::PoleValues;
using falling_gin_pole::TowerSegment;

struct LiftInput {
    int liftPoints = 2;  // 吊点数, 1 or 2
    int slingSets = 2;   // 吊绳套数 n套
    int ginPoles = 2;    // 抱杆根数 m
    int poleLegs = 0;    // 杆柱根数 n杆
    std::string moments;      // MT
    std::string structure;    // 塔形 ("" when none)
    std::string centreKnown;  // 塔重心

    // The weight and centre of gravity used (j, k), and those the structure page computed
    // (j计算, k计算; traced in any case).
    double weight = 0, centre = 0;
    double computedWeight = 0, computedCentre = 0;

    double z = 0, d0 = 0, T0 = 0, dx = 0, a = 0, e = 0, xi = 0, L1 = 0, L2 = 0, r = 0;
    double mu = 0, blockLines = 0, guys = 0;  // μ, N滑车, N拉线
    double effectiveLength = 0;               // e′

    // Tower: the segments from the top down (segmentCount of them are shown in the grid), the
    // height H总 and the reinforcing beam.
    std::vector<TowerSegment> segments;
    int segmentCount = 0;
    double towerHeight = 0;
    double beamWeight = 0, beamHeight = 0;  // P塔补, h塔补

    // Pole: the diameters as the window holds them (0.1 / 0.2 for an equal-diameter pole).
    PoleValues pole;
};

struct LiftNumbers {
    double Pmax = 0, F1 = 0, Tmax = 0, support = 0, hookHeight = 0, T = 0, delta = 0, Tx = 0;
    double P1 = 0, beta = 0, guyForce = 0, N = 0, ropeLength = 0;
    double Mmax = 0;
    long scanSteps = 0;  // positions of one pass
};

struct LiftResult {
    bool finished = false;
    std::optional<Message> failure;  // when not finished
    bool runtimeFailure = false;     // the failure is the run-time one (CalcFailed)

    // Result labels by objectName in the order they are filled; "" where a label stays empty.
    // LabelL钢丝绳 comes first: it is shown at once, also when a later check stops the run.
    std::vector<std::pair<std::string, std::string>> labels;
    std::string label(std::string_view objectName) const;

    // MSFlexGrid2 row 1, columns 1 .. segmentCount (finished runs only).
    std::vector<std::string> segmentCells;
    std::array<double, 10> segmentMaxima{};
    // MSFlexGrid3 rows 1 and 2, columns 1 to 4 (pole scans): every cell, "" where no extreme.
    bool extremesFilled = false;
    std::array<std::array<std::string, 4>, 2> extremes{};

    std::vector<DiagramLine> diagram;  // the axis first
    std::vector<std::string> trace;    // items without "; "
    LiftNumbers numbers;
};

LiftResult RunSlidingLift(const LiftInput& input, bool traceEnabled);

}  // namespace kesta::calc::i::sliding_lift
