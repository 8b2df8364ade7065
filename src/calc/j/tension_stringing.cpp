/*
 * Computes the tension stringing of a line section between a tensioner and a puller. ReadSpanGrid
 * checks the first page and the span grid and fills a Run, which all later steps read. With
 * obstacles or sags, ComputeExitTensions finds the tension each span demands of the tensioner, and
 * ShowExitTensions picks the largest. The second step works from the tension then set: pulling
 * forces, rope pressures on the towers and the loads on the hanging blocks. Run::computeSlopeCos
 * must be called before the last two, because ReadSpanGrid doesn't fill the slope cosines they
 * divide by. ResultRows finally lays the figures out as grid rows.
 */
#include "calc/j/tension_stringing.h"

#include <cmath>

#include "common/routines/catenary.h"
#include "common/routines/identifier.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::j::tension_stringing {

namespace {

using common::div;
using common::finite;
using common::powChecked;
using common::sqrtChecked;

// The explicit length 2 keeps the zero character; built from the literal alone, the string would
// end before it.
const std::string LineBreak("\r\0", 2);
const char* const Missing = "缺少参数";
const char* const Wrong = "参数错误";
const char* const Grid = "MSFlexGrid1";

double val(std::string_view text) { return common::LeadingNumber(text); }
std::string f3(double v) { return common::FormatPattern(v, "0.000"); }
std::string num(long v) { return std::to_string(v); }

// Strips the space character only; tabs and other white space stay.
std::string trimBlanks(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

// Row and column travel with the message so that the caller can point at the cell in question.
Message gridMessage(std::string text, const char* title, int row, int column) {
    return Message{std::move(text), title, MessageStyle::Plain, Grid, row, column};
}

double sq(double v) { return finite(v * v); }

}  // namespace

// ---- the grid ----------------------------------------------------------------------------------

std::string SpanGridCaption(int row) {
    // The index is the grid row. ReadSpanGrid reads rows 1 to 10 by these numbers and ResultRows
    // takes its captions from rows 11 to 19, so an inserted caption shifts both.
    static const char* const captions[GridRows] = {
        "序号(后-前)",
        "杆塔号",
        "与右侧杆档距 l(m)",
        "与右侧杆悬挂点高差 h(m)",
        "右侧杆悬挂点升(+)降(-)",
        "线路转角 α(度)",
        "地物至右侧塔悬挂点水平距离n(m)",
        "地物与右侧塔悬挂点高差 N(m)",
        "右侧塔悬挂点高于地物为+,低为-",
        "架空线对地物竖直净距要求 y(m)",
        "另需考虑中点控制弛度时 f(m)",
        "对应导线水平张力 H(kN)",
        "对应张力机张力 Tt(kN)",
        "对应牵引机牵引力 Tp(kN)",
        "导线后倾角 θB",
        "导线前倾角 θA",
        "滑轮导线包络角 φ",
        "滑轮倾斜角 γ",
        "滑轮吊绳所受张力 T合(kN)",
        "滑车上牵引绳最小下压力 Wk(kN)",
    };
    return row >= 0 && row < GridRows ? captions[row] : std::string();
}

int SpanGridCaptionColour(int row) {
    // Rows 6 to 9 describe the obstacle and row 10 the mid-span sag, the two alternative ways to
    // make a span demand a tension.
    if (row >= 6 && row <= 9) return 1;
    if (row == 10) return 2;
    return 0;
}

std::optional<int> GridHeightTwips(std::string_view tensionFactor, int n) {
    // A count of 0, or of 8 and more, gets the taller grid; an unknown tension factor yields no
    // height at all.
    const bool shortGrid = n >= 1 && n <= 7;
    if (tensionFactor == ObstacleOrSag) return shortGrid ? 2775 : 3015;
    if (tensionFactor == OwnTension) return shortGrid ? 1500 : 1740;
    return std::nullopt;
}

// Matches ReadSpanGrid, which reads the obstacle and sag rows 6 to 10 only in the obstacle mode.
int LastEditableRow(std::string_view tensionFactor) { return tensionFactor == ObstacleOrSag ? 10 : 5; }

std::string NormaliseCell(int row, std::string_view text) {
    // Tower numbers and the two sign rows are text. ReadSpanGrid compares a sign with exactly "+"
    // or "-", so a blank left beside it would make it count as missing.
    if (row == 1 || row == 4 || row == 8) return trimBlanks(text);
    return common::FormatMagnitude(text);
}

int TowerCountOf(std::string_view text) {
    try {
        const double v = val(text);
        // Keeps the cast within the range of int; the negated comparison also turns a NaN into 0.
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
        if (!(std::fabs(v) < 2147483647.0)) return 0;
        return static_cast<int>(std::nearbyint(v));  // half to even (the default rounding)
    } catch (const common::ArithmeticError&) {
        return 0;
    }
}

// ---- the run ------------------------------------------------------------------------------------

double Run::signedHeight(int k) const { return spanHeightSign[k] == "-" ? -spanHeightDiff[k] : spanHeightDiff[k]; }

// Heights are stored as entered and their sign apart. Anything but "-" counts as plus, so an empty
// sign beside a height of 0 does no harm.
double Run::signedObstacle(int k) const {
    return obstacleSign[k] == "-" ? -obstacleHeightDiff[k] : obstacleHeightDiff[k];
}

void Run::computeSlopeCos() {
    // Horizontal length over chord length: l = 400 with h = 300 gives 400 / 500 = 0.8. A level
    // span gives 1.
    for (int k = 1; k <= towerCount + 1 && k < ArraySize; ++k)
        spanSlopeCos[k] = div(spanLength[k], sqrtChecked(finite(sq(spanHeightDiff[k]) + sq(spanLength[k]))));
}

// Checks the page first and then the grid row by row, stopping at the first refusal. Until the
// very end spanDataValid stays false, so a Run left half filled by a refusal isn't taken as
// usable. The grid cells are changed too: the machine names are written in and stale ones removed.
ReadOutcome ReadSpanGrid(const PageOne& in, Cells& cells, Run& run) {
    run.spanDataValid = false;
    auto refused = [](Message m) { return ReadOutcome{ReadStatus::Refused, std::move(m)}; };
    if (in.tensionFactor.empty()) return refused({" 请选择: 张力整定因素 ", Missing, MessageStyle::Plain, ""});
    // 0 means nothing was chosen and gets its own message; 1 and negative counts go on to the next
    // one.
    if (in.towerCount == 0)
        return refused({" 请选择: 张力机与牵引机之间杆塔数 ", Missing, MessageStyle::Plain, "Combo_杆数"});
    if (in.towerCount < 2) return refused({" 杆塔数量过少 ", Missing, MessageStyle::Plain, "Combo_杆数"});
    if (in.ropeWeight == 0)
        return refused({" 请输入 被牵线绳自重(N/m)  ", Missing, MessageStyle::Plain, "Text_线重"});
    if (!in.objectChosen) return refused({" 请选择 展放对象  ", Missing, MessageStyle::Plain, "Combo对象"});
    const bool obstacleMode = in.tensionFactor == ObstacleOrSag;
    if (obstacleMode && in.exitPulleyCoef < 1)
        return refused({" 请输入: 算出口张力时 滑轮对被牵线绳阻力系数 ", Missing, MessageStyle::Plain,
                        "Text_导线阻力系数低"});
    if (in.pullPulleyCoef < 1)
        return refused({" 请输入: 算牵引机力时 滑轮对被牵线绳阻力系数: ", Missing, MessageStyle::Plain,
                        "Text_导线阻力系数高"});
    if (in.pullPulleyCoef < in.exitPulleyCoef)
        return refused({" 算牵引机力时滑轮对被牵线绳阻力系数  应大于或等于  算出口张力时滑轮对被牵线绳阻力系数 ",
                        Missing, MessageStyle::Plain, "Text_导线阻力系数高"});

    const int n = in.towerCount;
    // Must precede every array access, since the loops below index the run's arrays up to n + 1.
    if (n > MaxTowers) return ReadOutcome{ReadStatus::Fault, std::nullopt};
    run.towerCount = n;
    try {
        // Grows the grid on demand, so a short row reads as empty cells. The reference holds only
        // until a later call enlarges the grid.
        auto cell = [&](int r, int c) -> std::string& {
            if (r >= static_cast<int>(cells.size())) cells.resize(static_cast<std::size_t>(r) + 1);
            auto& row = cells[static_cast<std::size_t>(r)];
            if (c >= static_cast<int>(row.size())) row.resize(static_cast<std::size_t>(c) + 1);
            return row[static_cast<std::size_t>(c)];
        };
        // Column layout: the tensioner is point 0 in column 1, tower j stands in column j + 1 and
        // the puller in column n + 2. Span k, from point k − 1 to point k, has its data in column
        // k. With n = 3 the puller is in column 5 and the last span in column 4.
        cell(1, 1) = Tensioner;
        run.towerNo[0] = Tensioner;
        cell(1, n + 2) = Puller;
        run.towerNo[n + 1] = Puller;
        for (int j = 1; j <= n; ++j) {
            std::string& c = cell(1, j + 1);
            // A machine's name can be left in a tower column when the count grows: the puller of 3
            // towers stands in column 5, which belongs to tower 4 once there are 5. It is emptied
            // and then reported as missing.
            if (c == Tensioner || c == Puller) c.clear();
            run.towerNo[j] = c;
            if (c.empty()) return refused(gridMessage(" 缺少第 " + num(j) + " 号杆的杆塔序号 ", Missing, 1, j + 1));
            // Compares with the earlier towers only, so a repeated pair is reported once, at the
            // later of the two cells.
            for (int k = 1; k < j; ++k)
                if (common::SameIdentifier(run.towerNo[k], c))
                    return refused(gridMessage(" 第 " + num(k) + " 号与第 " + num(j) + " 号的杆塔号重复 ", Missing, 1,
                                               j + 1));
        }
        auto spanName = [&](int k) { return run.towerNo[k - 1] + " 至 " + run.towerNo[k]; };
        for (int k = 1; k <= n + 1; ++k) {
            run.spanLength[k] = val(cell(2, k));
            if (run.spanLength[k] == 0) return refused(gridMessage("缺少 " + spanName(k) + " 杆之间的档距 ", Missing, 2, k));
        }
        for (int k = 1; k <= n + 1; ++k) run.spanHeightDiff[k] = val(cell(3, k));
        for (int k = 1; k <= n + 1; ++k) {
            run.spanHeightSign[k] = cell(4, k);
            // A sign is required only where there is a height difference; a level span may leave
            // it empty.
            if (run.spanHeightDiff[k] != 0 && run.spanHeightSign[k] != "+" && run.spanHeightSign[k] != "-")
                return refused(gridMessage("缺少 " + spanName(k) + " 杆之间的悬挂点升降(+或-) ", Missing, 4, k));
        }
        for (int t = 0; t <= n + 1; ++t) {
            // The run keeps radians while the limit below is tested on the degrees as typed: 30 is
            // stored as about 0.5236. The two machines, at t = 0 and t = n + 1, may carry an angle
            // too.
            run.lineAngle[t] = val(cell(5, t + 1)) * common::Pi / 180;
            if (val(cell(5, t + 1)) >= 180)
                return refused(gridMessage(" " + run.towerNo[t] + " 杆线路转角过大 ", Wrong, 5, t + 1));
        }
        // Without obstacles the span data is complete here. Rows 6 to 10 aren't read, and the
        // run's obstacle and sag arrays keep whatever they held.
        if (!obstacleMode) {
            run.spanDataValid = true;
            return ReadOutcome{ReadStatus::Valid, std::nullopt};
        }
        for (int k = 1; k <= n + 1; ++k) {
            run.obstacleDistance[k] = val(cell(6, k));
            // A distance of 0 stands for no obstacle in this span and passes, as every span with a
            // positive length is longer. An obstacle exactly at the left tower, with distance
            // equal to the span, is refused.
            if (!(run.obstacleDistance[k] < run.spanLength[k]))
                return refused(
                    gridMessage("地物至 " + run.towerNo[k] + " 杆悬挂点之间的水平距离应小于档距 ", Wrong, 6, k));
        }
        for (int k = 1; k <= n + 1; ++k) {
            run.obstacleHeightDiff[k] = val(cell(7, k));
            // Height and sign are demanded only for spans that have an obstacle; the other spans
            // may leave rows 7 and 8 empty.
            if (run.obstacleDistance[k] != 0 && run.obstacleHeightDiff[k] == 0)
                return refused(gridMessage("缺少地物相对 " + run.towerNo[k] + " 杆悬挂点高差 ", Missing, 7, k));
        }
        for (int k = 1; k <= n + 1; ++k) {
            run.obstacleSign[k] = cell(8, k);
            if (run.obstacleDistance[k] != 0 && run.obstacleSign[k] != "+" && run.obstacleSign[k] != "-")
                return refused(gridMessage("缺少地物相对 " + run.towerNo[k] + " 杆悬挂点高(+)低(-) ", Missing, 8, k));
        }
        for (int k = 1; k <= n + 1; ++k) run.clearanceRequired[k] = val(cell(9, k));
        for (int k = 1; k <= n + 1; ++k) run.midSpanSag[k] = val(cell(10, k));
        // One span with an obstacle or a sag is enough, since the tensioner's tension is the
        // largest that any span demands.
        for (int k = 1; k <= n + 1; ++k)
            if (run.obstacleDistance[k] != 0 || run.midSpanSag[k] != 0) {
                run.spanDataValid = true;
                return ReadOutcome{ReadStatus::Valid, std::nullopt};
            }
        return refused({" 至少有一个地物障碍或中点控制弛度才能确定张力机的张力 ", Missing, MessageStyle::Plain, ""});
    } catch (const std::exception&) {
        // An exception from reading a number or enlarging the grid becomes a Fault without a
        // message of its own; the caller sees it apart from a refusal.
        run.spanDataValid = false;
        return ReadOutcome{ReadStatus::Fault, std::nullopt};
    }
}

// ---- step 1 -------------------------------------------------------------------------------------

std::optional<Message> ComputeExitTensions(const Run& run, double w, double et, StepOneResults& r,
                                           std::vector<std::string>& trace, const Notify& notify) {
    const int n = run.towerCount;
    const double A = NominalArea;
    // The catenary routines work with stress and load per unit of area, so the weight is divided
    // by the nominal area here and each stress they return is multiplied by it again.
    const double q = div(w, A);
    double cs = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const double l = run.spanLength[k];
        const double a = run.spanHeightDiff[k];
        const double h = run.signedHeight(k);
        const double d = run.obstacleDistance[k];
        const double f = run.midSpanSag[k];
        double H = 0;
        // A span with neither obstacle nor sag sets no demand; its 0 is shown as an empty cell and
        // never wins in ShowExitTensions.
        if (d == 0 && f == 0) {
            r.horizontalTension[k] = 0;
            r.exitTension[k] = 0;
        } else {
            if (d != 0) {
                const double N = run.signedObstacle(k);
                const double y = run.clearanceRequired[k];
                // The sag still allowed above the obstacle: the height of the chord there, less
                // the clearance. With N = 20, h = +6, d = 100, l = 300 and y = 8 it is 20 − 2 − 8
                // = 10 m. At 0 or below even a straight rope would be too low, so the step ends
                // with a message.
                const double margin = finite(N - div(h * d, l) - y);
                if (margin <= 0)
                    return Message{run.towerNo[k - 1] + " 到 " + run.towerNo[k] + " 杆地物高度太高 ", Wrong,
                                   MessageStyle::Plain, ""};
                // The distance d counts from the right-hand support, so the height difference is
                // passed with its sign turned round.
                H = finite(common::IterateCatenaryStress(d, N - y, -h, l, q) * A);
            }
            if (f != 0) {
                double Hs = 0;
                if (const auto s = common::SolveStressFromSag(f, q, l, a)) {
                    Hs = finite(*s * A);
                } else if (notify) {
                    // Without a solution for the sag, Hs stays 0 and a positive tension found for
                    // the obstacle stands; the notice doesn't end the step.
                    notify(Message{"方程无解！", "", MessageStyle::Plain, ""});
                }
                // The larger tension gives the smaller sag and so meets both demands.
                if (Hs > H) H = Hs;
            }
            r.horizontalTension[k] = H;
            if (H != 0) {
                // A stress of −1 marks an obstacle equation without a solution and arrives here as
                // −A. The results of the spans before this one stay in r, but the step ends.
                if (H == -A)
                    return Message{run.towerNo[k - 1] + " 到 " + run.towerNo[k] +
                                       " 杆方程无解。可能1:地物过低,请取消该档地物参数;可能2:地物过高,导线张力太大,请检查地物参数。 ",
                                   Wrong, MessageStyle::Plain, ""};
                const double ca = div(l * w, 2 * H);
                cs = div(div(a * w, 2 * H), common::Sinh(ca));
                // Height of the right support above the lowest point of the catenary. For a level
                // span with l = 300, w = 15 and H = 15000, ca is 0.15 and the height 1000 · (cosh
                // 0.15 − 1), about 11.27 m. The unsigned height a is enough for cs because cs is
                // squared; the sign enters through h / 2.
                const double fRight =
                    finite(div(H, w) * finite(sqrtChecked(finite(cs * cs + 1)) * common::Cosh(ca) - 1) + h / 2);
                r.rightSupportHeight[k] = fRight;
                double S = 0;
                // Collects the height from the tensioner to the lowest point of span k. Each share
                // is divided by et once for every pulley between it and the machine.
                for (int j = 1; j <= k; ++j) S = finite(S + finite(powChecked(et, 1 - j) * run.signedHeight(j)));
                S = finite(S - finite(powChecked(et, 1 - k) * fRight));
                // Walks the tension back from span k over its k − 1 pulleys: for k = 3, H = 20000
                // and et = 1.02 the first term is 20000 / 1.0404, about 19223 N. For k = 1 it
                // reduces to H plus w times the height of the left support above the lowest point.
                r.exitTension[k] = finite(finite(powChecked(et, 1 - k) * H) - finite(w * S));
            } else {
                r.exitTension[k] = 0;
            }
        }
        trace.push_back("水平张力" + num(k) + "=" + f3(r.horizontalTension[k]));
        trace.push_back("S" + num(k) + "=" + f3(cs));
        trace.push_back("f_右" + num(k) + "=" + f3(r.rightSupportHeight[k]));
        trace.push_back("制动张力" + num(k) + "=" + f3(r.exitTension[k]));
        trace.push_back(LineBreak);
    }
    return std::nullopt;
}

ExitTensionList ShowExitTensions(const Run& run, const StepOneResults& r) {
    ExitTensionList out;
    const int n = run.towerCount;
    out.list.columns.push_back({"档号", 2400});
    ListRow row;
    row.cells.push_back("对应张力机出口张力 Tt(kN)");
    // Starting from 0 with a strict comparison, only positive tensions can win, and the first of
    // two equal spans is kept. If none is positive, no control span is reported.
    double largest = 0;
    int winner = 0;
    for (int k = 1; k <= n + 1; ++k) {
        const double t = r.exitTension[k];
        out.list.columns.push_back({run.towerNo[k - 1] + " - " + run.towerNo[k], t != 0 ? 1290 : 300});
        // The list shows kN and the largest value N: 12345 N appears as 12.3 in the row and as
        // 12345 in the box.
        row.cells.push_back(t != 0 ? common::FormatPattern(t / 1000, "#######0.0") : std::string());
        if (t > largest) {
            largest = t;
            winner = k;
        }
    }
    out.list.rows.push_back(std::move(row));
    if (winner != 0) {
        out.hasControlSpan = true;
        out.controlSpan = run.towerNo[winner - 1] + " - " + run.towerNo[winner];
        out.largest = common::FormatPattern(largest, "#######0");
    }
    return out;
}

std::optional<Message> NextPageCheck(std::string_view tensionFactor, std::string_view largestText, bool runValid) {
    // Only the obstacle mode needs the first step's result; the other mode goes on without it.
    if (tensionFactor == ObstacleOrSag && (largestText.empty() || !runValid))
        return Message{" 请先计算架空线水平张力 ", Missing, MessageStyle::Plain, ""};
    return std::nullopt;
}

// ---- step 2 -------------------------------------------------------------------------------------

std::optional<Message> CheckStepTwo(const PageTwo& in) {
    auto m = [](const char* text, const char* focus) {
        return Message{text, Missing, MessageStyle::Plain, focus};
    };
    if (in.setTensionText.empty()) return m(" 请输入: 张力机整定张力值 ", "Text整定张力");
    // Compares the displayed texts, so the rounded largest tension counts. A setting equal to it
    // passes.
    if (val(in.largestText) > val(in.setTensionText))
        return m(" 张力机整定张力值不能小于计算出的最大张力 ", "Text整定张力");
    if (in.ropePulleyCoef < 1) return m(" 请输入: 滑轮对牵引用绳阻力系数 ", "Text_钢丝阻力系数");
    if (in.ropeCountText.empty()) return m(" 请选择 被牵线绳根数 ", "Combo导线根数");
    if (in.pullingRopeWeightText.empty()) return m(" 请输入: 牵引用绳单位长度自重(N/m) ", "Text钢丝绳自重");
    return std::nullopt;
}

double EffectivePulleyCoef(const StepTwoInputs& in) {
    // In the obstacle mode the mean of both coefficients is used: 1.04 and 1.02 give 1.03.
    return in.tensionFactor == ObstacleOrSag ? (in.pullPulleyCoef + in.exitPulleyCoef) / 2 : in.pullPulleyCoef;
}

std::string RopeLengthText(const Run& run, const StepTwoInputs& in) {
    double sum = 0;
    const double q = div(in.ropeWeight, NominalArea);
    const double s0 = div(in.setTension, NominalArea);
    for (int k = 1; k <= run.towerCount + 1; ++k)
        sum = finite(sum + common::InclinedCatenaryLength(run.spanHeightDiff[k], run.spanLength[k], q, s0));
    return common::FormatPattern(sum, "0.0");
}

// For each tower i it takes the moment when the conductors have been pulled as far as i: they lie
// over the first i pulleys, and the pulling rope lies over the other n − i. The puller must
// overcome the set tension raised by all n pulleys, plus the climb of both parts. Forces are in N.
PullerForces ComputePullerForces(const Run& run, const StepTwoInputs& in, std::vector<std::string>& trace) {
    PullerForces out;
    const int n = run.towerCount;
    const double ep = in.pullPulleyCoef, er = in.ropePulleyCoef;
    for (int i = 1; i <= n; ++i) {
        double S1 = 0;
        // The weight climbing span j passes the pulleys j to i afterwards, hence the exponent i −
        // j + 1.
        for (int j = 1; j <= i; ++j) S1 = finite(S1 + finite(run.signedHeight(j) * powChecked(ep, i - j + 1)));
        double S2 = 0;
        // The rope's spans follow the same rule up to tower n; the last span, j = n + 1, has no
        // pulley after it and gets the power 0.
        for (int j = i + 1; j <= n + 1; ++j) S2 = finite(S2 + finite(run.signedHeight(j) * powChecked(er, n - j + 1)));
        // With n = 3, i = 1, two conductors at 10000 N, ep = 1.02 and er = 1.01 this is 20000 ·
        // 1.02 · 1.0201, about 20810 N.
        const double lines = finite(finite(in.ropeCount * in.setTension) * powChecked(ep, i)) * powChecked(er, n - i);
        const double weight = finite(finite(in.ropeWeight * in.ropeCount) * powChecked(er, n - i)) * S1;
        out.force[i] = finite(finite(finite(lines) + finite(weight)) + finite(in.pullingRopeWeight * S2));
        trace.push_back("牵引力" + num(i) + "=" + f3(out.force[i]));
    }
    trace.push_back(LineBreak);
    trace.push_back(LineBreak);

    out.list.columns.push_back({"导线被牵引到杆号", 2100});
    for (int j = 1; j <= n; ++j) out.list.columns.push_back({run.towerNo[j], 1200});
    ListRow row;
    row.cells.push_back("对应牵引机牵引力 Tp(N)");
    double largest = 0;
    for (int j = 1; j <= n; ++j) {
        row.cells.push_back(common::FormatPattern(out.force[j], "#######0.0"));
        if (out.force[j] > largest) largest = out.force[j];
    }
    out.list.rows.push_back(std::move(row));
    out.largest = common::FormatPattern(largest, "#######0");
    return out;
}

// Here i is the tower the conductors have reached, 0 being the tensioner, and k a tower further on
// that still carries the pulling rope. pressure[i][k] is the rope's downward force on that pulley,
// and minimum[k] the least over all positions i. A value that isn't positive means the rope lifts
// off.
RopePressures ComputeRopeDownPressures(const Run& run, const StepTwoInputs& in, double ee,
                                       std::vector<std::string>& trace) {
    RopePressures out;
    const int n = run.towerCount;
    const double er = in.ropePulleyCoef, wr = in.pullingRopeWeight;
    out.pressure.assign(ArraySize, std::array<double, ArraySize>{});
    const auto& l = run.spanLength;
    const auto& a = run.spanHeightDiff;
    const auto& c = run.spanSlopeCos;
    auto h = [&](int j) { return run.signedHeight(j); };
    for (int t = 0; t <= n; ++t) out.minimum[t] = 0;
    for (int i = 0; i <= n - 1; ++i) {
        // Towers up to i already carry the conductors, so there is no rope pressure for them; 0 is
        // shown as an empty cell.
        for (int t = 0; t <= i; ++t) out.pressure[i][t] = 0;
        for (int k = i + 1; k <= n; ++k) {
            double A = 0;
            for (int j = 1; j <= i; ++j) A = finite(A + div(finite(powChecked(ee, i - j + 1) * h(j)), c[j]));
            double B = 0;
            for (int m = i + 1; m <= k + 1; ++m) B = finite(B + finite(powChecked(er, k - m + 1) * h(m)));
            // Takes off half the climb of span k + 1, so that the tension below holds for the
            // middle of that span.
            B = finite(B - h(k + 1) / 2);
            const double T = finite(
                finite(finite(finite(in.ropeCount * in.setTension) * powChecked(ee, i)) * powChecked(er, k - i)) +
                finite(finite(finite(powChecked(er, k - i) * in.ropeWeight) * in.ropeCount) * A) + finite(wr * B));
            // Half the square of the gradient, close to 1 / cos − 1: a = 30 over l = 300 gives
            // 0.005. Dividing by 1.005 in the line for H turns a tension along the chord into its
            // horizontal part.
            const double slope = div(finite(sq(a[k + 1]) * 0.5), sq(l[k + 1]));
            const double Tp =
                sqrtChecked(finite(sq(T) - div(finite(finite(sq(wr) * finite(sq(l[k + 1]) * 0.5)) * (1 + slope)), c[k + 1])));
            const double H = div(finite(Tp + T) * 0.5, slope + 1);
            // Half the rope's weight in the two adjoining spans, plus the vertical pull from their
            // gradients. With two spans of 300 m, a rope of 6 N/m, H = 20000, a level approach and
            // a climb of 30 m after the tower, it is about 1800 − 2000 = −200 N: uplift.
            const double W = finite(finite(finite(div(l[k + 1], c[k + 1]) + div(l[k], c[k])) * wr) * 0.5 +
                                    finite(finite(div(h(k), l[k]) - div(h(k + 1), l[k + 1])) * H));
            out.pressure[i][k] = W;
            // 0 stands for no value yet, so the first pressure is taken whatever its sign.
            if (out.minimum[k] == 0 || W < out.minimum[k]) out.minimum[k] = W;
            trace.push_back("i=" + num(i));
            trace.push_back("k=" + num(k));
            trace.push_back("Tk+1=" + f3(T));
            trace.push_back("Hk+1=" + f3(H));
            trace.push_back("W钢丝压力=" + f3(W));
            trace.push_back(LineBreak);
        }
        trace.push_back(LineBreak);
    }
    trace.push_back(LineBreak);

    out.list.columns.push_back({"      架空线牵引到杆号 ---->", 3500});
    for (int t = 0; t <= n - 1; ++t) out.list.columns.push_back({run.towerNo[t], 1000});
    for (int k = 1; k <= n; ++k) {
        ListRow row;
        // A minimum of exactly 0 counts as uplift too; the row then gets the longer caption and
        // colour 2.
        const bool lifts = !(out.minimum[k] > 0);
        row.cells.push_back(run.towerNo[k] + (lifts ? "号杆滑车牵引绳下压力 Wk(kN) (上扬)" : "号杆滑车牵引绳下压力 Wk(kN)"));
        row.colour = lifts ? 2 : 0;
        for (int t = 0; t <= n - 1; ++t) {
            const double W = out.pressure[t][k];
            row.cells.push_back(W != 0 ? common::FormatPattern(W / 1000, "0.0") : std::string());
        }
        out.list.rows.push_back(std::move(row));
    }
    return out;
}

// Treats the state with the conductors strung through all spans. The first loop finds each span's
// tension and the angles at its two ends; the second combines the angles on both sides of a tower
// into the load and position of its block, so it can start only when the first has finished.
BlockLoads ComputeBlockLoads(const Run& run, const StepTwoInputs& in, double ee, std::vector<std::string>& trace,
                             const Notify& notify) {
    BlockLoads out;
    const int n = run.towerCount;
    const double Ts = in.setTension, w = in.ropeWeight;
    const auto& l = run.spanLength;
    const auto& a = run.spanHeightDiff;
    const auto& c = run.spanSlopeCos;
    std::array<double, ArraySize> Td{};
    for (int D = 1; D <= n + 1; ++D) {
        double sum = 0;
        for (int j = 1; j <= D; ++j)
            sum = finite(sum + finite(run.signedHeight(j) * finite(powChecked(ee, D - j + 1) + powChecked(ee, D - j))) / 2);
        // The tension of one conductor in span D, as the mean of the values before and after the
        // pulley at its end. In level country with D = 2, Ts = 10000 and ee = 1.02 it is 10000 ·
        // (1.02 + 1.0404) / 2 = 10302 N.
        Td[D] = finite(finite(Ts * finite(powChecked(ee, D - 1) + powChecked(ee, D))) / 2 + finite(w * sum));
        const double slope = div(finite(sq(a[D]) * 0.5), sq(l[D]));
        const double Tdp =
            sqrtChecked(finite(sq(Td[D]) - div(finite(finite(sq(w) * finite(sq(l[D]) * 0.5)) * (1 + slope)), sq(c[D]))));
        const double H = div(finite(Tdp + Td[D]) * 0.5, slope + 1);
        out.strungSpanTension[D] = H;
        // The slope at a support is half the span's weight over H, changed by the gradient of the
        // chord. With lean 0.15 and rise 0.10 the conductor falls at atan 0.05, about 2.9°, from
        // the left tower and at atan 0.25, about 14.0°, from the right one.
        const double lean = div(finite(w * 0.5 * l[D]), finite(H * c[D]));
        const double rise = div(run.signedHeight(D), l[D]);
        out.frontAngle[D - 1] = std::atan(finite(lean - rise));
        out.backAngle[D] = std::atan(finite(lean + rise));
        // The angle behind tower D − 1 was set in the previous pass and the one in front of it
        // just now, so the sum is complete. D = 1 is left out because point 0 is the tensioner.
        // The notice doesn't stop the calculation.
        if (D >= 2 && out.frontAngle[D - 1] + out.backAngle[D - 1] < 0 && notify)
            notify(Message{run.towerNo[D - 1] + " 号杆导线上扬！请采取措施。 ", "提示", MessageStyle::Plain, ""});
        trace.push_back("i=" + num(n + 1));
        trace.push_back("D=" + num(D));
        trace.push_back("Td=" + f3(Td[D]));
        trace.push_back("线绳张力=" + f3(H));
        trace.push_back("Sd=" + f3(H / 100));
        trace.push_back("前倾角(D - 1)=" + common::FormatAngleDms(out.frontAngle[D - 1]));
        trace.push_back("后倾角(D)=" + common::FormatAngleDms(out.backAngle[D]));
        trace.push_back(LineBreak);
    }
    trace.push_back(LineBreak);

    for (int D = 1; D <= n; ++D) {
        const double tA = out.frontAngle[D], tB = out.backAngle[D];
        const double alpha = run.lineAngle[D];
        // From here on the load is that of all conductors together, while Td is for one.
        const double total = finite(in.ropeCount * Td[D]);
        const double x = std::cos(alpha / 2) * (std::cos(tA) - std::cos(tB));
        const double y = (std::cos(tB) + std::cos(tA)) * std::sin(alpha / 2);
        const double z = std::sin(tB) + std::sin(tA);
        // x, y and z add up the unit vectors of the conductor on both sides of the block, and R is
        // the length of their sum. On a straight line with both angles 0.1, R is about 0.1997, so
        // a total of 20000 N loads the hanger with about 3993 N.
        const double R = sqrtChecked(x * x + y * y + z * z);
        out.hangerTension[D] = finite(R * total);
        // With a line angle the block leans by the angle between its load and the vertical, and
        // the wrap follows from the load. On a straight line it hangs upright and the wrap is the
        // sum of both angles; this branch also avoids z / R, which would be 0 / 0 when the two
        // angles cancel out.
        if (alpha != 0) {
            out.blockTilt[D] = common::ArcCos(div(z, R));
            out.wrapAngle[D] = 2 * common::ArcSin(div(out.hangerTension[D] * 0.5, total));
        } else {
            out.blockTilt[D] = 0;
            out.wrapAngle[D] = tA + tB;
        }
        trace.push_back("i=" + num(n + 1));
        trace.push_back("D=" + num(D));
        trace.push_back("Td=" + f3(total));
        trace.push_back("滑轮绳力=" + f3(out.hangerTension[D]));
        trace.push_back("滑轮倾角=" + common::FormatAngleDms(out.blockTilt[D]));
        trace.push_back("包络角=" + common::FormatAngleDms(out.wrapAngle[D]));
        trace.push_back(LineBreak);
    }

    out.list.columns = {{"杆号", 690}, {"名称", 2400}, {"数值", 5700}};
    auto dms = [](double v) { return v != 0 ? common::FormatAngleDms(v) : std::string(); };
    // Keeps the last 9 characters of the formatted angle; dms above keeps them all. Both show 0 as
    // an empty cell.
    auto dms9 = [](double v) { return v != 0 ? LastChars(common::FormatAngleDms(v), 9) : std::string(); };
    out.list.rows.push_back({{Tensioner, "导线前倾角 θA", dms9(out.frontAngle[0])}, 0});
    for (int D = 1; D <= n; ++D) {
        const int colour = D % 2 ? 1 : 2;
        const std::string& t = run.towerNo[D];
        const bool both = out.frontAngle[D] != 0 && out.backAngle[D] != 0;
        out.list.rows.push_back({{t, "导线后倾角 θB", dms(out.backAngle[D])}, colour});
        out.list.rows.push_back({{t, "导线前倾角 θA", dms(out.frontAngle[D])}, colour});
        out.list.rows.push_back({{t, "滑轮导线包络角 φ", both ? dms(out.wrapAngle[D]) : std::string()}, colour});
        out.list.rows.push_back({{t, "滑轮吊绳所受张力 T合(N)",
                                  out.hangerTension[D] != 0 ? common::FormatPattern(out.hangerTension[D], "######0")
                                                            : std::string()},
                                 colour});
        out.list.rows.push_back({{t, "滑车倾斜角 γ", dms9(out.blockTilt[D])}, colour});
    }
    // Carries on the alternation of the towers' colours, as if the puller were tower n + 1.
    out.list.rows.push_back({{Puller, "导线后倾角 θB", dms9(out.backAngle[n + 1])}, (n + 1) % 2 ? 1 : 2});
    return out;
}

// Rounds the product down to a whole number, so 50001 times 1.5 gives 75001. If a number or the
// product overflows, the text is empty.
std::string OverloadValue(std::string_view largestForceText, std::string_view factorText) {
    double product = 0;
    try {
        product = finite(val(largestForceText) * val(factorText));
    } catch (const common::ArithmeticError&) {
        return std::string();
    }
    return common::NumberText(std::floor(product));
}

std::optional<Message> SaveCheck(std::string_view factorText) {
    double v = 0;
    try {
        v = val(factorText);
    } catch (const common::ArithmeticError&) {
        // A factor too large to read counts as 0 and is refused like a missing one.
        v = 0;
    }
    if (v < 1) return Message{" 请输入: 牵引机过载保安值 ", Missing, MessageStyle::Plain, ""};
    return std::nullopt;
}

ResultCells ResultRows(int n, const StepOneResults& one, const PullerForces& forces, const RopePressures& pressures,
                       const BlockLoads& blocks) {
    // Column 0 for the caption and n + 2 for the towers and the two machines.
    const int cols = n + 3;
    // A cell never put stays without a value, which differs from the empty text put for a result
    // of 0. The last column of rows 11 and 12 and column 1 of row 19 are such cells.
    ResultCells rows(9, std::vector<std::optional<std::string>>(static_cast<std::size_t>(cols)));
    auto kN = [](double v) { return v != 0 ? common::FormatPattern(v / 1000, "0.0") : std::string(); };
    auto dms = [](double v) { return v != 0 ? common::FormatAngleDms(v) : std::string(); };
    for (int i = 0; i < 9; ++i) rows[static_cast<std::size_t>(i)][0] = SpanGridCaption(11 + i);
    auto put = [&](int row, int col, std::string text) {
        rows[static_cast<std::size_t>(row - 11)][static_cast<std::size_t>(col)] = std::move(text);
    };
    // Span results go into the span's own column j, as in the input rows; the tower results below
    // go one column further right, at k + 1.
    for (int j = 1; j <= n + 1; ++j) {
        put(11, j, kN(one.horizontalTension[j]));
        put(12, j, kN(one.exitTension[j]));
    }
    for (int k = 0; k <= n + 1; ++k) {
        put(13, k + 1, kN(forces.force[k]));
        put(14, k + 1, dms(blocks.backAngle[k]));
        put(15, k + 1, dms(blocks.frontAngle[k]));
        put(16, k + 1, dms(blocks.wrapAngle[k]));
        put(17, k + 1, dms(blocks.blockTilt[k]));
        put(18, k + 1, kN(blocks.hangerTension[k]));
    }
    for (int k = 1; k <= n + 1; ++k) put(19, k + 1, kN(pressures.minimum[k]));
    return rows;
}

Message StepOneRuntimeFailure() { return {"数据有误,无法继续计算!", Wrong, MessageStyle::Information, ""}; }
Message StepTwoRuntimeFailure() { return {"数据有误,无法继续!", Wrong, MessageStyle::Information, ""}; }

std::string LastChars(std::string_view text, int n) {
    std::size_t pos = text.size();
    int count = 0;
    while (pos > 0 && count < n) {
        --pos;
        while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
        ++count;
    }
    return std::string(text.substr(pos));
}

}  // namespace kesta::calc::j::tension_stringing
