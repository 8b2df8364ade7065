// The jumper lengths, worked by hand from the parabola on its chord: the tension-string angle
// θ = arctan T of each side, the clamp reach u and drop v, the chord components and the sag.
#include "calc/n/jumper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/numbers/arith.h"

namespace kesta::calc::n::jumper {
namespace {

// Angles reach Input in radians, so tests multiply degrees by this factor, as in 30 * Deg for β.
constexpr double Deg = 3.14159265358979 / 180;

// Fills only what the tests share. The layout code is stored as given, not derived from the three
// option texts, so a caller must pass a code that agrees with them (12 goes with "1" and No). The
// sags, spacings and the two grid rows are left to each test; β stays 0 unless set, and the
// cleared Empty flags mark that zero as entered.
Input base(int layout, const std::string& count, const std::string& two, const std::string& pair = Side) {
    Input in;
    in.subConductorCount = count;
    in.twoSections = two;
    in.pairArrangement = pair;
    in.tensionStringCount = "1";
    in.leftRelation = Higher;
    in.rightRelation = Higher;
    in.layout = layout;
    in.w = 10;
    in.g = 0.1;
    in.betaEmpty = false;
    in.phiEmpty = false;
    in.S = 2;
    return in;
}

// Collects the trace through the callback in the order Calculate emits it. The lengths go to the
// caller's object, so a test can fill it beforehand and see what the calculation leaves untouched.
std::vector<std::string> traced(const Input& in, Lengths& out) {
    std::vector<std::string> items;
    Calculate(in, out, [&](const std::string& s) { items.push_back(s); });
    return items;
}

// The second digit is 1 for two sections and 2 for one. The pair arrangement counts only for two
// sub-conductors, where an empty text falls in with the vertical codes 31 and 32. A count that is
// empty or not 1, 2 or 4 keeps the previous code, as the last two rows show.
TEST(JumperLayout, CodesFollowTheOptions) {
    struct Case {
        const char *count, *two, *pair;
        int previous, layout;
    } cases[] = {
        {"1", "是", "", 0, 11},     {"1", "否", "水平", 0, 12}, {"2", "是", "水平", 0, 21}, {"2", "否", "水平", 0, 22},
        {"2", "是", "垂直", 0, 31}, {"2", "否", "", 0, 32},     {"4", "是", "", 0, 41},     {"4", "否", "垂直", 0, 42},
        {"", "是", "", 41, 41},     {"3", "否", "", 22, 22},
    };
    for (const Case& c : cases) EXPECT_EQ(LayoutOf(c.count, c.two, c.pair, c.previous), c.layout) << c.count << c.two << c.pair;
}

// The column count is one for the code, one for each sub-conductor's string length, three for l, h
// and H, and one more for the sag with two sections: 1 + 1 + 3 = 5 for a single conductor in one
// section, 1 + 4 + 3 + 1 = 9 for four in two.
TEST(JumperLayout, GridColumnsAndSymbols) {
    const auto one = GridColumns("1", false);
    ASSERT_EQ(one.size(), 5u);
    EXPECT_EQ(one[1].widthTwips, 1260);
    EXPECT_EQ(one[4].caption, "水平张力(kN/根)");
    const auto four = GridColumns("4", true);
    ASSERT_EQ(four.size(), 9u);
    EXPECT_EQ(four[4].caption, "耐张串长度(m)");
    EXPECT_EQ(four[8].caption, "设计跳线弛度(m)");
    EXPECT_EQ(GridColumns("2", true).size(), 7u);
    EXPECT_TRUE(GridColumns("", true).empty());
    EXPECT_EQ(GridSymbols(31), (std::vector<std::string>{"代号", "λ上", "λ下", "l", "h", "H", "f 设计"}));
    EXPECT_EQ(GridSymbols(22), (std::vector<std::string>{"代号", "λ内", "λ外", "l", "h", "H"}));
    EXPECT_EQ(GridSymbols(41)[4], "λ内下");
    EXPECT_TRUE(GridSymbols(0).empty());
}

// Layout 12, β = 0, both sides alike: cos = 1, T = (5 − 25·0.5/300)·0.09/20 + 3/40 = 0.0973125,
// u = 5 cos θ = 4.976493, Lx = 2u + 2 = 11.952985, v = 5 sin θ = 0.484275, a = f = 2 − v,
// L = Lx + 8 f²/(3 Lx) = 12.465531.
TEST(JumperCalculate, OneSectionInThePlaneOfTheLine) {
    Input in = base(12, "1", No);
    in.F = 2;
    // A one-section row reads string length, span, height difference, tension. The tension is in
    // kN while w is in N/m, so w enters as 0.01 kN/m: the 3/40 of T is 0.01 · 300 / (2 · 20), and
    // 0.09 is g − 0.01.
    in.left = {"5", "300", "0", "20"};
    in.right = in.left;
    Lengths out;
    out.left = {7, 7, 7, 7};
    const auto trace = traced(in, out);
    // A single conductor still fills all four places with the same length.
    for (double v : out.total) EXPECT_NEAR(v, 12.465531, 1e-6);
    EXPECT_EQ(out.left[0], 7) << "a one-section calculation keeps the section lengths";
    // Six groups of five items, four values and an empty closing string, so group k starts at
    // index 5k. The checks below rely on this stride.
    ASSERT_EQ(trace.size(), 30u);
    EXPECT_EQ(trace[0], "cos左=1.000");
    EXPECT_EQ(trace[4], "");
    EXPECT_EQ(trace[5], "Lax=11.953");
    EXPECT_EQ(trace[10], "Lay=0.000");
    EXPECT_EQ(trace[20], "fa=1.516");
    EXPECT_EQ(trace[25], "La=11.953") << "the last group carries the chords";
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string()), 6);
}

TEST(JumperCalculate, WorkedLayouts) {
    struct Case {
        const char* name;
        Input in;
        std::array<double, 4> total, left, right;
    };
    std::vector<Case> cases;
    {
        // The relation gives h its sign in the slope of the string: the left side, where this
        // tower is higher, adds 20 / 300, and the right side, where it is lower, takes off 10 /
        // 250 = 0.04.
        Input in = base(12, "1", No);
        in.beta = 30 * Deg;
        in.F = 3;
        in.rightRelation = Lower;
        in.left = {"5", "300", "20", "20"};
        in.right = {"6", "250", "10", "25"};
        cases.push_back({"12 turned, right side lower", in, {13.889655, 13.889655, 13.889655, 13.889655}, {}, {}});
    }
    {
        // For a vertical pair, places 1 and 2 hold the upper conductor and 0 and 3 the lower one.
        // The right strings are 5 m above and 5.2 m below, so the two values differ.
        Input in = base(32, "2", No, Above);
        in.beta = 30 * Deg;
        in.F = 3;
        in.z = 0.4;
        in.rightRelation = Lower;
        in.left = {"5", "5", "300", "20", "20"};
        in.right = {"5", "5.2", "250", "10", "25"};
        cases.push_back({"32", in, {13.194294, 13.089262, 13.089262, 13.194294}, {}, {}});
    }
    {
        // With two sections each side has its own sag, the fifth entry of its row, and the total
        // is the sum of the sections: 8.709060 + 9.421332 = 18.130392.
        Input in = base(11, "1", Yes);
        in.beta = 30 * Deg;
        in.X = 1.0;
        in.M = 3;
        in.phi = 5 * Deg;
        in.rightRelation = Lower;
        in.left = {"5", "300", "20", "20", "1.5"};
        in.right = {"6", "250", "10", "25", "1.2"};
        cases.push_back({"11", in, {18.130392, 18.130392, 18.130392, 18.130392},
                         {8.709060, 8.709060, 8.709060, 8.709060}, {9.421332, 9.421332, 9.421332, 9.421332}});
    }
    {
        Input in = base(41, "4", Yes);
        in.w = 15;
        in.g = 0.12;
        in.beta = 20 * Deg;
        in.S = 2.5;
        in.z = 0.45;
        in.X = 1.2;
        in.Y = 0.5;
        in.M = 3;
        in.phi = 10 * Deg;
        // Eight different string lengths give four different results, so a mix-up of conductors or
        // sides shows in the numbers.
        in.left = {"5", "5.1", "5.2", "5.3", "300", "20", "20", "1.5"};
        in.right = {"5.05", "5.15", "5.25", "5.35", "260", "5", "22", "1.4"};
        cases.push_back({"41", in, {17.815466, 18.072382, 18.102627, 18.081441},
                         {8.831789, 8.964320, 8.974044, 8.950505}, {8.983677, 9.108062, 9.128583, 9.130936}});
    }
    // The same geometry with one and with two tension strings: the count changes the lengths of a
    // horizontal pair, here by about 0.03 m. The pair takes places 0 and 1 for the outer
    // conductor, 2 and 3 for the inner.
    for (const char* strings : {"1", "2"}) {
        Input in = base(21, "2", Yes);
        in.tensionStringCount = strings;
        in.z = 0.4;
        in.X = 0.6;
        in.M = 3;
        in.left = {"5.0", "5.1", "300", "20", "20", "1.5"};
        in.right = {"5.0", "5.1", "300", "0", "20", "1.5"};
        const bool one = std::string(strings) == "1";
        cases.push_back({one ? "21, one string" : "21, two strings", in,
                         one ? std::array<double, 4>{17.613263, 17.613263, 17.493511, 17.493511}
                             : std::array<double, 4>{17.645584, 17.645584, 17.526197, 17.526197},
                         {}, {}});
    }
    for (const Case& c : cases) {
        Lengths out;
        Calculate(c.in, out);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(out.total[k], c.total[k], 1e-6) << c.name << " total " << k;
            // An empty expected section list is all zeros and means that only the totals are
            // compared.
            if (c.left[0] != 0) {
                EXPECT_NEAR(out.left[k], c.left[k], 1e-6) << c.name << " left " << k;
                EXPECT_NEAR(out.right[k], c.right[k], 1e-6) << c.name << " right " << k;
            }
        }
    }
}

TEST(JumperCalculate, TwoSectionTraceHasTenGroups) {
    Input in = base(11, "1", Yes);
    in.X = 1;
    in.M = 3;
    in.left = {"5", "300", "20", "20", "1.5"};
    in.right = in.left;
    Lengths out;
    const auto trace = traced(in, out);
    // Eleven groups of five: one group common to both sides, five for the left from index 5, then
    // five for the right from index 30.
    EXPECT_EQ(trace.size(), 55u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string()), 11);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(trace[5].rfind("Lax左=", 0), 0u);
    EXPECT_EQ(trace[30].rfind("Lax右=", 0), 0u);
    EXPECT_EQ(trace[50].rfind("La右=", 0), 0u);
}

// A one-section sag smaller than the clamp's drop (v = 0.484) has no real lowest point.
TEST(JumperCalculate, SagAboveTheClampIsAnArithmeticFault) {
    Input in = base(12, "1", No);
    // The height from the clamp to the lowest point comes out as 0.3 − 0.484 = −0.184 m.
    in.F = 0.3;
    in.left = {"5", "300", "0", "20"};
    in.right = in.left;
    Lengths out;
    EXPECT_THROW(Calculate(in, out), common::ArithmeticError);
}

TEST(JumperCheck, RefusalsInOrder) {
    // Each case changes one copy of this input. It has to pass Check unchanged, or a case could be
    // refused for a reason other than its own edit.
    auto valid21 = [] {
        Input in = base(21, "2", Yes);
        in.z = 0.4;
        in.X = 0.6;
        in.M = 3;
        in.zShown = in.xShown = in.mShown = in.phiShown = true;
        in.left = {"5.0", "5.1", "300", "20", "20", "1.5"};
        in.right = in.left;
        return in;
    };
    ASSERT_FALSE(Check(valid21()).has_value());
    struct Case {
        const char* name;
        std::function<void(Input&)> change;
        std::string message, title, focus;
        // Grid position of the refused cell, 0 for a failure outside the grid. Row 2 is the left
        // side and row 3 the right; the column is the index in the side's list plus one, because
        // column 0 holds the row captions, so right[3] is column 4.
        int row = 0, column = 0;
    } cases[] = {
        {"X = z/2 passes", [](Input& in) { in.X = 0.2; }, "", "", ""},
        {"X < z/2", [](Input& in) { in.X = 0.19; }, " 水平双分裂 X 不应小于 Z/2 ", "参数错误", "Text_x"},
        {"two strings need no z/2", [](Input& in) { in.X = 0.1, in.tensionStringCount = "2"; }, "", "", ""},
        {"φ of 15° passes", [](Input& in) { in.phi = 15 * Deg; }, "", "", ""},
        {"φ over 15°", [](Input& in) { in.phi = 15.0001 * Deg; }, " 本程序限制 φ 在 15°以内 ", "参数无效", "Text_φ"},
        {"φ empty", [](Input& in) { in.phiEmpty = true; }, " 请输入 跳线绝缘子串倾斜角 φ(度) (无倾斜请输入零) ",
         "缺少参数", "Text_φ"},
        {"β empty", [](Input& in) { in.betaEmpty = true; }, " 请输入 线路转角(度) (无转角请输入零) ", "缺少参数", "Text_β"},
        {"h of 0 passes", [](Input& in) { in.right[3] = "0"; }, "", "", ""},
        {"h empty", [](Input& in) { in.right[3] = ""; }, " 请输入 右侧高差 h(m) (无高差请输入零) ", "缺少参数",
         GridName, 3, 4},
        {"λ外 missing", [](Input& in) { in.left[1] = "abc"; }, " 请输入 外子导线对应左侧耐张串长度 λ外(m) ", "缺少参数",
         GridName, 2, 2},
        {"F of the right side", [](Input& in) { in.right[5] = ""; }, " 请输入 右侧设计跳线弛度 F(m) ", "缺少参数",
         GridName, 3, 6},
        {"left before the height rows", [](Input& in) { in.left[4] = "0", in.leftRelation = ""; },
         " 请输入 左侧水平张力(N/根) ", "缺少参数", GridName, 2, 5},
        {"left relation", [](Input& in) { in.leftRelation = ""; }, " 请选择 本塔悬挂点相对于左侧杆塔高低 ", "缺少参数", ""},
        {"tension strings", [](Input& in) { in.tensionStringCount = ""; }, " 请选择 耐张串数 ", "缺少参数", ""},
    };
    // An empty message marks an input that must pass. The limits themselves pass: X = 0.4 / 2 and
    // φ = 15°. A height difference of "0" counts as entered, but a tension of "0" counts as
    // missing, as does text that is no number.
    for (const Case& c : cases) {
        Input in = valid21();
        c.change(in);
        const auto f = Check(in);
        if (c.message.empty()) {
            EXPECT_FALSE(f.has_value()) << c.name << ": " << (f ? f->message : "");
            continue;
        }
        // Stops the test before the empty optional is read below.
        ASSERT_TRUE(f.has_value()) << c.name;
        EXPECT_EQ(f->message, c.message) << c.name;
        EXPECT_EQ(f->title, c.title) << c.name;
        EXPECT_EQ(f->focus, c.focus) << c.name;
        EXPECT_EQ(f->row, c.row) << c.name;
        EXPECT_EQ(f->column, c.column) << c.name;
    }
    Input four = base(42, "4", No);
    four.F = 2;
    four.z = 0.45;
    four.zShown = true;
    // The third string length is blank on both sides, since the right row is a copy; the left one
    // is reported.
    four.left = {"5", "5", "", "5", "300", "0", "20"};
    four.right = four.left;
    const auto f = Check(four);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->message, " 请输入 子导线c对应左侧耐张串长度 λc(m) ");
    EXPECT_EQ(f->column, 3);
}

TEST(JumperResults, ListAndFieldsOfALayout) {
    Lengths v;
    // The values differ within each list, so every expected text or number below identifies the
    // place it was read from.
    v.total = {0.5, 1234.5678, 0, 2};
    v.left = {1, 2, 3, 4};
    v.right = {5, 6, 7, 8};
    // Layout 31 shows places 1 and 3, upper then lower, hence 2.000 and 4.000 from the left list.
    const ResultList l31 = JumperLengthList(31, v);
    EXPECT_EQ(l31.headings, (std::vector<std::string>{"名称", "上", "下"}));
    ASSERT_EQ(l31.rows.size(), 3u);
    EXPECT_EQ(l31.rows[0], (std::vector<std::string>{"左侧跳线长度(m)", "2.000", "4.000"}));
    EXPECT_EQ(l31.rows[2], (std::vector<std::string>{"总跳线长度(m)", "1234.568", "2.000"}));
    // One section has no left or right rows, and a zero length is printed as 0.000.
    const ResultList l42 = JumperLengthList(42, v);
    ASSERT_EQ(l42.rows.size(), 1u);
    EXPECT_EQ(l42.rows[0], (std::vector<std::string>{"总跳线长度(m)", "0.500", "1234.568", "0.000", "2.000"}));
    EXPECT_TRUE(JumperLengthList(0, v).rows.empty());

    // Fields run left pair, right pair, total pair; the inner conductor reads place 2, so its
    // total is 0 here.
    const auto f21 = ResultFields(21);
    ASSERT_EQ(f21.size(), 6u);
    EXPECT_EQ(f21[1].name, "内左跳线长(m)");
    EXPECT_EQ(f21[1].of(v), 3);
    EXPECT_EQ(f21[5].name, "内总跳线长(m)");
    EXPECT_EQ(f21[5].of(v), 0);
    const auto f12 = ResultFields(12);
    ASSERT_EQ(f12.size(), 1u);
    EXPECT_EQ(f12[0].name, "总跳线长(m)");
    EXPECT_EQ(f12[0].of(v), 0.5);
    const auto f31 = ResultFields(31);
    EXPECT_EQ(f31[2].name, "上右跳线长(m)");
    EXPECT_EQ(f31[2].of(v), 6);
    EXPECT_EQ(AllResultFields().size(), 27u);
    EXPECT_EQ(AllResultFields()[26], "内下总跳线长(m)");
    EXPECT_EQ(AllStringAndSpanFields().size(), 22u);
    // The four-conductor row follows the order of the result places. The two-conductor row below
    // lists the inner string first although the results keep the outer one first, so a column
    // index cannot serve as a result index. It also has no sag column, since one section takes its
    // sag from Input::F.
    EXPECT_EQ(GridFields(41, 3), (std::vector<std::string>{"λ外下右(m)", "λ外上右(m)", "λ内上右(m)", "λ内下右(m)",
                                                           "l右(m)", "h右(m)", "H右(kN)", "F右(m)"}));
    EXPECT_EQ(GridFields(22, 2), (std::vector<std::string>{"λ内左(m)", "λ外左(m)", "l左(m)", "h左(m)", "H左(kN)"}));
}

}  // namespace
}  // namespace kesta::calc::n::jumper
