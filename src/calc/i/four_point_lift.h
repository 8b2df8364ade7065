// Whole-tower erection with a falling gin pole and four lifting points ("倒落式抱杆四点整体起立
// 杆塔计算", key "I6"): the lifting calculation behind FormI6, without Qt.
//
// The tower (or pole) lies on the ground along its axis and turns about its pivot O, z above its
// foot E. The gin pole (one, or two spread f at the foot) stands at F, m from O, and leans at a
// over the tower. Sling 1 runs from lifting point B over the free pulley K to C (s = BK + KC),
// sling 2 from D over the free pulley G to J (r = DG + GJ), and sling 3 from K over the gin-pole
// top A to G; the traction rope pulls A towards the anchor H, n from O. Before the lift both
// slings are split so that they are just taut ("起吊之前"); the lift then moves the split of
// sling 2 step by step ("起吊之后"), finds the sling-1 split that keeps sling 3's length, and
// gives the lifting angle α and the forces of the step, until the gin-pole cap comes off
// (β > 180°) or the tower stands (α ≥ 90°). With the moments wanted the tower or pole lying in
// its slings is swept for its bending moments at the first steps, up to the first horizontal
// one (α ≥ 0), which draws the moment diagram.
//
// How the window runs it (CalcLifting)
// 1. While LabelT1 shows a value, compute nothing and only turn the page.
// 2. Fill a LiftingInput from the window's held values and the page step's weight and centre,
//    show the progress dialog (maximum 90) and call step() until it returns false, showing
//    progressValue() and letting the message loop run; a stop calls stop().
// 3. result(): Finished → labels, List1, the moment grids, the diagram, the page turns. Failed →
//    the message; the rows already computed stay. Stopped → the rows computed so far stay.
// Every arithmetic fault and every bound passed becomes " 计算有误 "; no NaN or Inf reaches a text.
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

namespace kesta::calc::i::four_point_lift {

using namespace erection_shared;

inline constexpr const char* KindSelfSupporting = "自立塔、拉猫塔等";  // Combo塔形
inline constexpr const char* KindVGuyed = "拉V塔、拉门塔等";
inline constexpr const char* KindPole = "杆类";

inline constexpr const char* MsgRuntimeFailure = " 计算有误 ";
inline constexpr const char* MsgPulleysKTouch = " A、K处滑车可能相碰, 应减小 s 或 增加 a、g ";
inline constexpr const char* MsgPulleysGTouch = " A、G处滑车可能相碰, 应减小 r 或 增加 a、g ";
inline constexpr const char* MsgSling1Slack = " 吊绳无法拉紧! 请调整KBC长度s 或 抱杆倾角a ";
inline constexpr const char* MsgSling2Slack = " 吊绳无法拉紧! 请调整DGJ长度r 或 抱杆倾角a ";

// The pole block's field of the X-braces' weight in this window's record.
inline constexpr const char* BraceWeightField = "叉梁总重 P叉梁(kN)";

// The extreme columns of a pole's moment ("极值1" to "极值9").
inline constexpr int ExtremeColumns = 9;

struct LiftingInput {
    int ginPoleCount = 2;     // 抱杆根数
    int slingSetCount = 2;    // 吊绳套数
    int brakeRopeCount = 2;   // 制动绳数
    int poleCount = 0;        // 杆柱根数 (pole forms)
    double mu = 0.9;          // 滑车效率 μ
    double blockLines = 1;    // 滑车绳数 N滑车
    std::string towerForm;      // Combo塔形
    std::string momentsWanted;  // ComboMT
    std::string centreKnown;    // Combo塔重心
    std::string position;       // Combo抱杆
    // The rigging as held (m = 0.01 for "中支式"); a in radians.
    double b = 0, c = 0, d = 0, e = 0, z = 0, g = 0, a = 0, f = 0, s = 0, r = 0, n = 0, m = 0, i = 0;
    double knownWeight = 0, knownCentre = 0;       // j知, k知
    double structureWeight = 0, centreHeight = 0;  // TowerWeight, TowerCgHeight of the page step
    int segmentCount = 10;  // SegmentCount (the columns of the segment moments)
    // The tower page: the segments of the chosen count, from the top; P补 and h补.
    std::vector<erected::TowerSegment> segments;
    double beamWeight = 0, beamHeight = 0;
    // The pole page ("等径杆": the diameters 0.1 and 0.2).
    erected::PoleShape pole;
};

// The numbers behind the texts (for the tests and the benchmark).
struct LiftingNumbers {
    double weight = 0, centre = 0;  // j, k used
    double theta3 = 0, AF = 0;
    // Before the lift.
    double L5 = 0, L14 = 0, theta22 = 0, theta16 = 0, theta18 = 0, theta17 = 0, L23 = 0, L6 = 0;
    double VF = 0, AV = 0;
    double L2 = 0, L15 = 0, theta21 = 0, theta4 = 0, thetaKBC = 0, theta19 = 0, L3 = 0, L20 = 0;
    double UF = 0, AU = 0;
    double L7 = 0, L8 = 0, theta1 = 0, theta2 = 0;
    double FH = 0, initialRope = 0, finalRope = 0, deltaL = 0, tractionRope = 0;
    double sling1 = 0, sling2 = 0, sling3 = 0;
    // The lift.
    double maxT1 = 0, maxT2 = 0, maxT3 = 0, maxBrake = 0, maxPole = 0, maxBlock = 0, maxPull = 0;
    double txBC = 0, txCD = 0, txDJ = 0, txJE = 0;
    double horizontalSupport = 0;  // NB·F撑 of the drawing step
    double maxMoment = 0;          // Mmax
    std::array<double, 10> segmentMaxima{};
    double firstAlpha = 0, lastAlpha = 0;
    long steps = 0;           // lifting steps computed
    long iterations = 0;      // passes of the three split iterations together
};

struct LiftingResult {
    RunState state = RunState::Running;
    std::optional<Message> failure;  // state Failed

    // Result labels by objectName: LabelΔL, LabelL牵引绳, LabelT1, LabelT2, LabelT3, LabelL绳1,
    // LabelL绳2, LabelL绳3, LabelF1, LabelF支撑, Label抱杆, Label滑车, Label牵引, Label_j计,
    // Label_k计, Label_H总, Label_α脱落 ("" where the label stays empty).
    std::vector<std::pair<std::string, std::string>> labels;
    // The horizontal axial forces LabelTxBC .. LabelTxJE as the lift wrote them (they stay after
    // a stop or a refusal too).
    std::vector<std::pair<std::string, std::string>> axialForces;
    std::string label(std::string_view objectName) const;  // of either list; "" when not listed
    bool dropRed = false;  // Label_α脱落: "无法脱落" in red, else the angle in black

    // List1: eleven columns; per row eleven texts.
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;

    // MSFlexGrid2 row 1, columns 1 to the segment count ("#######0.0").
    std::vector<std::string> segmentMomentCells;
    // MSFlexGrid3 rows 1 and 2, columns 1 to 9 ("0.00"; "" after the last extreme): a pole's
    // moments drawn.
    bool extremesGridFilled = false;
    std::array<std::array<std::string, ExtremeColumns>, 2> extremesGrid{};

    std::vector<erected::DiagramLine> diagram;  // the base line first
    std::string trace;  // every item followed by "; "; a line break is "\r" alone
    LiftingNumbers numbers;
};

// The moments of the lying structure at one lifting step, with the largest moment of the earlier
// steps carried in: it scales the profile and stays the maximum unless this step's is larger.
// Along a pole the drawing step (α ≥ 0) has nine columns for its extremes: a tenth extreme is an
// ArithmeticError, which ends the run with " 计算有误 ".
// ended: the profile reached the end of the structure (the pass is then done).
struct Sweep {
    erected::MomentScanResult scan;
    bool ended = false;
};
Sweep SweepTower(const std::vector<erected::TowerSegment>& segments, double beamWeight, double beamHeight,
                 const std::vector<erected::LiftForce>& lifts, double carriedMax);
Sweep SweepPole(const erected::PoleShape& pole, int poleCount, const std::vector<erected::LiftForce>& lifts, double z,
                double support, double carriedMax, bool drawing);

// The lifting calculation. The first step computes everything before the lift; each further
// step runs lifting steps for about the slice's milliseconds (at least one).
class LiftingRun : public SteppedRun<LiftingRun, LiftingResult> {
public:
    LiftingRun(LiftingInput input, bool traceEnabled);
    ~LiftingRun();
    LiftingRun(LiftingRun&&) noexcept;
    LiftingRun& operator=(LiftingRun&&) noexcept;

    // Progress bar value: |α·180/π| of the last lifting step (single precision).
    float progressValue() const { return progress_; }
    void setSlice(int milliseconds) { sliceMs_ = milliseconds; }

    // Bounds far above need: a split iteration converges within some ten thousand passes, a
    // lift within some thousand steps.
    static constexpr long MaxIterationPasses = 1'000'000;
    static constexpr long MaxLiftSteps = 1'000'000;

private:
    friend class SteppedRun<LiftingRun, LiftingResult>;
    struct Work;
    void prepare();
    bool liftStep();
    bool oneLiftStep();
    void momentPass(double alpha, double T1, double T2, double support);
    void present();
    static const char* runtimeFailure() { return MsgRuntimeFailure; }

    LiftingInput in_;
    bool trace_;
    float progress_ = 0.0f;
    int sliceMs_ = 30;
    std::unique_ptr<Work> w_;
};

// The whole run in one call.
LiftingResult RunLifting(const LiftingInput& input, bool traceEnabled);

}  // namespace kesta::calc::i::four_point_lift
