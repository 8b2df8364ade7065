// The safety distance of work with a spacer cart ("飞车作业安全距离验算", table "N3飞车"): a cart
// that carries an operator, tools and fittings stands on the wires of one span (the cart span)
// above a crossed line. Its weight swings the suspension strings at the ends of the cart span
// and of up to four side spans on each side towards it; the tensions of the chain of spans meet
// in the cart span. The calculation gives the clearance between the cart's bottom and the
// crossed line, the wire tension under the cart and the cart's climbing angles.
//
// No Qt here. Checks come back as data (message, title, style, focus), results as the texts the
// window shows. Arithmetic faults raise common::ArithmeticError (the window's run-time message).
//
// The chain: towers 1 to 10 from the left, span k (2..10) between towers k − 1 and k, the cart
// span is span 6; the j-th side span to the left is span 6 − j, to the right span 6 + j. The
// towers at the outer ends of the spans present are fixed; every tower between two present
// spans carries a swinging string.
//
// The search for the tensions of the outermost side spans moves them in whole tension steps
// from one step above the tension without the cart; it ends at the first pass at which the
// cart span's own length balance meets the chain's tension within 1 N. It gives what a walk of
// one step per pass gives (a walk over a 1200 m span takes up to 10^9 passes) without taking
// every pass: with side spans on one side the passes are found by doubling and halving over
// the step count; with side spans on both sides the right tension's steps, which depend on the
// whole walk before, are followed stretch by stretch in closed form, and the last passes are
// walked one by one (see BothSidesWalk). Where the balance passes from one side of the 1 N band
// to the other within one step, the walk turns to and fro and never ends: the calculation then
// fails with its run-time message, as it does past the bound on the number of steps.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::n::spacer_cart {

inline constexpr int MaxSideSpans = 4;
// The Newton solutions of a span's string swing and of the state equation give up after this
// many steps (a few dozen suffice for any real span).
inline constexpr int MaxNewtonSteps = 1000;
// The search moves a tension by at most this many steps from where it starts.
inline constexpr double MaxSearchSteps = 1e15;

inline constexpr const char* LeftHigher = "左端较高";
inline constexpr const char* RightHigher = "右端较高";
inline constexpr const char* GridName = "MSFlexGrid1";

using calc::MessageStyle;
using Failure = CalcFailure;

// The span grid as the window holds it: the cart span and the side spans counted outward from
// it (index 1 is the cart span's neighbour; index 0 is not used).
struct Spans {
    int left = 0, right = 0;  // LeftSpanCount, RightSpanCount
    double cartLength = 0, cartHeight = 0;
    std::array<double, MaxSideSpans + 1> leftLength{}, leftHeight{}, rightLength{}, rightHeight{};
};

// The grid's column c (1 .. left + right + 1) stands for: the k-th left span, the cart span
// (k = 0), or the k-th right span.
struct SpanColumn {
    enum class Side { Left, Cart, Right } side;
    int k;
};
SpanColumn ColumnOf(const Spans& spans, int column);
int ColumnOfLeft(const Spans& spans, int k);
int ColumnOfRight(const Spans& spans, int k);
// The heading of column c: "左2档", "飞车档", "右1档".
std::string ColumnHeading(const Spans& spans, int column);
// The width of every data column in twips: the 9000 twips beside the label column shared out,
// rounded half to even.
int DataColumnWidth(const Spans& spans, int labelColumnTwips);

// The tension step of the search for the longest span: 0 when it lies outside 100 .. 1200 m.
double SearchStepFor(double longest);

// ---- the first page ---------------------------------------------------------------------------

struct FirstPage {
    Spans spans;
    double cartWeight = 0, operatorWeight = 0;
    bool fittingsGiven = false, toolsGiven = false;  // the boxes hold a number (0 passes)
    std::string lineTypeName;
    double breakingTension = 0, tensionWithoutCart = 0, carryingLineCount = 0;
    double stringLength = 0, stringWeight = 0;
};
struct FirstPageOutcome {
    std::optional<Failure> failure;  // a grid focus names the cell in row and column
    double searchStep = 0;           // set once the span range passed
};
FirstPageOutcome CheckFirstPage(const FirstPage& page);

// ---- the calculation ----------------------------------------------------------------------------

struct Input {
    Spans spans;
    double n = 0;        // CarryingLineCount
    double w = 0;        // LineUnitWeight, N/m
    double A = 0;        // LineSectionArea, mm2
    double E = 0;        // LineElasticModulus, MPa
    double H0 = 0;       // TensionWithoutCart, N per wire
    double Hp = 0;       // BreakingTension, N per wire
    double operatorWeight = 0, toolsWeight = 0, fittingsWeight = 0, cartWeight = 0;
    double lambda = 0;   // InsulatorStringLength, m
    double G = 0;        // InsulatorStringWeight, N
    double L = 0, N = 0, b = 0, a = 0;
    std::string highEnd;  // LeftHigher, RightHigher or ""
    std::string voltage;  // CrossedLineVoltage
    double Ymin = 0;      // AllowedMinClearance
    double s = 0;         // SearchStep
};

// The checks of "进行计算", in order (no icon, "缺少参数").
std::optional<Failure> CheckSecondPage(const Input& in);

// The allowed least clearance for a voltage text; nullopt for a text not in the list.
std::optional<double> AllowedClearance(const std::string& voltage);
// "允许最小间距(m): 2".
std::string ClearanceCaption(double clearance);

// The chain as a calculation leaves it (indices as the towers and spans above).
struct Chain {
    double P = 0;                       // CartLoad
    std::array<double, 11> l{}, c{};    // ChainSpanLength, ChainSpanCos, k = 2..10
    std::array<double, 11> sigma{};     // StringSwing, k = 2..9
    std::array<double, 11> H{};         // ChainTension, k = 2..10
};

struct Results {
    Chain chain;
    double H6 = 0;        // the cart span's tension, all wires
    double signedCartHeight = 0;  // right suspension point above the left one
    double ya = 0, y = 0;
    double lambdaMin = 0, lambdaMax = 0;
    std::string yText, H6Text, lambdaMinText, lambdaMaxText, HmaxCaption;
    bool H6Red = false, yRed = false;
    std::vector<std::string> trace;  // items without "; "; "\r" is the line break
    long evaluations = 0;            // chain evaluations of the search
};

// Called once per outer pass of the search with the progress bar's maximum and value; true
// stops the calculation.
using Poll = std::function<bool(float maximum, float value)>;

// The calculation: nullopt when poll asked to stop. ArithmeticError on a run-time fault, an
// iteration past its bound, or a search that cannot settle.
std::optional<Results> Calculate(const Input& in, const Poll& poll = {});

}  // namespace kesta::calc::n::spacer_cart
