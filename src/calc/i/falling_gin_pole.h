// Whole-tower erection with a falling gin pole and one, two or three lifting points
// ("倒落式抱杆一、二、三点整体起立杆塔计算", key "I5"): the lifting calculation behind FormI5,
// without Qt.
//
// What the window passes in
// - A LiftingInput filled from its window variables as the wizard leaves them after the page
//   checks of "下一步 >>" (every box's numeric value; g in radians; the chosen counts; the
//   option texts exactly as the combos and option buttons store them; for one lifting point
//   b and h already set to a, for two h set to b, as the first page's step does), plus:
//   * structureWeight / centreHeight: j计 and k计 as TowerWeight() or PoleWeight() gave them on
//     the tower or pole page (0 when no structure page was passed);
//   * the tower page values (segments from MSFlexGrid1, P塔补, h塔补, w, v) and the pole page
//     values (pole); for "等径杆" the four diameters as the window holds them (0.01 / 0.02).
// - traceEnabled: TraceEnabled of the application state.
// The tower page takes H (TowerHeight, for " 吊点距之和不能大于塔高 ") from TowerWeight().height
// and the pole page's pivot check (z + m or z against k计) from PoleWeight().centre; the page
// checks themselves are the window's.
//
// How the window runs it (CalcLifting)
// 1. While the caption of LabelT1 is not empty, compute nothing and only turn the page.
// 2. CheckEntry(input): a failure is shown (message, title, OK only, no icon); then
//    Cmd上一步_Click, focus to failure.focus ("Text_s"); end. Nothing else has happened yet.
// 3. Clear; show Form进度 modeless (bar maximum 90), disable the window; then
//        LiftingRun run(input, TraceEnabled);
//        while (run.step()) {
//            bar = run.progressValue();      // |α| in degrees, 0 while preparing
//            processEvents();
//            if (StopRequested) { break; }   // the next step would have seen it at its top
//        }
//    On a stop: enable the window, unload Form进度, StopRequested = false, show nothing,
//    keep the pages as they are (the rows already listed may stay in List1).
//    RunLifting(input, traceEnabled, progress) does the same loop in one call.
// 4. run.result() (a LiftingResult):
//    * state Failed: enable the window, unload Form进度, show failure (text; title "参数错误",
//      or no title of its own for " 计算有误 "); CalcStopped = True; pages unchanged. Rows of
//      List1 already computed are in rows (the original list keeps them); the labels are empty.
//    * state Finished: put columns (texts, widths in twips) and rows into List1; every entry
//      of labels into the label of that objectName (Label_α脱落 in releaseAngleColour);
//      when segmentMomentCells is not empty, MSFlexGrid2 row 1 columns 1.. gets them; when
//      extremesGridFilled, MSFlexGrid3 rows 1 and 2, columns 1 to 7, get extremesGrid (all
//      fourteen cells, "" where no extreme was found, so no cell of an earlier run stays); the
//      diagram lines are drawn on Picture图 (twips, picture's foreground colour; the axis line
//      is always there); keep segmentMaxima for the save ("塔段i最大弯矩(kNm)", format
//      "######0.0"). Then enable the window, unload Form进度, turn to the result page and,
//      with TraceEnabled, put the trace on the clipboard: each item followed by "; " (the
//      line-break item is "\r"; no NUL).
// Every arithmetic fault (division by zero, overflow, ArcSin/ArcCos beyond ±1, a square root
// of a negative number) becomes the state Failed with " 计算有误 "; no NaN or Inf ever reaches
// a text. The two unbounded iterations (the sling closing before the lift and the lifting
// loop) are bounded far above need and end with " 计算有误 " past the bound.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/i/erected_structure.h"
#include "calc/i/erection_shared.h"
#include "calc/i/stepped_run.h"
#include "common/routines/calc_message.h"

namespace kesta::calc::i::falling_gin_pole {

using namespace erection_shared;

// Texts of the choices, as the combos and option buttons store them.
inline constexpr const char* KindSelfSupporting = "自立塔、拉猫塔等";  // Combo塔形
inline constexpr const char* KindVGuyed = "拉V塔、拉门塔等";
inline constexpr const char* KindPole = "杆类";
inline constexpr const char* SupportInner = "内支式";  // Combo抱杆
inline constexpr const char* SupportMiddle = "中支式";
inline constexpr const char* SupportOuter = "外支式";
inline constexpr const char* TwinParallel = "平行杆";  // Option_双杆
inline constexpr const char* TwinVGuyed = "拉V杆";

// The run-time failure and the rigging messages.
inline constexpr const char* MsgRuntimeFailure = " 计算有误 ";
inline constexpr const char* MsgPulleysCollide = " 吊绳1拉紧时,滑车可能相碰,应减小 r 或 增大 e、g ";
inline constexpr const char* MsgSlingNotTaut = " 吊绳无法拉紧! 请调整CGD长度r 或 抱杆倾角g ";

struct EntryFailure {
    Message message;
    std::string focus;           // objectName that takes the focus ("Text_s")
    bool backToRigging = false;  // run Cmd上一步_Click before moving the focus
};

// One column of the tower segment grid MSFlexGrid1, from the top of the tower down.
using erected::TowerSegment;

// The pole page values (kinds "杆类" and "拉V塔、拉门塔等").
struct PoleValues : erected::PoleShape {
    double w = 0.0;  // w杆 (Text_w杆), m
    double v = 0.0;  // v杆 (Text_v杆), m
};

struct LiftingInput {
    // Counts and choices.
    int liftPointCount = 3;    // LiftPointCount, 1..3 (Option_吊点数)
    int ginPoleCount = 2;      // GinPoleCount nP, 1 or 2 (Option_抱杆)
    int slingSetCount = 2;     // SlingSetCount nS, 1 or 2 (Option_吊绳)
    int brakeLegCount = 2;     // BrakeLegCount nF, 1 or 2 (Option_制动)
    int blockLineCount = 1;    // BlockLineCount N滑车, 1..10 (Combo_N滑车)
    double blockEfficiency = 0.9;  // BlockEfficiency μ (Combo_μ)
    int poleCount = 2;         // PoleCount nC, 1 or 2 (Option_N杆数)
    std::string momentsWanted;    // MomentsWanted (ComboMT)
    std::string centreKnown;      // CentreKnown (Combo塔重心)
    std::string structureType;    // StructureType (Combo塔形)
    std::string ginPolePosition;  // GinPolePosition (Combo抱杆)
    std::string poleType;         // PoleType (Option_杆型)
    std::string twinPoleLayout;   // TwinPoleLayout (Option_双杆)

    // Rigging page (m; g in radians).
    double s = 0.0, z = 0.0, o = 0.0, p = 0.0, q = 0.0, i = 0.0, f = 0.0, c = 0.0;
    double e = 0.0, g = 0.0, d = 0.0, n = 0.0, m = 0.0, r = 0.0, a = 0.0, b = 0.0, h = 0.0;
    double knownWeight = 0.0;  // j知 (Text_j知), kN
    double knownCentre = 0.0;  // k知 (Text_k知), m

    // Computed on the tower or pole page (StructureWeight, CentreHeight).
    double structureWeight = 0.0;  // j计, kN
    double centreHeight = 0.0;     // k计, m

    // Tower page ("自立塔、拉猫塔等"): at most 10 segments.
    std::vector<TowerSegment> segments;
    double towerBeamWeight = 0.0;  // P塔补, kN
    double towerBeamHeight = 0.0;  // h塔补, m
    double w = 0.0;                // bottom segment length (Text_w), m
    double v = 0.0;                // its front top width (Text_v), m

    // Pole page.
    PoleValues pole;
};

// j, k and the height of the structure, from the tower page (j = P补 + Σ w,
// k = [Σ w·(H − t − l/2) + P补·h补] / j) or the pole page; ArithmeticError when j is 0.
using erected::PoleWeight;
using erected::StructureMass;
using erected::TowerWeight;

// Whether the gin pole stands inside the structure, where its diameter matters (moments
// wanted and one of the three rigs with two gin poles).
bool GinPoleInside(const LiftingInput& in);

// The check of the gin-pole diameter before anything is computed: " 请输入 抱杆直径 s(m) "
// ("缺少参数") or " 抱杆直径 s 应小于 e/5 " ("参数错误"), focus "Text_s", back to the rigging
// page. std::nullopt when it passes or does not apply.
std::optional<EntryFailure> CheckEntry(const LiftingInput& in);

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

// One straight line of the moment diagram, in the twips of Picture图 (9315 wide; the axis at
// Y = 645; ordinates up to 550 twips from it; markers and boundaries from 0 to 1290).
using erected::DiagramLine;

// The numbers behind the texts (for tests and the record).
struct LiftingNumbers {
    double weight = 0.0, centre = 0.0;            // j, k used
    double theta19 = 0.0, theta3 = 0.0, af = 0.0;  // rad, rad, m
    // Lift-off (first pass).
    double liftOffT1 = 0.0, liftOffT2 = 0.0, pivotReaction = 0.0, structureMoment = 0.0;
    // Side-face pass and ropes.
    double l3 = 0.0, cd = 0.0, s1 = 0.0;
    double slingLength1 = 0.0, slingLength2 = 0.0;  // L绳1, L绳2
    double blockStart = 0.0, blockEnd = 0.0;        // L初, L末
    double pullingRope = 0.0;                       // L牵引绳
    // Extremes of the lift.
    double maxT1 = 0.0, maxT2 = 0.0, maxF = 0.0, maxP = 0.0, maxPull = 0.0, maxU = 0.0;
    double minClearance = 100.0;
    double txBC = 0.0, txCD = 0.0, txDJ = 0.0;
    double lastAlpha = 0.0;  // α of the last step computed, rad
    long steps = 0;          // lifting steps computed
    long closingIterations = 0;  // iterations of the two sling closings together
};

struct LiftingResult {
    RunState state = RunState::Running;
    std::optional<Message> failure;  // with state Failed

    // Result labels by objectName, in the order the presentation writes them (LabelΔL,
    // LabelL牵引绳, LabelT1, LabelT2, Label_j计, Label_k计, LabelF1, LabelF支撑, Labeldl,
    // LabelL绳1, LabelL绳2, Label抱杆, LabelU滑车, Label牵引, Label_H总, Label_α脱落,
    // LabelTxBC, LabelTxCD, LabelTxDJ). Every one is listed; "" where it stays empty.
    std::vector<std::pair<std::string, std::string>> labels;
    std::string label(std::string_view objectName) const;  // "" when not listed
    Rgb releaseAngleColour;  // Label_α脱落: red (255,0,0) for "无法脱落", else black

    // List1: eleven columns; per row the item text and ten sub-items.
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;

    // MSFlexGrid2 row 1, columns 1..n ("自立塔、拉猫塔等" with "需要"; else empty = unchanged).
    std::vector<std::string> segmentMomentCells;
    // The segment maxima (kNm, with sign), segments 1..10; zeros where not computed.
    std::array<double, 10> segmentMaxima{};
    // MSFlexGrid3 rows 1 ("M(kNm)") and 2 ("距杆顶(m)"), columns 1..7 ("0.00"); filled for
    // "杆类" and "拉V塔、拉门塔等" with "需要".
    bool extremesGridFilled = false;
    std::array<std::array<std::string, 7>, 2> extremesGrid{};

    std::vector<DiagramLine> diagram;  // in drawing order; the axis line first
    std::vector<std::string> trace;    // items without "; "; a line break is "\r"
    LiftingNumbers numbers;
};

// The lifting calculation, one lifting step per call.
// The first step computes everything before the lift (weights, geometry, lift-off forces,
// moments, ropes, list columns); each further step computes one lifting step.
class LiftingRun : public SteppedRun<LiftingRun, LiftingResult> {
public:
    LiftingRun(LiftingInput input, bool traceEnabled);
    ~LiftingRun();
    LiftingRun(LiftingRun&&) noexcept;
    LiftingRun& operator=(LiftingRun&&) noexcept;

    // Progress bar value: |α·180/π| of the last step (single precision), 0 before the first.
    float progressValue() const { return progress_; }

    // Bounds of the two iterations that have none of their own (real rigs need some ten
    // thousand closing iterations and a few hundred lifting steps); past a bound the run fails
    // with " 计算有误 ".
    static constexpr long MaxClosingIterations = 5'000'000;
    static constexpr long MaxLiftSteps = 100'000;

private:
    friend class SteppedRun<LiftingRun, LiftingResult>;
    struct Work;
    void prepare();
    bool liftStep();
    void present();
    static const char* runtimeFailure() { return MsgRuntimeFailure; }

    LiftingInput in_;
    bool trace_;
    float progress_ = 0.0f;
    std::unique_ptr<Work> w_;
};

// The whole run in one call. progress (optional) gets the bar value after each lifting step;
// returning false stops the run (state Stopped).
LiftingResult RunLifting(const LiftingInput& input, bool traceEnabled,
                         const std::function<bool(float)>& progress = {});

}  // namespace kesta::calc::i::falling_gin_pole
