// Sag observation (FormK2): the computation behind "进行计算" for the six observation methods
// (平行四边形法, 异长法, 档端角度法, 档内角度法, 档外角度法, 平视法). No Qt.
//
// What the window passes in (SagObservationInput):
//   - the common line data as the window read them when it loaded (SiteMinTemp, CoolingDegrees,
//     TempStep, TempCount, TableLowTemp, TableHighTemp as whole numbers; DesignTableKind text;
//     StringWeight, StringLength), and the wire data of the chosen observed wire (WireWeight,
//     WireArea); the specific load is formed here as WireWeight / WireArea;
//   - the choices as their texts: MethodName, CalcMethod, ObservationEndLevel (the item of
//     Combo高低, "" when none), StringPosition, IsolatedSpan, IsolatedCorrection, SweepWanted;
//   - the kept numbers of the input boxes (numeric value of the text; Text线间距 as magnitude);
//     L小/L大 are the one number that both table frames' boxes feed;
//   - the window's SignedHeightDiff as it stands (0 in a fresh window): it is kept unchanged when
//     ObservationEndLevel is neither "较低" nor "较高".
// The window runs its own checks (Cmd计算 checks 1 to 33) first, then calls `Clear`, then
// ComputeSagObservation.
//
// What the window does with the outputs:
//   1. While the computation runs it appends to `log` (SagObservationLog), so that whatever
//      happens the window can afterwards
//        - show every entry of log.messages, in order, as a message box (text, title — an empty
//          title means the application's title —, information or plain style). These are
//          warnings: " 抛物线法计算误差超过0.55%！ " and the "精度检查" messages. They come before
//          any failure message;
//        - append every entry of log.trace to Text_Debug with AppendDebug (which adds "; ").
//          The line-end items are the text "\r" (the carriage return; the NUL that followed it
//          is dropped).
//   2. When ComputeSagObservation throws common::ArithmeticError: show "数据有误,无法继续计算!",
//      title "参数错误", information; List2 stays empty, saving disabled, the trace stays in
//      Text_Debug (not copied to the clipboard).
//   3. When the outcome holds `failure`: show failure->text with its title (empty: the
//      application's title) and style, put the focus on failure->focus when it is not empty
//      (none of the computation's failures names one); List2 stays empty, saving disabled, the
//      trace stays in Text_Debug. The computation stops at the first such message: a sag of the
//      sag table that the stress solver cannot match ("方程无解！", plain), an intercept iteration
//      that gives up (" 无法继续进行计算,请调整观测端仪镜竖直位置 ", "计算超时") and an
//      observation-end intercept that is too small (" 观测端垂直截距太小 ", "无法计算").
//   4. Otherwise (outcome.ok()): fill List2 with result.listColumns (caption, width in twips)
//      and then result.listRows in the given order (row 0 is added first; column 0 is the row's
//      text, the rest its sub-items), enable Cmd保存 (2) and (3), and copy Text_Debug to the
//      clipboard and empty it (when TraceEnabled).
//   5. After every return (ok or failure) the window keeps result.signedHeightDiff as its
//      SignedHeightDiff for the next calculation.
//   6. The save writes, after the window's own fields up to "线间距(m)", the numbered fields of
//      NumberedRecordFields(input, result) of the calculation being saved, in the order given
//      (i = 1 to 10; a nullopt value is the database's null), then "计算方法" and the table
//      fields. The per-temperature texts are also in the result (siteTempTexts, sagTexts, ...).
//
// Without insulator strings the intercept b of the unequal-length and angle methods is where the
// sight line touches the catenary: the root of the tangency gap F of the iteration, to 0.01 mm
// (the iteration itself only brings it near; the root next to where it stops is taken).
//
// Arrays indexed by temperature have the places 1 to 10 (place 0 is unused); only 1 to
// TempCount are filled, the other places hold 0 or "".
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc {

inline constexpr int kSagMaxTemps = 10;

enum class ObservationMethod {
    Parallelogram,       // "平行四边形法弛度观测" (K2)
    UnequalLength,       // "异长法弛度观测" (K3)
    SpanEndAngle,        // "档端角度法弛度观测" (K4)
    InSpanAngle,         // "档内角度法弛度观测" (K5)
    OutOfSpanAngle,      // "档外角度法弛度观测" (K6)
    HorizontalSighting,  // "平视法弛度观测" (K8)
};

// MethodName of a method, and back (nullopt for any other text).
std::string_view ObservationMethodName(ObservationMethod method);
std::optional<ObservationMethod> ObservationMethodFromName(std::string_view methodName);

struct SagObservationInput {
    // Common line data.
    int siteMinTemp = 0;         // SiteMinTemp, "现场最低温度(℃)"
    int coolingDegrees = 0;      // CoolingDegrees, "降温补偿度数(℃)"
    int tempStep = 0;            // TempStep, "温度间隔(℃)"
    int tempCount = 0;           // TempCount n, "计算次数" (1 to 10; above 10 is a run-time failure)
    int tableLowTemp = 0;        // TableLowTemp T低
    int tableHighTemp = 0;       // TableHighTemp T高
    std::string designTableKind; // DesignTableKind: "应力表" or "弛度表"
    double stringWeight = 0.0;   // StringWeight G (N)
    double stringLength = 0.0;   // StringLength λ (m)
    double wireWeight = 0.0;     // WireWeight w (N/m) of the observed wire
    double wireArea = 0.0;       // WireArea A (mm²) of the observed wire

    // Choices.
    std::string methodName;           // MethodName, e.g. "档端角度法弛度观测"
    std::string calcMethod;           // CalcMethod: "悬链线法" or "抛物线法"
    std::string observationEndLevel;  // ObservationEndLevel: "较低", "较高" or ""
    std::string stringPosition;       // StringPosition: "两端均无", "观测端有", "被观测端有", "两端都有"
    std::string isolatedSpan;         // IsolatedSpan: "是" or "否"
    std::string isolatedCorrection;   // IsolatedCorrection: "是", "否" or ""
    bool sweepWanted = false;         // SweepWanted ("是否平扫" "是")

    // Numbers of the input boxes.
    double rulingSpan = 0.0;          // L代, Text代表档距
    double span = 0.0;                // l, Text档距
    double heightDiff = 0.0;          // h, Text线高差
    double verticalDistance = 0.0;    // a, Text异长法a
    double horizontalDistance = 0.0;  // l', Text水平
    double lineSpacing = 0.0;         // D, Text线间距 (magnitude)
    double tableSmallSpan = 0.0;      // L小
    double tableLargeSpan = 0.0;      // L大
    double stressSmallLow = 0.0;      // σ小低, Text_σdb低小
    double stressLargeLow = 0.0;      // σ大低, Text_σdb低大
    double stressSmallHigh = 0.0;     // σ小高, Text_σdb高小
    double stressLargeHigh = 0.0;     // σ大高, Text_σdb高大
    double sagSmallLow = 0.0;         // f小低, Text_fdb低小
    double sagLargeLow = 0.0;         // f大低, Text_fdb低大
    double sagSmallHigh = 0.0;        // f小高, Text_fdb高小
    double sagLargeHigh = 0.0;        // f大高, Text_fdb高大

    // Window state kept between calculations.
    double signedHeightDiff = 0.0;    // SignedHeightDiff as it stands before this calculation
};

using SagMessageStyle = calc::MessageStyle;

// A message box: text, title ("" = the application's title), style, control to focus ("" = none).
struct SagObservationMessage {
    std::string text;
    std::string title;
    SagMessageStyle style = SagMessageStyle::Information;
    std::string focus;
    bool operator==(const SagObservationMessage&) const = default;
};

// Filled while the computation runs; survives an ArithmeticError.
struct SagObservationLog {
    std::vector<std::string> trace;               // "name=value" items and "\r" line ends, in order
    std::vector<SagObservationMessage> messages;  // warnings shown on the way, in order
};

struct SagListColumn {
    std::string caption;
    int widthTwips = 0;
    bool operator==(const SagListColumn&) const = default;
};

template <typename T>
using SagArray = std::array<T, kSagMaxTemps + 1>;  // places 1 to 10

struct SagObservationResult {
    ObservationMethod method = ObservationMethod::Parallelogram;
    int tempCount = 0;  // n actually computed

    // The four table stresses used (typed, or derived from the sag table): σ小低, σ大低, σ小高, σ大高.
    double stressSmallLow = 0.0, stressLargeLow = 0.0, stressSmallHigh = 0.0, stressLargeHigh = 0.0;
    double signedHeightDiff = 0.0;    // SignedHeightDiff after this calculation (keep it; also set on a failure)
    double observingIntercept = 0.0;  // a' (ObservingIntercept) of the last temperature's b, angle and unequal-length methods

    // Numbers.
    SagArray<int> siteTemps{};            // SiteTemps: site temperatures lowered by CoolingDegrees
    SagArray<double> siteStresses{};      // SiteStresses (MPa)
    SagArray<double> bareSags{};          // BareSags f0 (m)
    SagArray<double> sags{};              // Sags f (m), "实际最大弛度"
    SagArray<double> intercepts{};        // Intercepts b (m)
    SagArray<double> sightAngleValues{};  // SightAngleValues θ (radians)
    SagArray<double> highSightDiffs{};    // HighSightDiffs (m)
    SagArray<double> lowSightDiffs{};     // LowSightDiffs (m)

    // Texts as the list and the record show them.
    SagArray<std::string> siteTempTexts;   // SiteTemps(i) + CoolingDegrees, whole number ("T<i>(℃)", list column 1)
    SagArray<std::string> sagTexts;        // Sags(i) "####0.000" ("f<i>(m)"; the same text as the list's "###0.000")
    SagArray<std::string> interceptTexts;  // Intercepts(i) "####0.000" ("b<i>(m)")
    SagArray<std::string> sightAngles;     // SightAngles(i) = FormatAngleDms(θ) ("θ<i>")
    SagArray<std::string> sweepAngles;     // SweepAngles(i) ("平扫θ<i>")
    SagArray<std::string> sweepAlphas;     // SweepAlphas(i), without sign ("平扫α<i>")
    SagArray<std::string> highSightDiffTexts;  // "###0.000" ("高端平视高差<i>(m)")
    SagArray<std::string> lowSightDiffTexts;   // "###0.000" ("低端平视高差<i>(m)")

    // The result list List2: columns by method, then rows from i = n down to i = 1.
    std::vector<SagListColumn> listColumns;
    std::vector<std::vector<std::string>> listRows;
};

struct SagObservationOutcome {
    std::optional<SagObservationMessage> failure;  // the computation stopped with this message
    SagObservationResult result;                   // complete only when ok()
    bool ok() const { return !failure.has_value(); }
};

// Runs the whole computation (site temperatures, stresses, sags, and the method's quantities, the
// accuracy check and the result list). Throws common::ArithmeticError on an arithmetic fault.
// An input whose methodName is not one of the six gives a result with the sags only and no list
// columns (the window never passes one).
SagObservationOutcome ComputeSagObservation(const SagObservationInput& input, SagObservationLog& log);

// One numbered field of the record: its name and its value (nullopt = null).
struct SagRecordField {
    std::string name;
    std::optional<std::string> value;
    bool operator==(const SagRecordField&) const = default;
};

// The numbered fields (rows 24 to 32 of the record) in writer order: for i = 1 to 10 the fields
// of i together ("T<i>(℃)", "f<i>(m)", then by method "b<i>(m)", "θ<i>", "平扫θ<i>", "平扫α<i>",
// or "高端平视高差<i>(m)", "低端平视高差<i>(m)"); places beyond n are null, as are the sweep
// fields when SweepWanted is clear.
std::vector<SagRecordField> NumberedRecordFields(const SagObservationInput& input,
                                                 const SagObservationResult& result);

}  // namespace kesta::calc
