// The assembled-stringing cut length: the input checks in order, the span checks with their
// cells, the worked examples (two spans and one span, whose strain-string term counts twice),
// the signed temperatures and the run-time faults that keep the spans computed before them.
#include <gtest/gtest.h>

#include <functional>

#include "calc/d/assembled_line.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::d::assembled_line {
namespace {

// A 400 N/m string of 2.5 m on a 425.24 mm² conductor (E 65000 MPa, 15.6 N/m), measured at
// 15 ℃ and 2000 N, theoretical −5 ℃ and 25000 N.
Inputs example() {
    Inputs in;
    in.W0 = 400, in.lambda = 2.5, in.S = 425.24, in.E = 65000, in.w = 15.6;
    in.tMeasured = 15, in.HMeasured = 2000, in.alpha = 0.0000205, in.tTheory = -5, in.HTheory = 25000;
    in.K = 0.0003, in.dLp = 0.05, in.dLq = 0.1, in.dLn = 0.02;
    // These inputs carry a flag because zero is an acceptable value for them, or is at least told
    // apart from an empty box. Quantities without a flag, such as S or E, are refused when they
    // are 0.
    in.tMeasuredEmpty = in.HMeasuredEmpty = in.tTheoryEmpty = false;
    in.dLpEmpty = in.dLqEmpty = in.dLnEmpty = false;
    return in;
}

// The values sit in grid column order, the span number in column 0 and β in column 5. The same
// indices appear as the column of a refusal.
Row row(double no, double La, double Lb, double aa, double ab, double beta) { return {no, La, Lb, aa, ab, beta}; }
// The two spans differ in which side is steeper, so the height difference is positive in the first
// and negative in the second before its absolute value is taken.
const std::vector<Row> TwoSpans = {row(1, 320, 250, 6, 3, 100), row(2, 280, 300, 4, 8, 95)};

std::string f3(double v) { return common::FormatPattern(v, "0.000"); }

// Each change is applied to a fresh copy of the valid example. Only the first row spoils two
// inputs, W0 and S, and shows that W0 is reported first.
TEST(AssembledLine, InputChecksInOrder) {
    struct Case {
        std::function<void(Inputs&)> change;
        const char* message;
        const char* title;
        const char* focus;
    };
    const char* const Missing = "缺少参数";
    // The creep rate K has two separate refusals: 0 is missing, and anything above the limit is
    // too large. The limit itself is allowed, so 0.03 passes and 0.031 does not.
    const Case cases[] = {
        {[](Inputs& in) { in.W0 = 0, in.S = 0; }, "请输入 耐张绝缘子串(含金具)的 每米自重 W0(N/m) ", Missing, "Text_w0"},
        {[](Inputs& in) { in.lambda = 0; }, "请输入 耐张绝缘子串(含金具)的 长度λ(m) ", Missing, "Text_λ"},
        {[](Inputs& in) { in.S = 0; }, "请输入 导线截面积 S(mm2) ", Missing, "Text_s"},
        {[](Inputs& in) { in.E = 0; }, "请输入 导线弹性模量 E(MPa) ", Missing, "Text_e"},
        {[](Inputs& in) { in.w = 0; }, "请输入 导线每米自重 w(N/m) ", Missing, "Text_w"},
        {[](Inputs& in) { in.tMeasuredEmpty = true; }, "请输入 导线线长测量温度 T测量(℃) ", Missing, "Text_T测量"},
        {[](Inputs& in) { in.HMeasuredEmpty = true; }, "请输入 导线线长计量张力 H计量(N) (无张力请输入零) ", Missing,
         "Text_H测量"},
        {[](Inputs& in) { in.alpha = 0; }, "请输入 导线线胀系数 α(1/℃) ", Missing, "Text_α"},
        {[](Inputs& in) { in.tTheoryEmpty = true; }, "请输入 导线理论温度 T理论(℃) ", Missing, "Text_T设计"},
        {[](Inputs& in) { in.HTheory = 0; }, "请输入 导线设计张力 H设计(N) ", Missing, "Text_H设计"},
        {[](Inputs& in) { in.K = 0; }, "请输入 导线蠕变伸长率 K ", Missing, "Text_K"},
        {[](Inputs& in) { in.K = 0.031; }, " 导线蠕变伸长率 K 太大 ", "参数错误", "Text_K"},
        {[](Inputs& in) { in.dLpEmpty = true; }, "请输入 导线因铁塔挠度产生的伸长量ΔLp(m) (无伸长量时请输入零) ",
         Missing, "Text_ΔLp"},
        {[](Inputs& in) { in.dLqEmpty = true; }, "请输入 导线因放线产生的伸长量ΔLq(m) (无伸长量时请输入零) ", Missing,
         "Text_ΔLq"},
        {[](Inputs& in) { in.dLnEmpty = true; }, "请输入 导线因压接管产生的伸长量ΔLn(m) (无伸长量时请输入零) ",
         Missing, "Text_ΔLn"},
        // 0 ℃ is a temperature; a zero measuring tension and zero elongations are values; K 0.03
        // is allowed.
        {[](Inputs& in) { in.tMeasured = 0, in.tTheory = 0, in.HMeasured = 0, in.dLp = in.dLq = in.dLn = 0; }, "", "",
         ""},
        {[](Inputs& in) { in.K = 0.03; }, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = example();
        c.change(in);
        const auto f = CheckInputs(in);
        if (!*c.message) {
            // The message is read only when this expectation fails, and in that case f does hold a
            // failure.
            EXPECT_FALSE(f) << f->message;
            continue;
        }
        ASSERT_TRUE(f);
        EXPECT_EQ(*f, (CalcFailure{c.message, c.title, MessageStyle::Information, c.focus}));
    }
}

TEST(AssembledLine, WorkedExamples) {
    // Two spans: l1 = √((320 cos 6°)² + (250 cos 3°)² − 2·… cos 100°), h1 = |320 sin 6° − 250 sin 3°|;
    // Lo sums the catenaries at 25000 N; ΔL1 = 1 − 23000 / (65000 · 425.24), ΔL2 = 1 + 20 · 0.0000205.
    const Outcome two = Calculate(example(), TwoSpans);
    ASSERT_FALSE(two.refusal);
    ASSERT_FALSE(two.failed);
    ASSERT_EQ(two.spans.size(), 2u);
    EXPECT_EQ(f3(two.spans[0].l), "437.268");
    EXPECT_EQ(f3(two.spans[0].h), "20.365");
    EXPECT_EQ(f3(two.spans[1].l), "425.135");
    // 280 sin 4° − 300 sin 8° = 19.532 − 41.752 = −22.220, so this value depends on the absolute
    // value being taken.
    EXPECT_EQ(f3(two.spans[1].h), "22.220");
    EXPECT_EQ(f3(*two.Lo), "866.060");
    EXPECT_EQ(f3(*two.L), "860.280");
    // Each span writes its l and h at three decimals and closes with a "\r" entry. The correction
    // factors follow at six decimals, since rounding to three would lose them: ΔL2 = 1.000410
    // would read 1.000.
    EXPECT_EQ(two.trace, (std::vector<std::string>{"l1=437.268", "h1=20.365", "\r", "l2=425.135", "h2=22.220", "\r",
                                                   "ΔL1=0.999168", "ΔL2=1.000410", "ΔLg=0.014088", "\r", "\r"}));
    // One span: its strain-string term twice.
    const Outcome one = Calculate(example(), {TwoSpans[0]});
    ASSERT_TRUE(one.L);
    EXPECT_EQ(f3(*one.Lo), "439.099");
    EXPECT_EQ(f3(*one.L), "433.627");
    // The trace ends with two "\r" entries, so the third from the end is ΔLg.
    EXPECT_EQ(one.trace[one.trace.size() - 3], "ΔLg=0.014271");
    // The temperatures are signed: +5 ℃ in place of −5 ℃ gives another length.
    Inputs warm = example();
    // Measured at 15 ℃, the difference drops from 20 to 10 degrees and ΔL2 from 1.000410 to
    // 1.000205. On about 866 m that is 0.178 m less, which takes 860.280 to 860.102. Dropping the
    // sign of −5 would make both cases equal.
    warm.tTheory = 5;
    EXPECT_EQ(f3(*Calculate(warm, TwoSpans).L), "860.102");
}

// Span numbers are checked over the whole grid before any span is computed: the bad order in row 3
// leaves no spans, although rows 1 and 2 are good. Cell values are checked span by span, so a
// fault in row 2 leaves the first span computed.
TEST(AssembledLine, SpanChecksNameTheirRowAndCell) {
    struct Case {
        std::vector<Row> rows;
        const char* message;
        const char* title;
        int row, column;
        std::size_t spansBefore;
    };
    // A zero in a cell counts as missing. The slope angles are refused from 90° and β at 180°,
    // with the title for an invalid value. Span numbers need not be whole, and the message shows
    // 2.5 as it is. An empty grid has no cell to point at, so row and column stay 0.
    const Case cases[] = {
        {{}, " 请在档距表中输入参数 ", "缺参数", 0, 0, 0},
        {{row(1, 1, 1, 1, 1, 1), row(3, 1, 1, 1, 1, 1), row(2, 1, 1, 1, 1, 1)}, " 档号应从小到大且不得重复! ", "检验", 3,
         0, 0},
        {{row(1, 1, 1, 1, 1, 1), row(1, 1, 1, 1, 1, 1)}, " 档号应从小到大且不得重复! ", "检验", 2, 0, 0},
        {{row(1, 0, 1, 1, 1, 1)}, "请输入1 号档 La(m) ", "缺少参数", 1, 1, 0},
        {{TwoSpans[0], row(2.5, 100, 0, 1, 1, 1)}, "请输入2.5 号档 Lb(m) ", "缺少参数", 2, 2, 1},
        {{row(7, 1, 1, 0, 1, 1)}, "请输入7 号档 αa(度) ", "缺少参数", 1, 3, 0},
        {{row(7, 1, 1, 1, 0, 1)}, "请输入7 号档 αb(度) ", "缺少参数", 1, 4, 0},
        {{row(7, 1, 1, 1, 1, 0)}, "请输入7 号档 β(度) ", "缺少参数", 1, 5, 0},
        {{row(7, 1, 1, 90, 1, 1)}, "7 号档 αa 太大 ", "参数无效", 1, 3, 0},
        {{row(7, 1, 1, 1, 95, 1)}, "7 号档 αb 太大 ", "参数无效", 1, 4, 0},
        {{TwoSpans[0], row(8, 1, 1, 1, 1, 180)}, "8 号档 β 太大 ", "参数无效", 2, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome out = Calculate(example(), c.rows);
        ASSERT_TRUE(out.refusal);
        EXPECT_EQ(*out.refusal, (CalcFailure{c.message, c.title, MessageStyle::Information, "DBGrid", c.row, c.column}));
        // The spans finished before the refusal stay in the outcome, while the total length is
        // withheld.
        EXPECT_EQ(out.spans.size(), c.spansBefore);
        EXPECT_FALSE(out.L);
    }
}

// These faults set the failed flag and give no refusal, so there is no message and no cell to
// report. L stays empty even when spans have been computed.
TEST(AssembledLine, RunTimeFaultsKeepTheSpansBeforeThem) {
    std::vector<Row> empty = {TwoSpans[0], row(2, 1, 1, 1, 1, 1)};
    // This is the αa cell of the second row. A missing value differs from a zero: a zero would be
    // refused with a message naming the cell, while this one ends the run after the first span.
    empty[1][3] = std::nullopt;  // a cell that never passed the grid
    std::vector<Row> tooMany;
    // The numbers rise from 1 so that the order check passes and the row count is the only thing
    // wrong.
    for (int i = 1; i <= 101; ++i) tooMany.push_back(row(i, 300, 300, 1, 1, 90));
    // Dropping the last row leaves exactly 100, the largest count shown to work; with 101 the run
    // fails before its first span.
    std::vector<Row> hundred(tooMany.begin(), tooMany.end() - 1);
    Inputs overflow = example();
    // In a catenary the argument w·l / (2H) becomes about 15.6 · 437 / 0.002, or 3.4 million,
    // while sinh leaves the range of a double a little above 710. Both spans are still kept,
    // because l and h don't depend on the tension and are finished before the lengths are summed.
    overflow.HTheory = 0.001;  // sinh of a huge argument
    const struct {
        const char* what;
        Inputs in;
        std::vector<Row> rows;
        std::size_t spans;
    } cases[] = {{"empty cell", example(), empty, 1}, {"101 rows", example(), tooMany, 0},
                 {"sinh overflow", overflow, TwoSpans, 2}};
    for (const auto& c : cases) {
        const Outcome out = Calculate(c.in, c.rows);
        EXPECT_TRUE(out.failed) << c.what;
        EXPECT_FALSE(out.refusal) << c.what;
        EXPECT_EQ(out.spans.size(), c.spans) << c.what;
        EXPECT_FALSE(out.L) << c.what;
    }
    // The counterpart to the 101-row case: a full grid of 100 spans must still produce a length.
    EXPECT_TRUE(Calculate(example(), hundred).L);
}

}  // namespace
}  // namespace kesta::calc::d::assembled_line
