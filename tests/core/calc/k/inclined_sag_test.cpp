// The computation of the inclined-section sag observation: the span-table normalisation, the
// checks of both steps, the ruling span, the construction-stage and as-completed values over a
// section, the lists, the record's fields and the marking columns of the work table. Expected
// values are worked out from the rules by hand or in a separate double-precision script.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "calc/k/inclined_sag.h"
#include "platform/numbers/number_text.h"

namespace {

namespace is = kesta::calc::k::inclined_sag;
using kesta::calc::MessageStyle;

// ---- the span table ----------------------------------------------------------------------------

TEST(InclinedSagRows, NormalisationOfACell) {
    struct Case {
        is::SpanRow in;
        bool last;
        is::SpanRow out;
    };
    // The cases pin the clean-up cell by cell: "12A" keeps its leading digits, "abc" becomes "0.",
    // ".5" gains its leading zero and a height of "0" turns into "0.". The height comes out
    // without a sign, and the rise column ends as exactly "+" or "-", with "+" for an empty or
    // unknown entry. The last row keeps its tower number alone, even though its rise was "-" on
    // input.
    const std::vector<Case> cases = {
        {{"12A", "300", "-5", "+-"}, false, {"12", "300", "5", "-"}},
        {{"13", "abc", "3", ""}, false, {"13", "0.", "3", "+"}},
        {{"14", ".5", "0", "x"}, false, {"14", "0.5", "0.", "+"}},
        {{"15", "", "", "-"}, true, {"15", "", "", ""}},
    };
    for (const Case& c : cases) {
        const is::SpanRow r = is::NormaliseRow(c.in, c.last);
        EXPECT_EQ(r.towerNo, c.out.towerNo) << c.in.towerNo;
        EXPECT_EQ(r.span, c.out.span) << c.in.towerNo;
        EXPECT_EQ(r.heightDiff, c.out.heightDiff) << c.in.towerNo;
        EXPECT_EQ(r.rise, c.out.rise) << c.in.towerNo;
    }
    // The table stores the height as a magnitude with the direction in the rise column, so the two
    // must be joined before any arithmetic: "12.5" with "-" gives -12.5.
    EXPECT_DOUBLE_EQ(is::SignedHeight({"1", "100", "12.5", "-"}), -12.5);
    EXPECT_DOUBLE_EQ(is::SignedHeight({"1", "100", "3", "+"}), 3.0);
}

// ---- step 1 -------------------------------------------------------------------------------------

// Towers 1 .. 6, spans 300, 400, 250, 320, 280, and the last row without span.
std::vector<is::SpanRow> sixTowers() {
    // Each row holds the span from its own tower to the next one, so six towers give five spans,
    // with signed rises of 60, 0, -10, 5 and -8. Other tests replace rows by zero-based vector
    // index, while the section's row numbers start at 1, so tower 3 is index 2 but row 3.
    return {{"1", "300", "60", "+"}, {"2", "400", "0.", "+"}, {"3", "250", "10", "-"},
            {"4", "320", "5", "+"},  {"5", "280", "8", "-"},  {"6", "", "", ""}};
}

TEST(InclinedSagStep1, WorkedExampleOfTheRulingSpan) {
    // By hand: a = √(300² + 60²) + 400 = 305.941 + 400. In b each l³ is weighted by cos² of the
    // span's slope: 27e6 · 90000/93600 + 64e6 = 25.9615e6 + 64e6. c is the plain sum of the spans.
    // The ruling span then agrees with a/c · √(b/c) = 1.008487 · 358.492 = 361.535.
    const double spans[] = {300, 400};
    const double heights[] = {60, 0};
    const is::RulingSums s = is::RulingSpan(spans, heights);
    EXPECT_NEAR(s.a, 705.941, 0.0005);
    EXPECT_NEAR(s.b, 89.9615e6, 50);
    EXPECT_DOUBLE_EQ(s.c, 700);

    // The same two spans as a section of the span table.
    is::Section sec;
    // The four tower inputs stand in the order start, end, observing, observed. The end row is the
    // row of the end tower itself, so rows 1 to 3 hold two spans, those of rows 1 and 2.
    const auto f = is::Step1({"1", "3", "1", "2"}, sixTowers(), sec);
    ASSERT_FALSE(f) << f->message;
    EXPECT_EQ(sec.rulingSpanText, "361.535");
    EXPECT_EQ(sec.startRow, 1);
    EXPECT_EQ(sec.endRow, 3);
    EXPECT_EQ(sec.spanCount, 2);
}

TEST(InclinedSagStep1, ChecksInOrderWithMessageTitleAndFocus) {
    struct Case {
        const char* what;
        is::TowerInputs towers;
        std::vector<is::SpanRow> rows;
        is::Failure expected;
    };
    const std::string grid = is::GridName;
    // Takes a zero-based index and returns a fresh table with that one row replaced, so no case
    // can disturb another.
    auto rowsWith = [](int index, is::SpanRow r) {
        std::vector<is::SpanRow> rows = sixTowers();
        rows[static_cast<std::size_t>(index)] = r;
        return rows;
    };
    // The order of the checks shows where one input breaks two rules. Putting "2.0" into tower 5's
    // row also removes the end tower 5, yet the duplicate is what gets reported, so duplicates are
    // looked for before the towers are. Numbers are compared by value: 2.0 repeats 2, 0.4 counts
    // as missing, and 2.5 matches 2 for the observed tower. The two numbers after the grid name
    // point at a cell: 3, 1 is the span of the third row, while 0, -1 names no particular cell.
    const std::vector<Case> cases = {
        {"no start", {"", "5", "2", "3"}, sixTowers(), {"请输入: 开始杆号", "缺少参数", MessageStyle::Information, "Text开始杆号"}},
        {"no end", {"1", "0", "2", "3"}, sixTowers(), {"请输入: 结束杆号", "缺少参数", MessageStyle::Information, "Text结束杆号"}},
        {"no observing", {"1", "5", "0.4", "3"}, sixTowers(), {" 请输入: 观测端杆号 ", "缺参数", MessageStyle::Information, "Text观测杆号"}},
        {"no observed", {"1", "5", "2", ""}, sixTowers(), {" 请输入: 被观测端杆号 ", "缺参数", MessageStyle::Information, "Text被测杆号"}},
        {"same towers after rounding", {"1", "5", "2.5", "2"}, sixTowers(),
         {"  被观测端杆号 与 观测端杆号 应不同 ", "缺参数", MessageStyle::Information, "Text被测杆号"}},
        {"empty table", {"1", "5", "2", "3"}, {}, {" 请在档距表中输入参数 ", "缺参数", MessageStyle::Information, grid, 0, -1}},
        {"a tower without number", {"1", "5", "2", "3"}, rowsWith(3, {"", "320", "5", "+"}),
         {" 档距表中缺少杆号 ", "缺参数", MessageStyle::Information, grid, 0, -1}},
        {"12 and 12.0", {"1", "5", "2", "3"}, rowsWith(4, {"2.0", "280", "8", "-"}),
         {" 杆号 2 重复! ", "检验", MessageStyle::Information, grid, 0, -1}},
        {"12.5 twice", {"1", "5", "2", "3"}, rowsWith(4, {"12.5", "280", "8", "-"}), {}},
        {"start not found", {"9", "5", "2", "3"}, sixTowers(), {" 找不到开始杆号“9” ", "参数错误", MessageStyle::Information, "Text开始杆号"}},
        {"end not found", {"1", "9", "2", "3"}, sixTowers(), {" 找不到结束杆号“9” ", "参数错误", MessageStyle::Information, "Text结束杆号"}},
        {"end before start", {"5", "3", "4", "5"}, sixTowers(), {" 结束杆号应在开始杆号之后! ", "参数错误", MessageStyle::Information, "Text结束杆号"}},
        {"observing not found", {"1", "5", "8", "3"}, sixTowers(),
         {" 找不到观测端杆号“8” ", "参数错误", MessageStyle::Information, "Text观测杆号"}},
        {"observed not found", {"1", "5", "2", "8"}, sixTowers(),
         {" 找不到被观测端杆号“8” ", "参数错误", MessageStyle::Information, "Text被测杆号"}},
        {"observing outside", {"2", "5", "1", "2"}, sixTowers(), {" 观测端杆号应在耐张段内 ", "参数错误", MessageStyle::Information, ""}},
        {"observed one beyond the end", {"1", "4", "4", "5"}, sixTowers(),
         {" 被观测端杆号应在耐张段内 ", "参数错误", MessageStyle::Information, ""}},
        {"not adjacent", {"1", "5", "3", "5"}, sixTowers(),
         {" 观测端杆号与被观测端杆号应相邻! ", "参数错误", MessageStyle::Information, "Text被测杆号"}},
        {"one span", {"3", "4", "3", "4"}, sixTowers(), {" 连续倾斜耐张段杆数不能太少 ", "缺少参数", MessageStyle::Information, ""}},
        {"span 0", {"1", "5", "2", "3"}, rowsWith(2, {"3", "0.", "10", "-"}),
         {" 请输入 3 杆档距 ", "参数错误", MessageStyle::Information, grid, 3, 1}},
        {"span abc, normalised", {"1", "5", "2", "3"}, rowsWith(2, is::NormaliseRow({"3", "abc", "10", "-"}, false)),
         {" 请输入 3 杆档距 ", "参数错误", MessageStyle::Information, grid, 3, 1}},
    };
    for (const Case& c : cases) {
        is::Section sec;
        std::vector<is::SpanRow> rows = c.rows;
        // This case needs two rows changed, which rowsWith can't do, so the second 12.5 is written
        // here and the empty expectation in the list is not used. Towers 2 and 5 vanish from the
        // table this way, and the duplicate must still be reported first, with its fraction kept
        // in the message.
        if (std::string(c.what) == "12.5 twice") {
            rows[1].towerNo = "12.5";
            is::Failure twice{" 杆号 12.5 重复! ", "检验", MessageStyle::Information, grid, 0, -1};
            const auto f = is::Step1(c.towers, rows, sec);
            ASSERT_TRUE(f) << c.what;
            EXPECT_EQ(*f, twice) << c.what;
            continue;
        }
        const auto f = is::Step1(c.towers, rows, sec);
        ASSERT_TRUE(f) << c.what;
        EXPECT_EQ(*f, c.expected) << c.what << ": " << f->message;
    }
}

TEST(InclinedSagStep1, EndRowMayLackItsSpanAndTheObservedSpanFollowsTheOrderOfItsTowers) {
    // Section 3 .. 5: rows 3 and 4; the end row's span may be empty.
    std::vector<is::SpanRow> rows = sixTowers();
    // Tower 5's span leads out of the section 3 .. 5, so the step must not ask for it. A missing
    // span inside the section is refused, as the "span 0" case shows.
    rows[4].span = "";
    // The span row is the row of whichever of the two towers comes first in the table, whatever
    // the direction of sight. h is the height of the observed tower over the observing one, so
    // looking backwards flips the sign of the row's height. A negative h means the observing end
    // is the higher one.
    struct Case {
        is::TowerInputs towers;
        int spanRow;
        double l, h;
        const char* level;
    };
    const std::vector<Case> cases = {
        // Observing at 5 (the end), observed 4: row 4, h = minus row 4's signed height.
        {{"3", "5", "5", "4"}, 4, 320, -5, "较高"},
        // Observing at 3, observed 4: row 3, h = row 3's signed height (-10).
        {{"3", "5", "3", "4"}, 3, 250, -10, "较高"},
        // Observing at 4, observed 3: h = +10, the observing end lower.
        {{"3", "5", "4", "3"}, 3, 250, 10, "较低"},
    };
    for (const Case& c : cases) {
        is::Section sec;
        const auto f = is::Step1(c.towers, rows, sec);
        ASSERT_FALSE(f) << f->message;
        EXPECT_EQ(sec.observedSpanRow, c.spanRow);
        EXPECT_DOUBLE_EQ(sec.observedSpanLength, c.l);
        EXPECT_DOUBLE_EQ(sec.observedSpanSignedHeight, c.h);
        EXPECT_DOUBLE_EQ(sec.observedSpanHeight, std::fabs(c.h));
        EXPECT_EQ(sec.observingEndLevel, c.level);
    }
    // A level observed span counts as observed from the lower end.
    is::Section sec;
    // Looking from tower 3 back to tower 2 uses row 2, whose height is zero. Zero has no
    // direction, so this pins which side the tie falls on.
    ASSERT_FALSE(is::Step1({"1", "3", "3", "2"}, sixTowers(), sec));
    EXPECT_DOUBLE_EQ(sec.observedSpanSignedHeight, 0);
    EXPECT_EQ(sec.observingEndLevel, "较低");
}

// The limit is inclusive: 101 rows throw, and the same table cut to 100 passes. The excess is an
// exception and not a returned Failure, so a caller that only looks at the return value does not
// handle it. The section itself covers only towers 1 to 5, so the size of the whole table is what
// counts.
TEST(InclinedSagStep1, MoreThanOneHundredRowsAreARunTimeFailure) {
    std::vector<is::SpanRow> rows;
    for (int i = 1; i <= 101; ++i) rows.push_back({std::to_string(i), "100", "1", "+"});
    is::Section sec;
    EXPECT_THROW(is::Step1({"1", "5", "2", "3"}, rows, sec), std::runtime_error);
    rows.pop_back();
    EXPECT_FALSE(is::Step1({"1", "5", "2", "3"}, rows, sec));
}

// ---- step 2 -------------------------------------------------------------------------------------

is::DesignTable stressTable() {
    // The figures satisfy every ordering the checks demand, so a case can break one rule at a
    // time: 200 < 300 < 400 for the spans, low-temperature stress above high (80 > 60, 70 > 50),
    // and small-span stress above large (80 > 70, 60 > 50).
    is::DesignTable t;
    t.kind = "应力表";
    t.designRulingSpanShown = true;
    t.chosenRulingSpan = 300;
    t.spanSmall = 200;
    t.spanLarge = 400;
    t.stressSmallLow = 80;
    t.stressLargeLow = 70;
    t.stressSmallHigh = 60;
    t.stressLargeHigh = 50;
    return t;
}
// Sags run the other way from stresses: they grow with temperature (2 < 3, 6 < 8) and with the
// span (2 < 6, 3 < 8). The spans are shared with the stress table, so the span checks can be tried
// on either kind.
is::DesignTable sagTable() {
    is::DesignTable t = stressTable();
    t.kind = "弛度表";
    t.sagSmallLow = 2;
    t.sagLargeLow = 6;
    t.sagSmallHigh = 3;
    t.sagLargeHigh = 8;
    return t;
}

TEST(InclinedSagStep2, ChecksOfBothTableKinds) {
    struct Case {
        const char* what;
        is::DesignTable table;
        std::optional<is::Failure> expected;
    };
    // The table is taken by value, so each change applies to a copy and the base tables stay
    // complete.
    auto with = [](is::DesignTable t, auto change) {
        change(t);
        return t;
    };
    using F = is::Failure;
    const auto I = MessageStyle::Information;
    // Several cases sit on a boundary. A large span of 200 equals the small one and also lies
    // below the ruling span of 300, and the comparison of the two spans must win. Against the
    // ruling span equality is allowed: 300 passes, 299 and 301 fail on their sides. Equal stresses
    // or equal sags are refused. The focus name follows the table kind, so the same rule leads to
    // a different input box.
    const std::vector<Case> cases = {
        {"no design ruling span", with(stressTable(), [](auto& t) { t.designRulingSpanShown = false; }),
         F{" 请先计算设计代表档距 ", "缺少参数", MessageStyle::Plain, ""}},
        {"no chosen ruling span", with(stressTable(), [](auto& t) { t.chosenRulingSpan = 0; }),
         F{" 请输入: 计算选定代表档距 ", "缺少参数", MessageStyle::Plain, "Text_代表档距"}},
        {"stress L小", with(stressTable(), [](auto& t) { t.spanSmall = 0; }), F{" 请在应力表中输入: 较小代表档距 ", "缺参数", I, "Text_应力表L小"}},
        {"sag L大", with(sagTable(), [](auto& t) { t.spanLarge = 0; }), F{" 请在弛度表中输入: 较大代表档距 ", "缺参数", I, "Text_弛度表L大"}},
        {"L大 = L小", with(stressTable(), [](auto& t) { t.spanLarge = 200; }),
         F{"  较大代表档距 应大于 较小代表档距 ", "参数错误", I, "Text_应力表L大"}},
        {"L大 below the ruling span", with(sagTable(), [](auto& t) { t.spanLarge = 299; }),
         F{"  较大代表档距 不应小于 耐张段代表档距 ", "参数错误", I, "Text_弛度表L大"}},
        {"L大 equal to it", with(sagTable(), [](auto& t) { t.spanLarge = 300; }), std::nullopt},
        {"L小 above it", with(stressTable(), [](auto& t) { t.spanSmall = 301; }),
         F{"  较小代表档距 不应大于 耐张段代表档距 ", "参数错误", I, "Text_应力表L小"}},
        {"σ小低", with(stressTable(), [](auto& t) { t.stressSmallLow = 0; }),
         F{" 请在应力表中输入: 低温小代表档距对应应力 ", "缺参数", I, "Text_σdb低小"}},
        {"f大低", with(sagTable(), [](auto& t) { t.sagLargeLow = 0; }), F{" 请在弛度表中输入: 低温大代表档距对应弛度 ", "缺参数", I, "Text_fdb低大"}},
        {"f小高", with(sagTable(), [](auto& t) { t.sagSmallHigh = 0; }), F{" 请在弛度表中输入: 高温小代表档距对应弛度 ", "缺参数", I, "Text_fdb高小"}},
        {"σ大高", with(stressTable(), [](auto& t) { t.stressLargeHigh = 0; }),
         F{" 请在应力表中输入: 高温大代表档距对应应力 ", "缺参数", I, "Text_σdb高大"}},
        {"σ小低 = σ小高", with(stressTable(), [](auto& t) { t.stressSmallHigh = 80; }),
         F{" 低温应力 应大于 高温应力  ", "缺参数", I, "Text_σdb低小"}},
        {"f大低 above f大高", with(sagTable(), [](auto& t) { t.sagLargeLow = 9; }), F{" 低温弛度 应小于 高温弛度  ", "缺参数", I, "Text_fdb低大"}},
        {"σ小低 below σ大低", with(stressTable(), [](auto& t) { t.stressLargeLow = 81; t.stressLargeHigh = 50; }),
         F{" 小代表档距应力 应大于 大代表档距应力  ", "缺参数", I, "Text_σdb低小"}},
        {"f小高 = f大高", with(sagTable(), [](auto& t) { t.sagSmallHigh = 8; t.sagLargeHigh = 8; t.sagLargeLow = 6; }),
         F{" 小代表档距弛度 应小于 大代表档距弛度  ", "缺参数", I, "Text_fdb高小"}},
        {"another kind: no table checks", with(stressTable(), [](auto& t) { t.kind = "其他"; t.spanSmall = 0; }), std::nullopt},
        {"a complete stress table", stressTable(), std::nullopt},
        {"a complete sag table", sagTable(), std::nullopt},
    };
    // Both sides are optionals, so an expected nullopt demands that the table passes, and a
    // missing failure shows up as clearly as a wrong one.
    for (const Case& c : cases) {
        const auto f = is::Step2Checks(c.table);
        EXPECT_EQ(f, c.expected) << c.what << ": " << (f ? f->message : std::string("passes"));
    }
}

TEST(InclinedSagStep2, MissingInterceptByMethod) {
    // Zero counts as not entered. The two messages differ only in their trailing blanks, one here
    // and two for the span-end angle method, so they must not be merged into one text.
    EXPECT_EQ(is::MissingIntercept("异长法", 0)->message, " 请输入:仪镜与观测端悬挂点之间高差 ");
    EXPECT_EQ(is::MissingIntercept("档端角度法", 0)->message, " 请输入:仪镜与观测端悬挂点之间高差  ");
    EXPECT_EQ(is::MissingIntercept("档端角度法", 0)->title, "缺参数");
    EXPECT_EQ(is::MissingIntercept("档端角度法", 0)->focus, "Text异长法a");
    // These methods do not use the intercept, so a zero must raise nothing for them.
    EXPECT_FALSE(is::MissingIntercept("平行四边形法", 0));
    EXPECT_FALSE(is::MissingIntercept("平视法", 0));
    EXPECT_FALSE(is::MissingIntercept("异长法", 2));
}

// ---- the calculation --------------------------------------------------------------------------

// The conductor LGJ-240/30 over the section of rows 1 .. 3 of these rows.
is::CalcInput sectionInput(const std::vector<is::SpanRow>& rows, const is::TowerInputs& towers, const std::string& method,
                           double a, double rulingSpan) {
    is::CalcInput in;
    // The calculation starts below the site temperature by the cooling compensation: -10 - 5 =
    // -15, and each step of 10 leads on to -5, 5 and so on. Results are indexed from 1, so
    // calcTemps[1] is -15.
    in.siteLowestTemp = -10;
    in.coolingCompensation = 5;
    in.tempStep = 10;
    in.tempCount = 2;
    in.designLowTemp = -20;
    in.designHighTemp = 40;
    in.wireWeight = 9.0437;
    in.wireArea = 275.96;
    in.wireModulus = 73000;
    in.table = stressTable();
    // The ruling span for the calculation is passed in separately and is not read back from the
    // section, so a caller has to give a value that fits its rows.
    in.table.chosenRulingSpan = rulingSpan;
    in.method = method;
    in.a = a;
    // Step 1 fills the section that the calculation relies on, so it has to run before the input
    // is used. EXPECT is used here because ASSERT returns without a value and cannot stand in a
    // function that returns one.
    const auto f = is::Step1(towers, rows, in.section);
    EXPECT_FALSE(f) << f->message;
    return in;
}

// Spans 300 (rising 30), 350 (falling 20), 280 (rising 45); observed from tower 2 to tower 3.
std::vector<is::SpanRow> inclinedRows() {
    return {{"1", "300", "30", "+"}, {"2", "350", "20", "-"}, {"3", "280", "45", "+"}, {"4", "", "", ""}};
}

TEST(InclinedSagRun, InclinedSectionThroughEveryStep) {
    is::CalcInput in = sectionInput(inclinedRows(), {"1", "4", "2", "3"}, "档端角度法", 8, 314.483);
    // Confirms that the ruling span handed to the helper is the one step 1 derives from these
    // rows; otherwise the expected figures below would belong to another section.
    EXPECT_EQ(in.section.rulingSpanText, "314.483");
    is::Run::Shown shown;
    const is::Results r = is::Compute(in, &shown);
    // Site temperatures -15 and -5; ruling stresses interpolated between 75 (σ低) and 55 (σ高) at
    // the span 314.483: σ低 = 80 - 10·114.483/200, σ高 = 60 - 10·114.483/200.
    EXPECT_EQ(r.calcTemps[1], -15);
    EXPECT_EQ(r.calcTemps[2], -5);
    const double low = 80 - 10 * 114.483 / 200, high = 60 - 10 * 114.483 / 200;
    // Between the design temperatures of -20 and 40 there are 60 degrees, so -15 lies 5/60 and -5
    // lies 15/60 of the way. With low = 74.276 and high = 54.276 the first stress is 74.276 - 20 ·
    // 5/60 = 72.609.
    EXPECT_NEAR(r.rulingStress[1], low + (high - low) * 5 / 60, 1e-12);
    EXPECT_NEAR(r.rulingStress[2], low + (high - low) * 15 / 60, 1e-12);
    EXPECT_NEAR(r.rulingTension[1], r.rulingStress[1] * 275.96, 1e-9);

    // From the separate script: line-bottom rises, their sums, the stresses in the blocks, the
    // length adjustments, the marking offsets and both sags, per temperature.
    struct Expected {
        // The columns are tied together. Height is the running sum of the rises (10.60556 -
        // 9.84191 = 0.76365), and offset is the running sum of the adjustments (0.001635 -
        // 0.002830 = -0.001195). The stress rises with the height by the unit weight: 72.45289 +
        // 9.0437/275.96 · 10.60556 = 72.80046. A change to one column therefore has to carry
        // through to its partner.
        double rise[3], height[3], stress[3], adjust[3], offset[3], sag[3], finalSag[3];
    };
    const Expected e[2] = {
        {{0, 10.6055593102, -9.84190934228},
         {0, 10.6055593102, 0.76364996797},
         {72.452894948, 72.8004579887, 72.4779211156},
         {0.00163501755861, -0.00282986513605, 0.00118438595376},
         {0.00163501755861, -0.00119484757744, -1.0461623674e-05},
         {5.11589148372, 6.90785591534, 4.48948786775},
         {5.10487144855, 6.9260720994, 4.48136663373}},
        {{0, 10.1759336686, -8.58332789966},
         {0, 10.1759336686, 1.59260576889},
         {69.1175466917, 69.4510301361, 69.1697392152},
         {0.00180758716272, -0.00285692825128, 0.00103893151771},
         {0.00180758716272, -0.00104934108856, -1.0409570848e-05},
         {5.36296479999, 7.24137025449, 4.70435405586},
         {5.35069968105, 7.25970252179, 4.69714328076}},
    };
    for (int k = 1; k <= 2; ++k) {
        const Expected& x = e[k - 1];
        for (int i = 1; i <= 3; ++i) {
            // Results are indexed by span and then temperature, both from 1, while the expected
            // arrays start at 0, hence the shifted j.
            const auto s = static_cast<std::size_t>(i), t = static_cast<std::size_t>(k);
            const std::size_t j = s - 1;
            EXPECT_NEAR(r.bottomRise[s][t], x.rise[j], 1e-9) << k << "," << i;
            EXPECT_NEAR(r.bottomHeight[s][t], x.height[j], 1e-9) << k << "," << i;
            EXPECT_NEAR(r.spanStress[s][t], x.stress[j], 1e-5) << k << "," << i;
            EXPECT_NEAR(r.lengthAdjust[s][t], x.adjust[j], 1e-7) << k << "," << i;
            EXPECT_NEAR(r.markOffset[s][t], x.offset[j], 1e-7) << k << "," << i;
            EXPECT_NEAR(r.spanSag[s][t], x.sag[j], 1e-6) << k << "," << i;
            EXPECT_NEAR(r.finalSpanSag[s][t], x.finalSag[j], 1e-9) << k << "," << i;
        }
    }
    // The observed span (row 2, h = -20 from tower 2 to 3): b = (2√f - √8)², θ = arctan((4√(8f)
    // - 4f - 20)/350), at -15 ℃ -2.92703814° = -2°55′37″, at -5 ℃ -3.02902600° = -3°01′44″.
    EXPECT_NEAR(r.sightB[1], 5.89582954987, 1e-5);
    // The as-completed intercept uses the as-completed sag: f = 7.25970 and a = 8 give (5.38877 -
    // 2.82843)² = 6.55534. The construction value for the same temperature is smaller, 6.521 in
    // the list below.
    EXPECT_NEAR(r.finalSightB[2], 6.55534042261, 1e-9);
    EXPECT_EQ(r.endAngleText[1], "-02°55′37″");
    EXPECT_EQ(r.endAngleText[2], "-03°01′44″");

    // List1: the towers after the first, -10℃ and 0℃ shown.
    ASSERT_EQ(shown.markOffsets.columns.size(), 3u);
    EXPECT_EQ(shown.markOffsets.columns[0], (is::ListColumn{"杆号", 600}));
    EXPECT_EQ(shown.markOffsets.columns[1], (is::ListColumn{"-10℃", 840}));
    EXPECT_EQ(shown.markOffsets.columns[2], (is::ListColumn{"0℃", 840}));
    // The row of a tower shows the offset at the end of the span before it, so tower 2 reads span
    // 1: 0.001635 becomes "0.002". For tower 4 the running sum is about -0.00001, which rounds to
    // zero but keeps its minus sign.
    const std::vector<std::vector<std::string>> offsets = {
        {"2", "0.002", "0.002"}, {"3", "-0.001", "-0.001"}, {"4", "-0.000", "-0.000"}};
    EXPECT_EQ(shown.markOffsets.rows, offsets);
    // List2 and List3: highest temperature first; the angle as its text, then b.
    const std::vector<is::ListColumn> angleColumns = {{"温度", 600}, {"最大弛度(m)", 1200}, {"角度法θ", 1400}, {"异长法b(m)", 1110}};
    EXPECT_EQ(shown.construction.columns, angleColumns);
    EXPECT_EQ(shown.asCompleted.columns, angleColumns);
    ASSERT_EQ(shown.construction.rows.size(), 2u);
    EXPECT_EQ(shown.construction.rows[0], (std::vector<std::string>{"0℃", "7.241", "-03°01′44″", "6.521"}));
    EXPECT_EQ(shown.construction.rows[1], (std::vector<std::string>{"-10℃", "6.908", "-02°55′37″", "5.896"}));
    EXPECT_EQ(shown.asCompleted.rows[1][1], "6.926");
    EXPECT_EQ(shown.asCompleted.rows[1][3], "5.930");
    // a = 8 lies between 0.408 and 1.853 times the first sag: no warning.
    EXPECT_TRUE(shown.warnings.empty());
}

TEST(InclinedSagRun, LevelSectionOfEqualSpansHasNoOffsets) {
    std::vector<is::SpanRow> rows;
    // The loop leaves span, height and rise empty in the last row, since no span follows tower 6.
    for (int i = 1; i <= 6; ++i) rows.push_back({std::to_string(i), i < 6 ? "300" : "", i < 6 ? "0." : "", i < 6 ? "+" : ""});
    is::CalcInput in = sectionInput(rows, {"1", "6", "3", "4"}, "平视法", 0, 300);
    in.tempCount = 3;
    is::Run::Shown shown;
    const is::Results r = is::Compute(in, &shown);
    for (int k = 1; k <= 3; ++k) {
        const auto t = static_cast<std::size_t>(k);
        // With equal level spans the first estimate already balances, so a single pass must do.
        // The comparisons that follow are exact because no correction may creep in.
        EXPECT_EQ(r.passes[t], 1) << k;
        for (int i = 1; i <= 5; ++i) {
            const auto s = static_cast<std::size_t>(i);
            EXPECT_EQ(r.bottomRise[s][t], 0);
            EXPECT_EQ(r.spanStress[s][t], r.rulingStress[t]);
            EXPECT_EQ(r.lengthAdjust[s][t], 0);
            EXPECT_EQ(r.markOffset[s][t], 0);
            EXPECT_EQ(r.spanSag[s][t], r.finalSpanSag[s][t]);
        }
    }
    // Column 0 holds the tower number, so the check starts at the second cell.
    for (const auto& row : shown.markOffsets.rows)
        for (std::size_t c = 1; c < row.size(); ++c) EXPECT_EQ(row[c], "0.000");
    // A level span: f = σ/γ·(cosh(γl/2σ) - 1); at -15 ℃ σ = 73.333..., γ = 9.0437/275.96, so
    // f = 5.02937 m; the sighting heights of a level span are f and f.
    EXPECT_EQ(shown.construction.rows, shown.asCompleted.rows);
    // The chosen ruling span of 300 lies midway in the table, giving 75 and 55 at the design
    // temperatures, and 75 - 20 · 5/60 = 73.333 at -15 ℃.
    EXPECT_NEAR(r.spanSag[1][1], 5.029371595, 1e-8);
    EXPECT_DOUBLE_EQ(r.levelSightHigh[1], r.spanSag[3][1]);
    EXPECT_DOUBLE_EQ(r.levelSightLow[1], r.spanSag[3][1]);
    const std::vector<is::ListColumn> levelColumns = {
        {"温度", 560}, {"最大弛度(m)", 1170}, {"高端平视高差(m)", 1530}, {"低端平视高差(m)", 1530}};
    EXPECT_EQ(shown.construction.columns, levelColumns);
    // Rows 10℃, 0℃, -10℃ (the shown temperatures) from the top.
    ASSERT_EQ(shown.construction.rows.size(), 3u);
    EXPECT_EQ(shown.construction.rows[0][0], "10℃");
    EXPECT_EQ(shown.construction.rows[2][0], "-10℃");
}

// With a step of 5 the two temperature scales overlap: -10 is the second calculated temperature
// but the first one shown. Mixing them up would still give plausible headings, and this test is
// there to catch that.
TEST(InclinedSagRun, ShownTemperaturesAreTheSiteTemperatures) {
    is::CalcInput in = sectionInput(inclinedRows(), {"1", "4", "2", "3"}, "平行四边形法", 0, 314.483);
    in.siteLowestTemp = -10;
    in.coolingCompensation = 5;
    in.tempStep = 5;
    in.tempCount = 3;
    is::Run::Shown shown;
    const is::Results r = is::Compute(in, &shown);
    EXPECT_EQ(r.calcTemps[1], -15);
    EXPECT_EQ(r.calcTemps[2], -10);
    EXPECT_EQ(r.calcTemps[3], -5);
    std::vector<std::string> columns, rows;
    for (const auto& c : shown.markOffsets.columns) columns.push_back(c.caption);
    for (const auto& row : shown.construction.rows) rows.push_back(row[0]);
    EXPECT_EQ(columns, (std::vector<std::string>{"杆号", "-10℃", "-5℃", "0℃"}));
    EXPECT_EQ(rows, (std::vector<std::string>{"0℃", "-5℃", "-10℃"}));
    // This method has no sighting value of its own, so the list stops after the sag column.
    EXPECT_EQ(shown.construction.columns, (std::vector<is::ListColumn>{{"温度", 600}, {"最大弛度(m)", 1200}}));
}

TEST(InclinedSagRun, WarningsOnTheInterceptAgainstTheFirstSag) {
    is::CalcInput in = sectionInput(inclinedRows(), {"1", "4", "2", "3"}, "异长法", 1, 314.483);
    // The limits follow the sag of the observed span, row 2, at the first temperature, here about
    // 6.908. The intercept of 1 is only a placeholder, since the loop sets its own for each case.
    const double f1 = is::Compute(in).spanSag[2][1];
    struct Case {
        double a;
        std::vector<std::string> warnings;
    };
    // Both limits belong to the permitted range, so the exact products raise nothing and a
    // relative step of 1e-9 beyond them does. The message carries the limit itself with trailing
    // zeros dropped: 0.408 · 6.90786 = 2.818 and 1.853 · 6.90786 = 12.800, shown as 12.8.
    const std::vector<Case> cases = {
        {0.408 * f1, {}},
        {0.408 * f1 * (1 - 1e-9), {" 视线切点位置超出推荐范围,  观测端垂直截距不宜小于最大弛度的0.408倍=2.818"}},
        {1.853 * f1, {}},
        {1.853 * f1 * (1 + 1e-9), {" 视线切点位置超出推荐范围,  观测端垂直截距不宜大于最大弛度的1.853倍=12.8"}},
    };
    for (const Case& c : cases) {
        in.a = c.a;
        is::Run::Shown shown;
        is::Compute(in, &shown);
        std::vector<std::string> texts;
        // A warning does not stop the calculation: it is collected next to the lists and the call
        // still returns, unlike the RunFailure thrown when the section cannot settle.
        for (const auto& w : shown.warnings) {
            texts.push_back(w.message);
            EXPECT_EQ(w.title, "参数检查");
        }
        EXPECT_EQ(texts, c.warnings) << c.a;
    }
}

TEST(InclinedSagRun, SagTableStressesComeFromTheLevelSpanSags) {
    // Sags of the sag table as a level span of 200 m and 400 m hangs them at the stresses of the
    // stress table: f = σ/γ·(cosh(γL/2σ) - 1) with γ = 9.0437/275.96.
    is::CalcInput stress = sectionInput(inclinedRows(), {"1", "4", "2", "3"}, "平行四边形法", 0, 314.483);
    // A copy, so both runs share section, wire and temperatures and differ only in the kind of
    // table.
    is::CalcInput sag = stress;
    sag.table.kind = "弛度表";
    const double g = 9.0437 / 275.96;
    auto f = [g](double sigma, double l) { return sigma / g * (std::cosh(g * l / (2 * sigma)) - 1); };
    sag.table.sagSmallLow = f(80, 200);
    sag.table.sagLargeLow = f(70, 400);
    sag.table.sagSmallHigh = f(60, 200);
    sag.table.sagLargeHigh = f(50, 400);
    const is::Results a = is::Compute(stress), b = is::Compute(sag);
    // The sag curve has no closed solution for σ, so recovering the stress is numerical. That is
    // why 1e-6 is allowed here, where the direct interpolation above is held to 1e-12.
    EXPECT_NEAR(b.rulingStress[1], a.rulingStress[1], 1e-6);
    EXPECT_NEAR(b.rulingStress[2], a.rulingStress[2], 1e-6);
}

TEST(InclinedSagRun, ASectionThatCannotSettleEndsInBoundedTime) {
    // Six slack spans of 1000 m over large height differences.
    std::vector<is::SpanRow> rows;
    const char* heights[] = {"150", "120", "160", "140", "170", "130"};
    // The rises alternate in sign, so neighbouring spans pull against each other. The stresses set
    // below are only about 15 to 20 MPa at the ruling span of 1000.
    for (int i = 1; i <= 7; ++i)
        rows.push_back({std::to_string(i), i < 7 ? "1000" : "", i < 7 ? heights[i - 1] : "", i % 2 ? "+" : "-"});
    // Seven is odd, so the loop gave the last row a "+", which is cleared to match a normalised
    // last row.
    rows.back().rise = "";
    is::CalcInput in = sectionInput(rows, {"1", "7", "2", "3"}, "平行四边形法", 0, 1000);
    in.table.spanSmall = 200;
    in.table.spanLarge = 1000;
    in.table.stressSmallLow = 30;
    in.table.stressLargeLow = 20;
    in.table.stressSmallHigh = 25;
    in.table.stressLargeHigh = 15;
    const auto began = std::chrono::steady_clock::now();
    try {
        is::Compute(in);
        // Returning normally is the failure here: the calculation must give up with its own
        // exception, not hand back figures that never settled.
        ADD_FAILURE() << "the iteration settled";
    } catch (const is::RunFailure& f) {
        EXPECT_EQ(f.failure.message, "数据有误,无法继续!");
        EXPECT_EQ(f.failure.title, "参数错误");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(5));
}

TEST(InclinedSagRun, StopInsideTheIterationEndsTheCycle) {
    is::CalcInput in = sectionInput(inclinedRows(), {"1", "4", "2", "3"}, "平行四边形法", 0, 314.483);
    is::Run run(in, true);
    int polls = 0;
    // The callback is asked once per pass, so answering true on the third call leaves three passes
    // counted. The false result tells the caller that the cycle was cut short.
    EXPECT_FALSE(run.cycle(1, [&] { return ++polls >= 3; }));
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(run.results().passes[1], 3);
    // The steps after the iteration ran: the as-completed sags are there.
    EXPECT_GT(run.results().finalSpanSag[1][1], 0);
}

TEST(InclinedSagRun, TraceItemsWithTheirBreaks) {
    is::CalcInput in = sectionInput(inclinedRows(), {"1", "4", "2", "3"}, "平视法", 0, 314.483);
    in.tempCount = 1;
    is::Run run(in, true);
    // An empty callback stands for no stop request, so the cycle runs until it settles. The trace
    // is read only after finish.
    run.cycle(1, {});
    run.finish();
    const std::vector<std::string>& t = run.trace();
    ASSERT_GE(t.size(), 6u);
    EXPECT_EQ(t[0], "实际温度_1=-15");
    EXPECT_EQ(t[1], "\r");
    EXPECT_EQ(t[2], "\r");
    EXPECT_EQ(t[3], "实际应力_1=72.609");
    auto has = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) != t.end(); };
    EXPECT_TRUE(has("线底高差_1,(档1)=0.000"));
    EXPECT_TRUE(has("线底高差_1,(档2)=10.606"));
    EXPECT_TRUE(has("线底高差和_1,(档3)=0.764"));
    EXPECT_TRUE(has("各档应力_1,(档2)=72.800"));
    // The text would be 0.002 for span 1, whose offset is 0.001635, but the trace must not carry
    // that item. Span 2 shows that the figure traced is the running offset, -0.001195, and not the
    // span's own adjustment of -0.002830.
    EXPECT_FALSE(has("各档移印长度_1,(档1)=0.002"));
    EXPECT_TRUE(has("各档移印长度_1,(档2)=-0.001"));
    EXPECT_TRUE(has("无串最大弛度_1,(档2)=6.908"));
    EXPECT_TRUE(has("竣工无串最大弛度_1,(档2)=6.926"));
    // 高端平视高差 = (20/(4f) + 1)²·f with f = 6.90785591534.
    EXPECT_TRUE(has("高端平视高差_1=20.527"));
    // The lower end takes the same formula with a minus sign: (1 - 20/(4f))² · f = 0.27618² ·
    // 6.90786 = 0.527. The two values always differ by the height difference, here 20.
    EXPECT_TRUE(has("低端平视高差_1=0.527"));
}

// ---- the record ----------------------------------------------------------------------------------

TEST(InclinedSagRecord, FieldsByMethodTemperatureCountAndTableKind) {
    is::CalcInput in = sectionInput(inclinedRows(), {"1", "4", "2", "3"}, "平行四边形法", 5, 314.483);
    in.tempCount = 3;
    const is::Results r = is::Compute(in);
    is::RecordTexts texts;
    texts.method = "平行四边形法";
    texts.a = "5";
    // The texts stand in the order large span, small span, then small and large span at low
    // temperature, then the same pair at high temperature. The checks on 400 and 50 below would
    // catch a swap.
    texts.stressTable = {"400", "200", "80", "70", "60", "50"};
    const std::vector<is::RecordField> fields = is::RecordFields(in, r, texts);
    const std::vector<std::string> names = is::RecordFieldNames();
    ASSERT_EQ(fields.size(), names.size());
    ASSERT_EQ(names.size(), 136u);  // with the four fields of the record head, 140
    // Every field is present in a fixed order even when it has no value, so the two lists can be
    // compared position by position.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(fields[i].name, names[i]);
    auto value = [&](const std::string& name) {
        for (const auto& f : fields)
            if (f.name == name) return f.value;
        // Without this an unknown name would return an empty value and quietly satisfy the checks
        // that expect one. The second lookup below returns a marker text for the same reason.
        ADD_FAILURE() << name;
        return std::optional<std::string>();
    };
    // An intercept of 5 was given, but this method does not use it, so the field stays empty.
    EXPECT_EQ(value("观测端垂直截距(m)"), std::nullopt);
    EXPECT_EQ(value("T1(℃)"), "-10");
    EXPECT_EQ(value("T3(℃)"), "10");
    EXPECT_EQ(value("T4(℃)"), std::nullopt);
    EXPECT_EQ(value("f1(m)"), "6.908");
    EXPECT_EQ(value("竣工f1(m)"), "6.926");
    EXPECT_EQ(value("b1(m)"), std::nullopt);
    EXPECT_EQ(value("f4(m)"), std::nullopt);
    EXPECT_EQ(value("应力表中较大档距 L大(m)"), "400");
    EXPECT_EQ(value("较大档距较高温度应力 σ大高(MPa)"), "50");
    EXPECT_EQ(value("弛度表中较大档距 L大(m)"), std::nullopt);
    EXPECT_EQ(value("观测档档距(m)"), "350");
    // The height is recorded without its sign; the direction is kept by the field that says which
    // end is higher.
    EXPECT_EQ(value("线高差(m)"), "20");
    EXPECT_EQ(value("观测端高低"), "较高");

    // The span-end angle method in a sag-table document.
    in.method = "档端角度法";
    in.table.kind = "弛度表";
    texts.method = "档端角度法";
    texts.sagTable = {"400", "200", "2", "6", "3", "8"};
    // The results were computed for the parallelogram method, so the angle text is set by hand on
    // a copy. Only the choice of fields is tested here, not the angle.
    is::Results angles = r;
    angles.endAngleText[1] = "-02°55′37″";
    const std::vector<is::RecordField> second = is::RecordFields(in, angles, texts);
    auto value2 = [&](const std::string& name) {
        for (const auto& f : second)
            if (f.name == name) return f.value;
        return std::optional<std::string>("<missing>");
    };
    EXPECT_EQ(value2("观测端垂直截距(m)"), "5");
    EXPECT_EQ(value2("θ1"), "-02°55′37″");
    EXPECT_TRUE(value2("b1(m)").has_value());
    EXPECT_EQ(value2("高端平视高差1(m)"), std::nullopt);
    EXPECT_EQ(value2("弛度表中较小档距 L小(m)"), "200");
    // The stress texts are still filled in, so the empty field shows that the table kind decides
    // and not whether a text is present.
    EXPECT_EQ(value2("应力表中较小档距 L小(m)"), std::nullopt);
}

TEST(InclinedSagRecord, MarkingColumnsOfTheRowsInsideTheSectionOnly) {
    // Towers 10 .. 20, the section 12 .. 18.
    std::vector<is::SpanRow> rows;
    for (int t = 10; t <= 20; ++t) rows.push_back({std::to_string(t), t < 20 ? "300" : "", t < 20 ? "10" : "", t % 2 ? "+" : "-"});
    rows.back().rise = "";
    is::CalcInput in = sectionInput(rows, {"12", "18", "14", "15"}, "平行四边形法", 0, 300);
    in.tempCount = 2;
    const is::Results r = is::Compute(in);
    std::vector<std::string> towers;
    for (const auto& row : rows) towers.push_back(row.towerNo);
    // The answer runs parallel to the list of towers, one entry per row of the work table, and a
    // row outside the section has no entry at all.
    const std::vector<is::MarkingRow> marks = is::MarkingColumns(towers, in, r);
    ASSERT_EQ(marks.size(), 11u);
    for (int t : {10, 11, 19, 20}) EXPECT_FALSE(marks[static_cast<std::size_t>(t - 10)]) << t;
    ASSERT_TRUE(marks[2]);
    // The section's first tower is where the offsets start from, so it shows zero for each
    // calculated temperature. The third column is empty because only two temperatures were asked
    // for.
    EXPECT_EQ((*marks[2])[0], "0.000");
    EXPECT_EQ((*marks[2])[1], "0.000");
    EXPECT_EQ((*marks[2])[2], std::nullopt);
    // Tower 13 ends the section's first span (row 3), tower 18 its last (row 8).
    for (int t = 13; t <= 18; ++t) {
        const auto& m = marks[static_cast<std::size_t>(t - 10)];
        ASSERT_TRUE(m) << t;
        const auto row = static_cast<std::size_t>(t - 10);  // the span that ends at t: row t - 10
        // The offsets are indexed by the row in the whole table, not by position in the section:
        // tower 13 closes the section's first span, yet reads index 3. Sections that begin at row
        // 1 would not show the difference.
        EXPECT_EQ((*m)[0], kesta::common::FormatPattern(r.markOffset[row][1], "###0.000")) << t;
        EXPECT_TRUE((*m)[1].has_value());
        EXPECT_EQ((*m)[9], std::nullopt);
    }
    // Field numbers start at 1, so this name belongs to index 9 of a marking row.
    EXPECT_EQ(is::MarkingField(10), "移印长度10(m)");
}

}  // namespace
