// The cliff cut by segments: the worked examples of two, three and four segments with their
// slice counts and trace, the checks in order (the grid row by row, the offending cell named),
// the stored form of a section value, and the slice budget.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "calc/c/cliff_cut.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::c::cliff_cut {
namespace {

using Section = std::array<const char*, Quantities>;  // L, H, F, A, C, E as typed

// Each section lists its values in the order L, H, F, A, C, E, and the position in the list is the
// quantity's index in the grid. They stay text because Check is what reads them into numbers.
const Section First = {"5", "3", "2", "4", "6", "3"};
const Section Second = {"10", "5", "3", "6", "8", "4"};
const Section Third = {"8", "4", "2.5", "5", "7", "3.5"};

// Builds a complete valid input. α is held twice, as typed in degrees and in radians, and both
// must be changed together, as the alpha helper further down does.
Inputs cut(const std::vector<Section>& sections, double alphaDegrees = 30) {
    Inputs in;
    in.gamma = 1.8;
    in.alphaEmpty = false;
    in.alphaTyped = alphaDegrees;
    in.alpha = alphaDegrees * 3.14159265358979 / 180;
    in.Lend = 4;
    // There is one segment more than there are sections: the last segment has no section of its
    // own after it and takes its width from Lend.
    in.n = static_cast<int>(sections.size()) + 1;
    // The grid is stored by quantity first and section second, the transpose of the lists above.
    // Section i therefore lies at cells[q][i − 1].
    for (const Section& s : sections)
        for (int q = 0; q < Quantities; ++q) in.cells[static_cast<std::size_t>(q)].push_back(s[static_cast<std::size_t>(q)]);
    return in;
}

// Check does more than validate: it fills the Sections that Compute reads, so it has to run first
// and succeed.
TEST(CliffCut, WorkedExamples) {
    struct Case {
        const char* what;
        Inputs in;
        // Only the segments between two sections are sliced. With one section there are just the
        // two end pieces, each area · width / 3, and the count is 0.
        std::int64_t slices;
        const char* V;
        const char* P;
        std::vector<std::string> trace;
    };
    // The section area is (H + F)·C/2 + F·E/2 + A·H·sin α/2; for First at 30° this is 15 + 3 + 3 =
    // 21. The trace names the two end volumes and the total, so in the three-segment row the
    // sliced middle accounts for 420.724 − 35 − 60.667 = 325.057. P is the total times γ: 63 · 1.8
    // = 113.4.
    const Case cases[] = {
        // S1 = (5·6/2 + 3·2/2) + 4·3·½/2 = 21: V1 = 21·5/3, Vn = 21·4/3.
        {"two segments", cut({First}), 0, "63.0", "113.4",
         {"V12=35.000", "Vn2=28.000", "", "", "ΣV=63.000", "P=113.400", ""}},
        // S2 = (8·8/2 + 3·4/2) + 6·5·½/2 = 45.5: Vn = 45.5·4/3; Δx = 0.001 gives 10001 slices.
        {"three segments", cut({First, Second}), 10001, "420.7", "757.3",
         {"V13=35.000", "Vn3=60.667", "", "", "ΣV=420.724", "P=757.304", ""}},
        // Segment 3 also takes Δx = 0.001: 8000 slices more.
        {"four segments", cut({First, Second, Third}), 10001 + 8000, "711.9", "1281.4",
         {"V14=35.000", "Vn4=42.833", "", "", "ΣV=711.884", "P=1281.392", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sections s{};
        ASSERT_EQ(Check(c.in, s), std::nullopt);
        std::vector<std::string> trace;
        const Result r = Compute(c.in, s, trace);
        EXPECT_EQ(r.slices, c.slices);
        EXPECT_EQ(r.VText, c.V);
        EXPECT_EQ(r.PText, c.P);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(CliffCut, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        const char* what;
        Change change;  // applied to the three-segment example
        const char* message;  // "" passes
        const char* title;
        const char* focus;
        // Row is the quantity's place counted from 1 (L is 1, E is 6) and column is the section
        // number. Both are 0 when the fault lies in a text box and not in the grid.
        int row, column;
    };
    auto alpha = [](double degrees) {
        return [degrees](Inputs& in) {
            in.alphaTyped = degrees;
            in.alpha = degrees * 3.14159265358979 / 180;
        };
    };
    // i counts sections from 1, as the messages do. The returned function captures by value
    // because it outlives the arguments of this call.
    auto cell = [](int q, int i, const char* text) {
        return [=](Inputs& in) { in.cells[static_cast<std::size_t>(q)][static_cast<std::size_t>(i - 1)] = text; };
    };
    // The grid is read one quantity at a time across all sections. In the row "L before H", H of
    // section 1 and L of section 2 are both bad, and L is reported. Empty text, "0" and "x" all
    // count as a missing value. The angle limit includes 80° itself.
    const Case cases[] = {
        {"γ", [](Inputs& in) { in.gamma = 0; in.alphaEmpty = true; }, " 请输入土的容重 Q(吨/立方米) ", "缺少参数", "Text_γ", 0, 0},
        {"α empty", [](Inputs& in) { in.alphaEmpty = true; in.Lend = 0; }, " 请输入各边坡相对垂直面夹角 α(度) ", "缺少参数", "Text_α", 0, 0},
        {"α 80", alpha(80), "", "", "", 0, 0},
        {"α 0", alpha(0), "", "", "", 0, 0},
        {"α 80.5", alpha(80.5), " 边坡垂直面夹角α应在 80度以内 ", "检验参数", "Text_α", 0, 0},
        {"L末", [](Inputs& in) { in.Lend = 0; in.cells[L][0] = ""; }, " 请输入 最末一段宽度 L末(m) ", "缺少参数", "Text_L末", 0, 0},
        {"F of section 2", cell(F, 2, ""), " 请输入第 2 段标志高度F(m) ", "缺少参数", "MSFlexGrid1", 3, 2},
        {"L before H", [&](Inputs& in) { cell(H, 1, "")(in); cell(L, 2, "x")(in); }, " 请输入第 2 段长度L(m) ", "缺少参数",
         "MSFlexGrid1", 1, 2},
        {"H", cell(H, 1, "0"), " 请输入第 1 段标志高度H(m) ", "缺少参数", "MSFlexGrid1", 2, 1},
        {"A", cell(A, 2, ""), " 请输入第 2 段长度A(m) ", "缺少参数", "MSFlexGrid1", 4, 2},
        {"C", cell(C, 1, ""), " 请输入第 1 段长度C(m) ", "缺少参数", "MSFlexGrid1", 5, 1},
        {"E", cell(E, 2, ""), " 请输入第 2 段长度E(m) ", "缺少参数", "MSFlexGrid1", 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Inputs in = cut({First, Second});
        c.change(in);
        Sections s{};
        const auto failure = Check(in, s);
        if (!*c.message) {
            EXPECT_EQ(failure, std::nullopt);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, (CalcFailure{c.message, c.title, MessageStyle::Plain, c.focus, c.row, c.column}));
    }
    // A grid check leaves the values read before the offending cell.
    Inputs in = cut({First, Second});
    // This empties F of section 2, because cells counts from 0 while s counts sections from 1. L
    // and H are therefore complete in s, F holds section 1 only, and A keeps the zero from the
    // initialisation because its row was never reached.
    in.cells[F][1] = "";
    Sections s{};
    ASSERT_TRUE(Check(in, s));
    EXPECT_EQ(s[L][1], 5);
    EXPECT_EQ(s[L][2], 10);
    EXPECT_EQ(s[H][2], 5);
    EXPECT_EQ(s[F][1], 2);
    EXPECT_EQ(s[A][1], 0);
}

TEST(CliffCut, SectionValuesAreStoredWithOneDecimal) {
    const std::pair<double, const char*> cases[] = {
        {2.46, "2.5"}, {0.04, "0.0"}, {0.05, "0.1"}, {10, "10.0"}, {99999999, "99999999.0"}};
    for (const auto& [value, stored] : cases) EXPECT_EQ(StoredSectionText(value), stored) << value;
}

TEST(CliffCut, ASecondSectionFarShorterThanALaterSegmentEndsPromptlyWithAFailure) {
    // Check accepts these lengths because both are non-zero. Slices no wider than the second
    // section would number about 99999999 / 0.0001, or 10¹², in the third segment, so the
    // computation has to give up and not work through them.
    Inputs in = cut({First, {"0.0001", "5", "3", "6", "8", "4"}, {"99999999", "4", "2.5", "5", "7", "3.5"}});
    Sections s{};
    ASSERT_EQ(Check(in, s), std::nullopt);
    std::vector<std::string> trace;
    // The steady clock can't be set back or forward during the run, so the time limit measures
    // elapsed time only.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(Compute(in, s, trace), common::ArithmeticError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // The failure comes before the first trace line, so not even the end volumes are left behind.
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace kesta::calc::c::cliff_cut
