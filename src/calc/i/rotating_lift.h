// Whole-tower lifting by rotation with a guyed fixed gin pole ("拉线固定式抱杆整体旋转起吊杆塔
// 计算", key "I7"): the lifting calculation behind FormI7, without Qt.
//
// The structure lies on its side, its base at the centre stake, and is raised by rotating it
// about the lower edge of its base; the tackle hangs from the top of one gin pole (or a pair
// spread sideways) standing behind the base. Over the lifting angle α from 0° in steps of 3°,
// until the centre of gravity stands above the pivot, the run gives the tackle force, the sling
// force, the traction pull, the balancing-guy tension, the gin-pole compression and the brake
// pull, and keeps their maxima; with the structure horizontal it gives the base support force,
// the axial forces of the tie segments and (moments wanted) the bending-moment scan and diagram
// of the lying structure (erected_structure.h).
//
// How the window runs it (CalcLifting)
// 1. While LabelP1 shows a value, compute nothing and only turn the page.
// 2. Fill a LiftingInput from the window's values as the page step left them (e′ included, the
//    structure of the tower or pole page, or none on the typed path), show the progress dialog
//    (maximum 90) and call step() until it returns false, showing progressValue() and letting
//    the message loop run; a stop (StopRequested, or the window closed) calls stop().
// 3. result(): Finished → labels, List1 columns and rows, MSFlexGrid2 row 1, MSFlexGrid3, the
//    diagram; then `notice` (the αmax message) when there is one; the page turns. Failed → the
//    message; the rows already computed stay in List1, nothing else is shown. Stopped →
//    the rows computed so far stay; nothing else.
// Every arithmetic fault and every bound passed becomes " 数据有误,无法继续! "; no NaN or Inf ever
// reaches a text.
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

namespace kesta::calc::i::rotating_lift {

using namespace erection_shared;

// Texts of the choices, as the lists store them.
inline constexpr const char* KindTower = "自立塔、拉猫塔";  // Combo塔形
inline constexpr const char* KindPole = "杆、拉门塔、拉V塔";

inline constexpr const char* MsgRuntimeFailure = " 数据有误,无法继续! ";
inline constexpr const char* MsgNoRoomLying = " 抱杆头位置太偏左，加大 X、e、ξ ";
inline constexpr const char* MsgNoRoomAt = " 抱杆头位置太偏左，正常起立的杆塔最大起立角αmax为 ";

struct LiftingInput {
    int liftPoints = 2;   // 吊点数, 1 or 2
    int slingSets = 2;    // 吊绳套数 n, 1 or 2
    int ginPoles = 2;     // 抱杆根数, 1 or 2
    int brakeRopes = 2;   // 制动绳数 N制动
    double mu = 0.9;      // 滑车效率 μ
    double blockLines = 1;  // 滑车绳数 N滑车
    double guys = 1;      // 抱杆拉线根数 v
    std::string momentsWanted;  // ComboMT
    std::string centreKnown;    // Combo塔重心
    std::string kind;           // Combo塔形

    double e = 0.0, xi = 0.0, T0 = 0.0, d0 = 0.0;  // m, rad, kN, m
    double dx = 0.0, dy = 0.0, x = 0.0, z = 0.0, a = 0.0;
    double L1 = 0.0, L2 = 0.0, r = 0.0, y = 0.0;
    double effectiveLength = 0.0;  // e′ of the page step

    double knownWeight = 0.0, knownCentre = 0.0;   // j知, k知 (typed path)
    double structureWeight = 0.0, centreHeight = 0.0;  // j计算, k计算 (structure pages)

    // The structure of the tower or pole page; empty segments on the typed path.
    std::vector<erected::TowerSegment> segments;
    double towerBeamWeight = 0.0, towerBeamHeight = 0.0;  // P塔补, h塔补
    erected::PoleShape pole;
    int poleCount = 1;  // 杆柱根数
};

// e′: √(e² − y²) with two gin poles, e with one.
double EffectiveLength(double e, double y, int ginPoles);

// The numbers behind the texts (for tests and the record).
struct LiftingNumbers {
    double weight = 0.0, centre = 0.0;  // j, k used
    // The lying structure.
    double lyingP = 0.0, lyingT = 0.0, lyingOE = 0.0, lyingGamma = 0.0, lyingBeta = 0.0;
    double angleABC = 0.0, angleA = 0.0, angleC = 0.0;  // of the lying structure's sling
    double support = 0.0;                              // F撑
    double txL1 = 0.0, txL2 = 0.0;
    double ropeLength = 0.0;  // L钢丝绳 of the last step
    double maxP = 0.0, maxT = 0.0, maxP1 = 0.0, maxGuy = 0.0, maxN = 0.0, maxBrake = 0.0;
    bool roomFailed = false;
    double roomFailedAt = 0.0;  // α of the step that ran out of room
    long steps = 0;             // lifting steps with a row
    long relaxationPasses = 0;  // passes of every sling relaxation together
    double maxMoment = 0.0;     // Mmax of the scan
};

struct LiftingResult {
    RunState state = RunState::Running;
    std::optional<Message> failure;  // state Failed
    std::optional<Message> notice;   // state Finished: the αmax message, shown after the results

    // Result labels by objectName, every one listed ("" where it stays empty): Labelj, Labelk,
    // LabelP滑车, LabelT, LabelP1, LabelN, LabelT拉线, LabelF支撑, LabelF制动, LabelL钢丝绳,
    // Labelαmax, Label_H总, LabelTx_L1, LabelTx_L2.
    std::vector<std::pair<std::string, std::string>> labels;
    std::string label(std::string_view objectName) const;

    // List1: six columns; per row the angle and five values.
    std::vector<ListColumn> columns;
    std::vector<std::vector<std::string>> rows;

    // MSFlexGrid2 row 1, columns 1..n (tower with moments wanted; else empty).
    std::vector<std::string> segmentMomentCells;
    std::array<double, 10> segmentMaxima{};
    // MSFlexGrid3 rows 1 and 2, columns 1..4 (pole with moments wanted): "" in every column the
    // scan did not fill.
    bool extremesGridFilled = false;
    std::array<std::array<std::string, 4>, 2> extremesGrid{};

    std::vector<erected::DiagramLine> diagram;  // the base line first
    std::vector<std::string> trace;             // items without "; "; a line break is "\r\n"
    LiftingNumbers numbers;
};

// The lifting calculation, one lifting step per call.
// The first step computes the lying structure (weight choice, the horizontal position, the
// moment scan, the list columns); each further step one lifting angle.
class LiftingRun : public SteppedRun<LiftingRun, LiftingResult> {
public:
    LiftingRun(LiftingInput input, bool traceEnabled);
    ~LiftingRun();
    LiftingRun(LiftingRun&&) noexcept;
    LiftingRun& operator=(LiftingRun&&) noexcept;

    // Progress bar value: α of the last step in degrees.
    int progressValue() const { return progress_; }

    // Bounds far above need: a sling relaxation converges within some thousands of passes; the
    // lift has at most 31 angles.
    static constexpr long MaxRelaxationPasses = 2'000'000;
    static constexpr long MaxLiftSteps = 1000;

private:
    friend class SteppedRun<LiftingRun, LiftingResult>;
    struct Work;
    void prepare();
    bool liftStep();
    bool relax(double alpha, double dxv);
    void present();
    static const char* runtimeFailure() { return MsgRuntimeFailure; }

    LiftingInput in_;
    bool trace_;
    int progress_ = 0;
    std::unique_ptr<Work> w_;
};

// The whole run in one call.
LiftingResult RunLifting(const LiftingInput& input, bool traceEnabled);

}  // namespace kesta::calc::i::rotating_lift
