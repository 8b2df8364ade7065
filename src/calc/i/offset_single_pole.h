// Whole erection of a single pole with one falling gin pole set beside its axis ("倒落式偏置单抱杆
// 一、二、三点整体起立杆塔计算", key "I19"): the lifting calculation behind FormI19, without Qt.
//
// The pole lies on the ground, top to the left, turning about its fulcrum O1 (z from the butt);
// the gin pole (true length e, its foot x aside of the axis, held by a side guy anchored y from
// the axis) leans over it at g in the side view. Sling 1 runs from the lifting point B over the
// gin-pole top A to the block G, sling 2 from C through G to D (r = CG + GD); with fewer lifting
// points the same rig runs on the placeholders of the window (p = 0.1, r = 0.2; o = 0.1 too with
// one point). Before lifting, two tightening passes split sling 2 until the block's pull points
// at the pole top (first on a flat lying line, then on the pole's upper surface); the sling
// tensions and the butt's support force with the pole horizontal follow, and the bending-moment
// scan of the lying pole (erected_structure.h). The lift then moves the block along sling 2 step
// by step; each step gives the lifting angle α and the forces, until the gin-pole cap drops
// (β > 180°), can never drop, or the pole stands (α ≥ 90°).
//
// How the window runs it (CalcLifting)
// 1. While LabelT1 shows a value, compute nothing and only turn the page.
// 2. Fill a LiftingInput from the window's held values (the computed pair of the pole page),
//    show the progress dialog (maximum 90) and call step() until it returns false, showing
//    progressValue() and letting the message loop run; a stop calls stop().
// 3. result(): Finished → labels, List1, MSFlexGrid3, the diagram, the page turns. Failed → the
//    message; the rows already computed stay. Stopped → the rows computed so far stay.
// Every arithmetic fault and every bound passed becomes " 计算有误 "; no NaN or Inf ever reaches
// a text.
#pragma once

#include <array>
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

namespace kesta::calc::i::offset_single_pole {

using namespace erection_shared;

inline constexpr const char* KindSingle = "单杆";  // Combo塔形

inline constexpr const char* MsgRuntimeFailure = " 计算有误 ";
inline constexpr const char* MsgBlocksTouch = " 吊绳1拉紧时,滑车可能相碰,应减小 r 或 增大 e、g ";
inline constexpr const char* MsgNotTight = " 吊绳无法拉紧! 请调整CGD长度r 或 抱杆倾角g ";

struct LiftingInput {
    int liftPoints = 3;         // 吊点数
    std::string position;       // Combo抱杆
    std::string momentsWanted;  // ComboMT
    std::string centreKnown;    // Combo塔重心
    std::string poleType;       // Option_杆型
    double mu = 0.9;            // 滑车效率 μ
    double blockLines = 1;      // 滑车绳数 N滑车
    // The rigging as held (placeholders included; m = 0.1 for "中支式"); g in radians.
    double o = 0, p = 0, q = 0, z = 0, m = 0, n = 0, e = 0, x = 0, g = 0, y = 0, r = 0;
    double knownWeight = 0, knownCentre = 0;      // j知, k知
    double structureWeight = 0, centreHeight = 0;  // the computed pair of the pole page
    // The pole as held: for "等径杆" the diameters 0.01 and 0.02; the attached weight P附 at h附
    // in the place of the lower cross-arm.
    erected::PoleShape pole;
};

// The held pole of the window's pole page and its computed pair (one column, only the attached
// weight): j = P单杆 + P附, k = (P单杆·k单杆 + h附·P附) / j.
erected::StructureMass PoleWeightAndCentre(const erected::PoleShape& pole);

// The options of the moment scan of the lying pole: seven extreme columns, drawing to the end,
// the support force F撑0 at u = h杆 − z.
erected::MomentScanOptions ScanOptions(double poleHeight, double z, double support);

// The numbers behind the texts (for tests and the benchmark).
struct LiftingNumbers {
    double weight = 0, centre = 0;  // j, k used
    double theta19 = 0, theta3 = 0, AF = 0;
    // Horizontal pole.
    double T1h = 0, T2h = 0, support = 0;  // T1, T2, F撑0
    double betaB = 0, deltaD = 0, gammaG = 0;
    // The second pass.
    double CG = 0, GD = 0, AG = 0, AB = 0, sling1 = 0, ropeLength1 = 0, ropeLength2 = 0;
    double FH = 0, initialRope = 0, O1E1 = 0, O1H = 0, finalRope = 0, tractionRope = 0;
    long tighteningRounds = 0;
    // The lift.
    double maxT1 = 0, maxT2 = 0, maxBrake = 0, maxPole = 0, maxPull = 0, maxBlock = 0, maxGuy = 0;
    double txBC = 0, txCD = 0, txDJ = 0;
    int txTakes = 0;  // steps that took them (again while LabelTxDJ read 0)
    double firstAlpha = 0;  // α of the first step
    double lastAlpha = 0;   // α of the last step computed
    long steps = 0;         // lifting steps computed
    double maxMoment = 0;   // Mmax of the scan
};

struct LiftingResult {
    RunState state = RunState::Running;
    std::optional<Message> failure;  // state Failed

    // Result labels by objectName ("" where the label stays empty): LabelΔL, LabelL牵引绳, LabelT1,
    // LabelT2, Label_j计, Label_k计, LabelF1, LabelF支撑, LabelL绳1, LabelL绳2, Label抱杆,
    // LabelU滑车, Label牵引, LabelP拉线, Label_H总, Label_α脱落.
    std::vector<std::pair<std::string, std::string>> labels;
    // The segment forces LabelTxBC, LabelTxCD, LabelTxDJ as far as they were taken (they stay
    // after a stop or failure too).
    std::vector<std::pair<std::string, std::string>> segmentForces;
    // A label of either list.
    std::string label(std::string_view objectName) const;
    bool dropRed = false;  // Label_α脱落 shows "无法脱落" in red (else the angle in black)

    // List1: eleven columns; per row eleven texts.
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;

    // MSFlexGrid3 rows 1 and 2, columns 1..7 (moments wanted): "" in every column the scan did
    // not fill.
    bool extremesGridFilled = false;
    std::array<std::array<std::string, 7>, 2> extremesGrid{};

    std::vector<erected::DiagramLine> diagram;  // the base line first
    std::string trace;                          // every item followed by "; "
    LiftingNumbers numbers;
};

// The lifting calculation. The first step computes everything before the lift (the pair, both
// tightening passes, the horizontal forces, the moment scan, the list columns); each further step
// runs lifting steps for about the slice's milliseconds (at least one).
class LiftingRun : public SteppedRun<LiftingRun, LiftingResult> {
public:
    LiftingRun(LiftingInput input, bool traceEnabled);
    ~LiftingRun();
    LiftingRun(LiftingRun&&) noexcept;
    LiftingRun& operator=(LiftingRun&&) noexcept;

    // Progress bar value: |α| of the last lifting step in degrees.
    int progressValue() const { return progress_; }
    // The time slice of one step (0: one lifting step per step).
    void setSlice(int milliseconds) { sliceMs_ = milliseconds; }

    // Bounds far above need: a tightening pass converges within some ten thousand rounds, a lift
    // within some hundred thousand steps.
    static constexpr long MaxTighteningRounds = 5'000'000;
    static constexpr long MaxLiftSteps = 5'000'000;

private:
    friend class SteppedRun<LiftingRun, LiftingResult>;
    struct Work;
    void prepare();
    // The lifting steps of one slice; false when the lift ended (presented or failed).
    bool liftStep();
    bool oneLiftStep();
    void tighten(bool second);
    void present();
    static const char* runtimeFailure() { return MsgRuntimeFailure; }

    LiftingInput in_;
    bool trace_;
    int progress_ = 0;
    int sliceMs_ = 30;
    std::unique_ptr<Work> w_;
};

// The whole run in one call.
LiftingResult RunLifting(const LiftingInput& input, bool traceEnabled);

}  // namespace kesta::calc::i::offset_single_pole
