// The reel layout computation: the checks in their order, the reel and junction sufficiency, the
// conductor left over with its trace, the proposed reel orders with their joints (reproducible
// from a fresh generator, ending also in the degenerate cases) and the texts they use.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "calc/j/reel_layout.h"

using namespace kesta::calc::j::reel_layout;

namespace {

// Four towers: spans 300, 400 and 350 m (the last row's span is not used); conductor of
// 10 N/m, 100 mm², 50000 MPa (γ = 0.1); three reels A1..A3 of 600, 700 and 800 m, 2 m cut off
// each; a front section with the junction at the tension site.
Inputs frontSection() {
    // The expected texts below rest on these numbers: the reels give 2100 − 3·2 = 2094 m, and the
    // need is 1306.724 m to pay out + C 20 + L多 15 = 1341.724 m, so 752.276 m stay over when all
    // three reels are used. Changing a value here moves those results.
    Inputs in;
    // The last tower has no span after it, so its span and height stay blank and must still be
    // accepted.
    in.rows = {{"1", "300", "10"}, {"2", "400", "5"}, {"3", "350", "0"}, {"4", "", ""}};
    in.wire = "导线";
    in.w = 10;
    in.A = 100;
    in.E = 50000;
    in.reelCount = 3;
    in.reelNumbers = {"A1", "A2", "A3"};
    in.reelLengths = {"600", "700", "800"};
    in.frontSection = "是";
    in.junctionSite = "张力场";
    in.c = NumberOf("20");
    in.extraPull = NumberOf("15");
    in.cutOff = NumberOf("2");
    in.junctionSpan = NumberOf("120");
    // An entered zero and an empty box differ: "0" passes here while NumberOf("") is refused. For
    // h(-1), ho and h(n+1) even an entered zero is refused.
    in.junctionHeight = NumberOf("0");
    in.frontLeftover = NumberOf("80");
    in.frontMachineSpan = NumberOf("40");
    in.frontMachineHeight = NumberOf("6");
    in.frontTension = NumberOf("2500");
    in.startSpan = NumberOf("50");
    in.startHeight = NumberOf("8");
    in.payOutTension = NumberOf("2000");
    in.endSpan = NumberOf("60");
    in.endHeight = NumberOf("9");
    in.tighteningTension = NumberOf("3000");
    return in;
}

// The same line without a front section (its boxes emptied), the junction at the pulling site,
// reels of 500, 300 and 800 m without cut.
Inputs withoutFront() {
    Inputs in = frontSection();
    in.frontSection = "否";
    in.junctionSite = "牵引场";
    // No two of these reels cover the need of 1341.724 m (800 + 500 = 1300), so each proposal on
    // this line has to use all three.
    in.reelLengths = {"500", "300", "800"};
    // An empty cut counts as no cut on this line, although the same empty box is refused on the
    // line of frontSection().
    in.cutOff = NumberOf("");
    in.frontLeftover = NumberOf("");
    in.frontMachineSpan = NumberOf("");
    in.frontMachineHeight = NumberOf("");
    return in;
}

// Builds the expected message of a refusal; the style is the same for all of them, and an empty
// focus stands for a refusal that points at no box.
Message info(const std::string& text, const std::string& title, const std::string& focus = "") {
    return Message{text, title, MessageStyle::Information, focus};
}

// Each item is followed by "; ", the last one too, so the expected trace texts must end with that
// separator.
std::string join(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += i + "; ";
    return s;
}

}  // namespace

// Each case changes a fresh frontSection(), which is accepted as it stands, so the refusal comes
// from the change alone. Cases that spoil two values show which check runs first.
TEST(ReelLayoutChecks, EachCheckRefusesInItsOrder) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
        Message expected;
    };
    // The shortages at the end can be worked by hand. Reels: 3·(400 − 2) = 1194 m against 1341.724
    // m lacks 147.724 m. Junction span 180: the gap is 180 − 40 − 50 = 90 m, the conductor at hand
    // 20 + 80 − 20 = 80 m, so 10 m are lacking.
    const std::vector<Case> cases = {
        {"one row", [](Inputs& in) { in.rows.resize(1); }, info(" 请在档距表中按次序输入参数 ", "缺参数", "DBGrid")},
        {"more rows than the calculation holds",
         [](Inputs& in) {
             // The 101 tower numbers are distinct and the spans valid, so nothing but the row
             // limit can refuse this table.
             in.rows.clear();
             for (int i = 1; i <= 101; ++i) in.rows.push_back({std::to_string(i), "300", "1"});
         },
         info(" 档距表最多只能有 100 行 ", "检验", "DBGrid")},
        {"empty tower number", [](Inputs& in) { in.rows[2].towerNo = ""; }, info(" 档距表中缺少杆号 ", "缺参数", "DBGrid")},
        {"12 and 12.0 are one number",
         [](Inputs& in) {
             // Tower numbers are compared as numbers, not as texts, and the message shows the
             // number in its shortest form.
             in.rows[1].towerNo = "12";
             in.rows[3].towerNo = "12.0";
         },
         info(" 杆号 12 重复! ", "检验", "DBGrid")},
        {"texts without a number all count as 0",
         [](Inputs& in) {
             in.rows[0].towerNo = "N";
             in.rows[2].towerNo = "S";
         },
         info(" 杆号 0 重复! ", "检验", "DBGrid")},
        {"duplicates reported for the first row of a pair",
         [](Inputs& in) {
             // Two pairs repeat here: rows 1 and 3 share 3 (row 3 has it from the base table),
             // rows 2 and 4 share 12.5. The pair whose first row stands higher is the one
             // reported.
             in.rows[1].towerNo = "12.5";
             in.rows[3].towerNo = "12.5";
             in.rows[0].towerNo = "3";
         },
         info(" 杆号 3 重复! ", "检验", "DBGrid")},
        {"zero span", [](Inputs& in) { in.rows[1].span = "0"; }, info("2 杆档距无效! ", "参数错误", "DBGrid")},
        {"empty span", [](Inputs& in) { in.rows[0].span = ""; }, info("1 杆档距无效! ", "参数错误", "DBGrid")},
        {"span of a normalised tower number",
         [](Inputs& in) {
             // The sign and the trailing zero go before the span check runs, so the message names
             // tower 7.5 and not the text typed.
             in.rows[2].towerNo = "-7.50";
             in.rows[2].span = "x";
         },
         info("7.5 杆档距无效! ", "参数错误", "DBGrid")},
        {"no wire", [](Inputs& in) { in.wire = ""; }, info(" 请选择张紧对象 ", "缺少参数")},
        {"no junction site", [](Inputs& in) { in.junctionSite = ""; }, info(" 请选择 交界档为张力场或牵引场 ", "缺少参数")},
        {"no reserve C", [](Inputs& in) { in.c = NumberOf(""); },
         info(" 请输入: 张力机预留线长 C ( 无多预留线长时请输入零 ) ", "缺少参数", "Text_c")},
        {"no extra pulling length", [](Inputs& in) { in.extraPull = NumberOf(""); },
         info(" 请输入: 多牵引长度 L多 ( 无多牵引长度时请输入零 ) ", "缺少参数", "Text_L多")},
        {"reel 2 without number", [](Inputs& in) { in.reelNumbers[1] = ""; },
         info(" 请输入第 2 盘线的盘号 ", "缺少参数", "MSFlexGrid1")},
        {"reel 3 numbered as reel 1", [](Inputs& in) { in.reelNumbers[2] = "A1"; },
         info(" 第1盘 与 第3盘线的盘号重复 ", "盘号重复", "MSFlexGrid1")},
        {"reel numbers that differ in letter case", [](Inputs& in) { in.reelNumbers[2] = "a1"; },
         info(" 第1盘 与 第3盘线的盘号重复 ", "盘号重复", "MSFlexGrid1")},
        {"reel 2 as long as the cut", [](Inputs& in) { in.reelLengths[1] = "2"; },
         info(" 请输入第 2 盘线的长度 ", "缺少参数", "MSFlexGrid1")},
        {"reels checked one by one: reel 1's length before reel 2's number",
         [](Inputs& in) {
             // Number and length are tested together for one reel before the next reel is looked
             // at; two separate loops would report reel 2's missing number first.
             in.reelLengths[0] = "2";
             in.reelNumbers[1] = "";
         },
         info(" 请输入第 1 盘线的长度 ", "缺少参数", "MSFlexGrid1")},
        {"no cut length", [](Inputs& in) { in.cutOff = NumberOf(""); },
         info(" 请输入 每盘线线头切除长 L切 (无切线请输入零) ", "缺少参数", "Text_L切")},
        {"no junction span", [](Inputs& in) { in.junctionSpan = NumberOf("0"); },
         info(" 请输入前后紧线段交界档档距 ", "缺少参数", "Text交界档距")},
        {"empty junction height", [](Inputs& in) { in.junctionHeight = NumberOf(""); },
         info(" 请输入前后紧线段交界档悬挂点高差 (无高差请输入零) ", "缺少参数", "Text交界档高")},
        {"no front leftover", [](Inputs& in) { in.frontLeftover = NumberOf(""); },
         info(" 请输入前紧线段余线长度(可用部分) ", "缺少参数", "Text余线")},
        {"reserve too short: 300 − 40 − 50 − 20 > 80", [](Inputs& in) { in.junctionSpan = NumberOf("300"); },
         info(" 张力机预留线长太短 ", "检验参数", "Text余线")},
        {"no l(-1)", [](Inputs& in) { in.frontMachineSpan = NumberOf("0"); },
         info(" 请输入 l(-1) ", "缺少参数", "Text临锚距1")},
        {"zero h(-1)", [](Inputs& in) { in.frontMachineHeight = NumberOf("0"); },
         info(" 请输入 h(-1) ", "缺少参数", "Text临锚高1")},
        {"no front tension", [](Inputs& in) { in.frontTension = NumberOf(""); },
         info(" 请输入前紧线段紧线张力 ", "缺少参数", "Text前段紧线力")},
        {"no lo", [](Inputs& in) { in.startSpan = NumberOf(""); },
         info(" 请输入本紧线段张力机水平位置 ", "缺少参数", "Text张力机距")},
        {"zero ho", [](Inputs& in) { in.startHeight = NumberOf("0"); },
         info(" 请输入本紧线段张力机位置值 ho ", "缺少参数", "Text张力机高")},
        {"no pay-out tension", [](Inputs& in) { in.payOutTension = NumberOf(""); },
         info(" 请输入本紧线段张力机放线张力 ", "缺少参数", "Text放线张力")},
        {"no l(n+1)", [](Inputs& in) { in.endSpan = NumberOf(""); },
         info(" 请输入 l(n+1) ", "缺少参数", "Text临锚距2")},
        {"zero h(n+1)", [](Inputs& in) { in.endHeight = NumberOf("0"); },
         info(" 请输入 h(n+1) ", "缺少参数", "Text临锚高2")},
        {"no tightening tension", [](Inputs& in) { in.tighteningTension = NumberOf(""); },
         info(" 请输入本紧线段紧线张力 ", "缺少参数", "Text紧线张力")},
        {"the reels do not suffice",
         [](Inputs& in) { in.reelLengths = {"400", "400", "400"}; },
         info(" 线盘总长度不足! 请重新调整线盘长度。(缺 147.724349052859 m) ", "检验参数")},
        {"junction: gap 90 m beyond C + B1 − 20 m", [](Inputs& in) { in.junctionSpan = NumberOf("180"); },
         info(" 交界档线长不足! (缺 10 m) ", "检验参数")},
        {"junction: gap 75 m beyond C + B1 − L切 when L切 > 20 m",
         [](Inputs& in) {
             // A cut above 20 m takes the place of the fixed 20 m: the gap is 165 − 40 − 50 = 75
             // m, at hand are 20 + 80 − 30 = 70 m.
             in.cutOff = NumberOf("30");
             in.junctionSpan = NumberOf("165");
         },
         info(" 交界档线长不足! (缺 5 m) ", "检验参数")},
        {"junction at the pulling site: L多 + B1 − 20 m",
         [](Inputs& in) {
             // At the pulling site L多 takes the place of C: the gap is 170 − 40 − 50 = 80 m, at
             // hand are 15 + 80 − 20 = 75 m.
             in.junctionSite = "牵引场";
             in.junctionSpan = NumberOf("170");
         },
         info(" 交界档线长不足! (缺 5 m) ", "检验参数")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = frontSection();
        c.change(in);
        const Outcome out = Calculate(in);
        ASSERT_TRUE(out.refusal.has_value());
        EXPECT_EQ(*out.refusal, c.expected);
        // A refusal carries no result and is not a runtime failure. The rewritten rows are left
        // out of this check, since a refusal after the tower number checks does carry them.
        EXPECT_FALSE(out.layout.has_value());
        EXPECT_TRUE(out.remaining.empty());
        EXPECT_FALSE(out.runtimeFailure);
    }
}

TEST(ReelLayoutChecks, WhatPasses) {
    struct Case {
        const char* what;
        std::function<void(Inputs&)> change;
    };
    const std::vector<Case> cases = {
        {"two rows: the last row's span is never tested",
         [](Inputs& in) { in.rows = {{"1", "300", "10"}, {"2", "abc", "x"}}; }},
        {"a negative span reads as its magnitude", [](Inputs& in) { in.rows[1].span = "-400"; }},
        {"a junction height difference of 0", [](Inputs& in) { in.junctionHeight = NumberOf("0"); }},
        {"without a front section its boxes are not tested",
         [](Inputs& in) {
             in = withoutFront();
             // withoutFront() already empties the leftover and the machine's span and height;
             // these three are emptied on top, so that no box of the front section is left filled.
             in.junctionSpan = NumberOf("");
             in.junctionHeight = NumberOf("");
             in.frontTension = NumberOf("");
         }},
        {"a need exactly equal to the reel total",
         [](Inputs& in) {
             in = withoutFront();
             // 400 + 400 + 541.724349052859 is the need to the last digit shown, so the comparison
             // must refuse only a total below the need, not one equal to it.
             in.reelLengths = {"400", "400", "541.724349052859"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = frontSection();
        c.change(in);
        const Outcome out = Calculate(in);
        // The streamed text is evaluated only when the expectation fails, that is when a refusal
        // exists, so reading through the empty optional does not happen on success.
        EXPECT_FALSE(out.refusal.has_value()) << out.refusal->text;
        EXPECT_TRUE(out.layout.has_value());
    }
}

TEST(ReelLayoutChecks, WithoutCutAnEmptyLengthIsMissing) {
    Inputs in = withoutFront();
    in.reelLengths[2] = "";
    const Outcome out = Calculate(in);
    ASSERT_TRUE(out.refusal);
    EXPECT_EQ(out.refusal->text, " 请输入第 3 盘线的长度 ");
}

TEST(ReelLayoutChecks, RowsAreRewrittenOnlyAfterTheTowerNumberChecks) {
    Inputs in = frontSection();
    // Rewriting drops signs and trailing zeros, while the blank span and height of the last row
    // stay blank instead of turning into 0.
    in.rows[0] = {"-1", "300.50", "-3.5"};
    in.rows[3] = {"4", "", ""};
    in.rows[1].span = "0";  // refused by the span check, after the rewriting
    Outcome out = Calculate(in);
    ASSERT_TRUE(out.normalisedRows);
    EXPECT_EQ((*out.normalisedRows)[0], (SpanRow{"1", "300.5", "3.5"}));
    EXPECT_EQ((*out.normalisedRows)[3], (SpanRow{"4", "", ""}));

    // The earlier changes to the input are still in place; the empty tower number stops the
    // calculation before any row is rewritten.
    in.rows[2].towerNo = "";  // refused before
    out = Calculate(in);
    EXPECT_FALSE(out.normalisedRows);
}

TEST(ReelLayoutCalculation, LeftoverAndTrace) {
    struct Case {
        const char* what;
        Inputs in;
        std::string remaining;
        std::string trace;
        // Serves as a yes/no switch for the layout checks below; its size is not compared with
        // anything.
        double front;  // U(0)
    };
    // Both cases share these lengths, as the front section does not touch the line itself. Span 1
    // paid out at 2000 N: T/w = 200, 400·sinh(0.75) = 328.93, with the height of 10 m √(328.93² +
    // 10²) = 329.08, and divided by the stretch factor 1 + 2000/(100·50000) = 1.0004 this is
    // 328.947. The totals also hold the piece to l(n+1), 60.870 m when paid out.
    const std::string spans =
        "放线线长(松弛状态)0=50.744; 紧线线长(松弛状态)0=50.663; 放线线长(松弛状态)1=328.947; "
        "紧线线长(松弛状态)1=312.629; 放线线长(松弛状态)2=469.919; 紧线线长(松弛状态)2=430.066; "
        "放线线长(松弛状态)3=396.244; 紧线线长(松弛状态)3=369.968; 放线总长(松弛状态)=1306.724; "
        "紧线总长(松弛状态)=1224.060; ";
    // ΔLi is the difference of the two totals without piece 0: (1306.724 − 50.744) − (1224.060 −
    // 50.663) = 82.583. ΔLo with a front section is leftover 80 + machine piece 40.470 + C 20 +
    // piece 0 of 50.744 − tightened junction 120.729 = 70.485; without one it is C plus what piece
    // 0 gives up when tightened. ΔLi + ΔLo + L多 15 is what remains, and the result shows it with
    // one decimal.
    const std::vector<Case> cases = {
        {"front section", frontSection(), "168.1",
         "放线伸长系数=1.000400; 紧线伸长系数=1.001; 线盘总长=2094.000; " + spans +
             "ΔLi=82.583; ΔLo=70.485; B_余线2=168.067; ",
         1},
        {"no front section", withoutFront(), "117.7",
         "放线伸长系数=1.000400; 紧线伸长系数=1.001; 线盘总长=1600.000; " + spans +
             "ΔLi=82.583; ΔLo=20.082; B_余线2=117.664; ",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Calculate(c.in);
        ASSERT_TRUE(out.layout) << (out.refusal ? out.refusal->text : "");
        EXPECT_EQ(out.remaining, c.remaining);
        EXPECT_EQ(join(out.trace), c.trace);
        const Layout& l = *out.layout;
        EXPECT_EQ(l.rows(), 4);
        // Slot 0 is kept blank so that reels are addressed by their number from 1; in the usable
        // lengths the same slot holds the front section's conductor.
        EXPECT_EQ(l.reelNumbers, (std::vector<std::string>{"", "A1", "A2", "A3"}));
        if (c.front) {
            EXPECT_GT(l.usable[0], 120.0);  // the front conductor reaches over the junction span
            // The stretch before tower 1 is the junction span when there is a front section,
            // otherwise the machine's distance lo = 50.
            EXPECT_EQ(l.span0, 120.0);
            EXPECT_EQ(l.usable[1], 598.0);
        } else {
            EXPECT_EQ(l.usable[0], 0.0);
            EXPECT_EQ(l.span0, 50.0);
            EXPECT_EQ(l.usable[1], 500.0);
        }
    }
}

TEST(ReelLayoutCalculation, ArithmeticFailureIsReportedNotThrown) {
    Inputs in = frontSection();
    // The stretch factors 1 + T/(A·E) have A in the divisor, so a zero here makes the arithmetic
    // fail after every check has passed.
    in.A = 0;  // no cross-section in the common line data
    const Outcome out = Calculate(in);
    EXPECT_TRUE(out.runtimeFailure);
    EXPECT_FALSE(out.layout);
    EXPECT_FALSE(out.refusal);
    EXPECT_TRUE(out.normalisedRows);  // the rows were rewritten before the failure
}

// ---- the reel orders ---------------------------------------------------------------------------

TEST(ReelOrders, FirstProposalsFromAFreshGenerator) {
    // The joints hold one text per column: the junction first, then each span; an empty text means
    // no joint there.
    struct Expected {
        std::string order, leftover;
        std::vector<std::string> joints;
    };
    struct Case {
        const char* what;
        Inputs in;
        std::vector<Expected> first;
    };
    // Joint distances are in tightened conductor, relaxed metres times 1.0006. In " 3 2" reel 2
    // lies nearest the junction and gives 698 − 154.276 = 543.724 m, tightened 544.05; less 0.26 m
    // in the junction and 312.82 m in span 1, 231.0 m reach into span 2. Without a front section
    // the first reel of the order lies first: in " 1 2 3" reel 1 gives 500.3 m, less 50.7 and
    // 312.8, so 136.8 m into span 2.
    const std::vector<Case> cases = {
        {"front section, junction at the tension site: the last drawn reel comes first",
         frontSection(),
         {{" 3 2", "154.3", {"后120.5m 前0.3m ", "", "后231.0m 前199.4m ", ""}},
          {" 1 2 3", "752.3", {"后120.5m 前0.3m ", "后45.5m 前267.3m ", "", "后0.8m 前369.4m "}},
          {" 2 3", "154.3", {"后120.5m 前0.3m ", "", "后331.0m 前99.3m ", ""}},
          {" 2 3", "154.3", {"后120.5m 前0.3m ", "", "后331.0m 前99.3m ", ""}}}},
        {"no front section, pulling site: the line's start is no joint; two joints in one span",
         withoutFront(),
         {{" 3 2 1", "258.3", {"", "", "", "后6.6m 前363.5m 后306.8m 前63.4m "}},
          {" 2 1 3", "258.3", {"", "后249.5m 前63.3m ", "", "后6.6m 前363.5m "}},
          {" 2 3 1", "258.3", {"", "后249.5m 前63.3m ", "", "后306.8m 前63.4m "}},
          {" 1 2 3", "258.3", {"", "", "后136.8m 前293.5m ", "后6.6m 前363.5m "}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = Calculate(c.in);
        ASSERT_TRUE(out.layout);
        // The first values 0.885, 0.551 and 0.107 pick reels 3, 2 and 1 as int(3·r) + 1. With the
        // front section reels 3 and 2 already give 1496 m and the order ends there; without it
        // their 1100 m fall short and reel 1 follows.
        UniformGenerator generator;
        const Drawing d = DrawProposals(*out.layout, generator);
        EXPECT_FALSE(d.failed);
        ASSERT_EQ(d.proposals.size(), 18u);
        for (std::size_t i = 0; i < c.first.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(d.proposals[i].order, c.first[i].order);
            EXPECT_EQ(d.proposals[i].leftoverText, c.first[i].leftover);
            EXPECT_EQ(d.proposals[i].joints, c.first[i].joints);
        }
        // The lengths used cover exactly the need; what stays is the leftover.
        for (const Proposal& p : d.proposals) {
            // The reel that is not used up counts only with the part taken from it: " 3 2" uses
            // 798 + 543.724 = 1341.724 m.
            double used = 0;
            for (double len : p.lengths) used += len;
            EXPECT_NEAR(used, out.layout->payOutTotal + out.layout->c + out.layout->extraPull, 1e-9);
            // The order text must lead back to the same reel indices, since it can be parsed again
            // on its own.
            EXPECT_EQ(OrderIndices(p.order), p.reels);
        }
    }
}

TEST(ReelOrders, TheSameProposalsAfterEveryStartAndFreshOnesOnEveryDrawing) {
    const Outcome out = Calculate(frontSection());
    ASSERT_TRUE(out.layout);
    UniformGenerator first, second;
    const Drawing a = DrawProposals(*out.layout, first);
    const Drawing b = DrawProposals(*out.layout, second);
    ASSERT_EQ(a.proposals.size(), b.proposals.size());
    for (std::size_t i = 0; i < a.proposals.size(); ++i) {
        EXPECT_EQ(a.proposals[i].order, b.proposals[i].order);
        EXPECT_EQ(a.proposals[i].joints, b.proposals[i].joints);
    }
    // A second press continues the sequence.
    const Drawing again = DrawProposals(*out.layout, first);
    // Whole drawings are compared, because single orders may well repeat: " 2 3" comes twice among
    // the first four.
    std::string orders1, orders2;
    for (const Proposal& p : a.proposals) orders1 += p.order + "|";
    for (const Proposal& p : again.proposals) orders2 += p.order + "|";
    EXPECT_NE(orders1, orders2);
    // The generator's first values are fixed.
    UniformGenerator g;
    EXPECT_FLOAT_EQ(g.next(), 0.8851187229156494f);
    EXPECT_FLOAT_EQ(g.next(), 0.5511889457702637f);
    EXPECT_FLOAT_EQ(g.next(), 0.1071009635925293f);
}

TEST(ReelOrders, GeneratorStaysInItsRangeAndReachesEveryReel) {
    UniformGenerator g;
    // Indexed by the reel count itself, so 11 slots serve counts up to 10; a larger MaxReels needs
    // a larger array.
    std::set<int> seen[11];
    for (int i = 0; i < 200000; ++i) {
        const float r = g.next();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        for (int n = MinReels; n <= MaxReels; ++n) {
            // The same mapping from a value to a reel number as in the drawing: 0 gives reel 1,
            // and values close to 1 must still give reel n and not n + 1.
            const int reel = static_cast<int>(static_cast<float>(n) * r) + 1;
            ASSERT_LE(reel, n);
            seen[n].insert(reel);
        }
    }
    for (int n = MinReels; n <= MaxReels; ++n) EXPECT_EQ(static_cast<int>(seen[n].size()), n);
    // The largest value the generator can give, times every reel count, stays below it.
    const float top = 8388607.0f / 8388608.0f;
    // The product is rounded to a float, and rounding up to n would pick a reel that does not
    // exist. For n = 3 it stays just below 3, is cut to 2 and gives reel 3. Random draws may miss
    // this value, hence the separate check.
    for (int n = MinReels; n <= MaxReels; ++n) EXPECT_LT(static_cast<int>(static_cast<float>(n) * top), n);
}

TEST(ReelOrders, EveryDrawingEndsInTheDegenerateCases) {
    struct Case {
        const char* what;
        std::vector<double> usable;  // U(0..N)
        double need;
        std::size_t reels;           // every proposal's reel count (0: as drawn)
        std::string leftover;        // every proposal's leftover ("": as drawn)
    };
    // Drawing ends when the need is covered or no reel is left. 1500 − 1490 leaves 10.0, and no
    // two of those reels reach 1490. With −100 among the reels, 700 + 500 suffice alone and all
    // three still give 1100, so count and leftover depend on the draw. With −5 and −6 the need is
    // out of reach: both are drawn and −11 − 10 = −21.0 is shown.
    const std::vector<Case> cases = {
        {"every reel needed: a permutation", {0, 400, 500, 600}, 1490, 3, "10.0"},
        {"reel total exactly the need", {0, 400, 600}, 1000, 2, "0.0"},
        {"a negative usable length", {0, -100, 700, 500}, 1050, 0, ""},
        {"every usable length negative", {0, -5, -6}, 10, 2, "-21.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout l;
        // Slot 0 of the usable lengths belongs to the front section's conductor and is not a reel.
        l.reelCount = static_cast<int>(c.usable.size()) - 1;
        l.usable = c.usable;
        // Slot 0 is a filler; towers 1 to 3 make two spans, which with the junction gives the
        // three joint columns expected below.
        l.towerNumbers = {0, 1, 2, 3};
        l.tightLength = {100, 300, 400};
        l.span0 = 100;
        l.height0 = 0;
        l.payOutTotal = c.need;
        l.tighteningTension = 3000;
        l.A = 100;
        l.gamma = 0.1;
        l.tightFactor = 1.0006;
        UniformGenerator g;
        const Drawing d = DrawProposals(l, g);
        EXPECT_FALSE(d.failed);
        ASSERT_EQ(d.proposals.size(), 18u);
        for (const Proposal& p : d.proposals) {
            if (c.reels) {
                EXPECT_EQ(p.reels.size(), c.reels);
            }
            // A set drops repeats, so equal sizes mean that no reel was drawn twice.
            EXPECT_EQ(std::set<int>(p.reels.begin(), p.reels.end()).size(), p.reels.size());
            if (!c.leftover.empty()) {
                EXPECT_EQ(p.leftoverText, c.leftover);
            }
            EXPECT_EQ(p.joints.size(), 3u);
        }
    }
}

// 150 m are needed from two reels of 100 m. The reel lying first gives only 50 m, of which 10 m go
// into the junction, so the joint is 40 m into span 1 and 260 m before its end. The conductor
// itself ends 140 m into that span, leaving spans 2 and 3 without a joint.
TEST(ReelOrders, TheConductorEndingBeforeTheSectionListsNoFurtherJoint) {
    // Tightening lengths far beyond the conductor: the joints end with the last reel.
    Layout l;
    l.reelCount = 2;
    // Both reels are equally long, so each proposal gives the same joints whichever order is
    // drawn.
    l.usable = {0, 100, 100};
    l.towerNumbers = {0, 1, 2, 3, 4};
    l.tightLength = {10, 300, 300, 300};
    l.span0 = 10;
    l.payOutTotal = 150;
    l.tighteningTension = 3000;
    l.A = 100;
    l.gamma = 0.1;
    // A factor of 1 keeps relaxed and tightened metres the same, so the distances can be read
    // straight from the lengths above.
    l.tightFactor = 1;
    UniformGenerator g;
    const Drawing d = DrawProposals(l, g);
    ASSERT_EQ(d.proposals.size(), 18u);
    for (const Proposal& p : d.proposals) {
        EXPECT_EQ(p.joints[0], "");
        EXPECT_EQ(p.joints[1], "后40.0m 前260.0m ");  // the boundary between the two reels
        EXPECT_EQ(p.joints[2], "");
        EXPECT_EQ(p.joints[3], "");
    }
}

TEST(ReelOrders, HeadersAndWidths) {
    Layout l;
    // The 0 in slot 0 must not show up in any header. A negative number keeps its sign, which puts
    // the dash and the minus side by side in the texts below.
    l.towerNumbers = {0, 12, 12.5f, -3, 14};
    EXPECT_EQ(ProposalHeaders(l), (std::vector<std::string>{"排线次序(按进张力机顺序)", "线盘余线长(m)",
                                                            "交界档接头位置", "12—12.5接头位置",
                                                            "12.5—-3接头位置", "-3—14接头位置"}));
    // One width for each of the six headers; the two lists have to grow together with the number
    // of spans.
    EXPECT_EQ(ProposalColumnWidths(l), (std::vector<int>{2400, 1500, 2100, 2100, 2100, 2100}));
}

TEST(ReelTexts, SingleTextAndOrderIndices) {
    // At most seven significant digits are shown, so 0.1f stays "0.1" and 12345678 turns to the
    // exponent form while 1234567 does not. Small values change form between 0.0001 and 0.00001.
    const std::vector<std::pair<float, std::string>> singles = {
        {0.0f, "0"},           {12.0f, "12"},       {12.5f, "12.5"},          {-3.25f, "-3.25"},
        {0.1f, "0.1"},         {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
        {0.0001f, "0.0001"},   {0.00001f, "1E-05"}, {101.3f, "101.3"},
    };
    for (const auto& [v, text] : singles) EXPECT_EQ(SingleText(v), text) << v;
    // The leading space must not yield an index of its own, and a number of two digits stays one
    // index.
    EXPECT_EQ(OrderIndices(" 3 1 10"), (std::vector<int>{3, 1, 10}));
    EXPECT_EQ(OrderIndices(""), std::vector<int>{});
}
