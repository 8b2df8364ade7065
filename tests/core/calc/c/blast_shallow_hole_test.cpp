// The shallow-hole blasting charge: the worked cases of every blasting form with their trace,
// the crater index of sloping ground piece by piece, the checks in order, an overflow, and the
// record table in writer order.
#include <gtest/gtest.h>

#include <functional>

#include "calc/c/blast_shallow_hole.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/blasting_tables.h"
#include "schema/tables.h"

namespace kesta::calc::c::shallow_blast {
namespace {

// Exercises the shallow-hole charge, where form, soil and explosive each bring a coefficient that
// is multiplied by w³. make turns the names and typed values into one Inputs, so the table names
// used here must be found by the coefficient lookups. Inputs then goes to Check, which reports the
// first problem or nothing, and to Compute, which returns Q and writes its intermediate values to
// a trace passed in by the caller. The remaining tests take the slope's crater index on its own,
// overflowing charges, and the field order of the record table.
Inputs make(const char* form, const char* soil, const char* explosive, double w, const char* slope = Level,
            double r = 0, const char* alpha = "") {
    Inputs in;
    in.form = form;
    in.K = coefficientOf(SoilClasses, soil).value();
    in.e = coefficientOf(Explosives, explosive).value();
    in.slope = slope;
    in.w = w;
    in.r = r;
    // The flag follows the text, not the number: "" counts as empty, while "0" is a typed angle of
    // zero degrees. Check needs this difference, because the value alone is 0 in both cases.
    in.alphaEmpty = *alpha == 0;
    in.alpha = in.alphaEmpty ? 0 : common::LeadingNumber(alpha);
    return in;
}

// Each input must pass Check before its charge is compared. Q is compared after formatting to two
// decimals, so the rows also pin the rounding: 0.6156 shows as 0.62 and 9.00537 as 9.01.
TEST(ShallowBlast, WorkedCases) {
    struct Case {
        const char* what;
        Inputs in;
        const char* Q;  // as shown, "0.00"
        // Only the strengthened throw blast works out a crater index, so it alone leaves an N=
        // line, at three decimals; for the other forms the trace must stay empty.
        std::vector<std::string> trace;
    };
    // The products read form factor, soil K, explosive e, w³. For the strengthened form the factor
    // is f = 0.4 + 0.6·n³, with n = r / w on level ground and n taken from α on a slope. The row
    // with r = 3w sits exactly on the upper limit of r: n = 3 still passes, and f = 0.4 + 0.6·27 =
    // 16.6.
    const Case cases[] = {
        // 0.2 · 0.95 · 0.96 · 1.5³ = 0.6156
        {"loosening", make("松动爆破", "一类土(松软土)", "梯恩梯", 1.5), "0.62", {}},
        // 1 · 1.05 · 1.0 · 8
        {"standard throw", make("标准抛掷爆破", "三类土(坚土)", "露天铵梯 (1、2号)", 2), "8.40", {}},
        // 0.5 · 1.25 · 1.1 · 8
        {"embedded", make("嵌固式成形爆破", "五类土(软石)", "铵油炸药", 2), "5.50", {}},
        // 0.33 · 2.1 · 1.35 · 1 = 0.93555
        {"weakened throw", make("减弱抛掷爆破", "八类土(特坚石)", "硝酸铵", 1), "0.94", {}},
        // n = 4 / 2, f = 0.4 + 0.6 · 8 = 5.2; 5.2 · 1.05 · 8
        {"strengthened, level", make(StrengthenedThrow, "三类土(坚土)", "露天铵梯 (1、2号)", 2, Level, 4), "43.68",
         {"N=2.000"}},
        // n = 3, f = 16.6; 16.6 · 1.05 · 8 = 139.44
        {"strengthened, r = 3w", make(StrengthenedThrow, "三类土(坚土)", "露天铵梯 (1、2号)", 2, Level, 6), "139.44",
         {"N=3.000"}},
        // n = 1.5 − 15 / 60 = 1.25, f = 1.571875; · 1.75 · 0.97 · 3.375 = 9.00537
        {"strengthened, slope 45", make(StrengthenedThrow, "七类土(坚石)", "煤矿铵梯 (1号)", 1.5, Sloping, 0, "45"),
         "9.01", {"N=1.250"}},
        // n = 0.75, f = 0.653125; · 1.75 · 0.97 · 3.375 = 3.74179
        {"strengthened, slope 90", make(StrengthenedThrow, "七类土(坚石)", "煤矿铵梯 (1号)", 1.5, Sloping, 0, "90"),
         "3.74", {"N=0.750"}},
        // n = 2, f = 5.2; · 1.75 · 0.97 · 3.375 = 29.791125; r is not used on a slope
        {"strengthened, slope 0", make(StrengthenedThrow, "七类土(坚石)", "煤矿铵梯 (1号)", 1.5, Sloping, 99, "0"),
         "29.79", {"N=2.000"}},
        // A level-ground form ignores r and α.
        {"loosening with r and α", make("松动爆破", "一类土(松软土)", "梯恩梯", 1.5, Sloping, 7, "45"), "0.62", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        // A fresh trace for each case keeps the N= line of one row out of the comparison of the
        // next.
        std::vector<std::string> trace;
        EXPECT_EQ(common::FormatPattern(Compute(c.in, trace).Q, "0.00"), c.Q);
        EXPECT_EQ(trace, c.trace);
    }
}

// The index falls in four straight pieces: 2 − α/80 up to 20°, 1.75 − (α − 20)/40 up to 30°, 1.5 −
// (α − 30)/60 up to 60°, and 1 − (α − 60)/120 up to 90°. Neighbouring pieces give the same value
// where they meet, for example 2 − 20/80 = 1.75 at 20°, so it doesn't matter which piece owns the
// joint.
TEST(ShallowBlast, CraterIndexOfTheSlopeJoinsItsPieces) {
    const std::pair<double, double> cases[] = {
        {0, 2},   {10, 1.875}, {20, 1.75}, {25, 1.625}, {30, 1.5},
        {45, 1.25}, {60, 1},   {75, 0.875}, {90, 0.75},
        // Just inside each end of a piece: 2 − 19.5 / 80, 1.75 − 0.5 / 40, 1.75 − 9.5 / 40,
        // 1.5 − 0.5 / 60, 1 − 0.5 / 120.
        {19.5, 1.75625}, {20.5, 1.7375}, {29.5, 1.5125}, {30.5, 1.4916666666666667}, {60.5, 0.9958333333333333},
    };
    for (const auto& [alpha, n] : cases) EXPECT_DOUBLE_EQ(craterIndexOfSlope(alpha), n) << alpha;
}

// A row that spoils several inputs at once shows which check comes first: with e, K and w all
// zero, the explosive is the one reported. The order is form, explosive, soil, w, slope, and then
// α on a slope or r on level ground.
TEST(ShallowBlast, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Inputs base;
        Change change;
        const char* message;
        const char* title;
        const char* focus;
    };
    // Here r / w = 2, inside the permitted range: r must be greater than w and may reach 3w. That
    // is why the rows below fail at r = w = 2 and at 6.001, just past 3w = 6.
    const Inputs level = make(StrengthenedThrow, "三类土(坚土)", "露天铵梯 (1、2号)", 2, Level, 4);
    // r stays 0 in this base and it is still valid, because a slope takes its crater index from α.
    const Inputs sloping = make(StrengthenedThrow, "七类土(坚石)", "煤矿铵梯 (1号)", 1.5, Sloping, 0, "45");
    const Case cases[] = {
        {level, [](Inputs& i) { i = Inputs{}; }, " 请选择 爆破形式 ", "缺少参数", ""},
        {level, [](Inputs& i) { i.form = ""; i.e = 0; }, " 请选择 爆破形式 ", "缺少参数", ""},
        {level, [](Inputs& i) { i.e = 0; i.K = 0; i.w = 0; }, " 请选择 炸药名称 ", "缺少参数", ""},
        {level, [](Inputs& i) { i.K = 0; i.w = 0; }, " 请选择 土的类别 ", "缺少参数", ""},
        {level, [](Inputs& i) { i.w = 0; i.slope = ""; }, " 请输入 最小抵抗线高度(爆破漏斗的高度) w ", "缺少参数",
         "Text_w"},
        {level, [](Inputs& i) { i.slope = ""; i.r = 0; }, " 请选择 地面是否有坡度 ", "缺少参数", ""},
        // The α box is tested by its text: empty fails, "0" passes (below).
        {sloping, [](Inputs& i) { i.alphaEmpty = true; }, " 请输入 地面坡度(度) ", "缺少参数", "Text_α"},
        {sloping, [](Inputs& i) { i.alpha = 90.01; }, " 地面坡度 应在 0 到 90 之间 ", "参数错误", "Text_α"},
        {level, [](Inputs& i) { i.r = 0; }, " 请输入 爆破漏斗半径 r(m) ", "缺少参数", "Text_r"},
        {level, [](Inputs& i) { i.r = i.w; }, " 加强抛掷爆破 爆破漏斗半径 r 应大于 w ", "缺少参数", "Text_r"},
        {level, [](Inputs& i) { i.r = 1; }, " 加强抛掷爆破 爆破漏斗半径 r 应大于 w ", "缺少参数", "Text_r"},
        {level, [](Inputs& i) { i.r = 6.001; }, " 爆破漏斗半径 r 不应大于 3倍w ", "缺少参数", "Text_r"},
    };
    for (const Case& c : cases) {
        Inputs in = c.base;
        c.change(in);
        const auto failure = Check(in);
        // Stops the test when nothing is reported, since the lines below read through the
        // optional.
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, c.title) << c.message;
        // Missing values and out-of-range values share the plain message style; only their titles
        // and texts differ.
        EXPECT_EQ(failure->style, MessageStyle::Plain) << c.message;
        EXPECT_EQ(failure->focus, c.focus) << c.message;
    }
    // Only the strengthened throw blast reads r and α: a loosening blast on a slope with an
    // empty α box and no r passes.
    Inputs loose = make("松动爆破", "一类土(松软土)", "梯恩梯", 1.5, Sloping);
    EXPECT_EQ(Check(loose), std::nullopt);
    loose.slope = Level;
    EXPECT_EQ(Check(loose), std::nullopt);
    // α = 90 is the last slope that passes.
    Inputs steep = sloping;
    steep.alpha = 90;
    EXPECT_EQ(Check(steep), std::nullopt);
}

// A double ends near 1.8·10³⁰⁸. The first w gives w³ = 10⁹⁰⁰, far beyond it; the second gives
// 10³⁰⁹, just past it. Both must end in an exception and not in an infinite charge.
TEST(ShallowBlast, AnOverflowIsARunTimeFailure) {
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(make("松动爆破", "一类土(松软土)", "梯恩梯", 1e300), trace), common::ArithmeticError);
    EXPECT_THROW(Compute(make("标准抛掷爆破", "一类土(松软土)", "梯恩梯", 1e103), trace), common::ArithmeticError);
}

TEST(ShallowBlast, TableFieldsInWriterOrder) {
    const db::TableDef t = schema::shallowHoleBlastingTable();
    EXPECT_EQ(t.name, "C4爆破炸药量");
    std::vector<std::string> names;
    // Names are gathered in declaration order and compared as a whole list, so a moved, added,
    // dropped or renamed field fails the test.
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    const std::vector<std::string> expected = {"序号",           "编号",           "计算日期",
                                               "——————计算结果——————", "爆破形式", "土类别",
                                               "炸药名称",       "最小抵抗线高度 w(m)", "地面是否有坡度",
                                               "地面坡度 α(度)", "爆破漏斗半径 r(m)", "炸药用量 Q(kg)"};
    EXPECT_EQ(names, expected);
    // The catalogue must find the table under the same name; the assertion guards the dereference
    // on the next line.
    ASSERT_TRUE(schema::findTableDef("C4爆破炸药量"));
    EXPECT_EQ(schema::findTableDef("C4爆破炸药量")->fields.size(), expected.size());
}

}  // namespace
}  // namespace kesta::calc::c::shallow_blast
