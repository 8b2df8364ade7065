// The hillside base plane: the worked examples with their slice counts and trace, the checks in
// order (the two angle limits at their edges), and a width too small for the slices to advance.
#include <gtest/gtest.h>

#include <functional>

#include "calc/c/base_plane.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::c::base_plane {
namespace {

Inputs example(double alphaDegrees, double h1, double h2, double L1, double L2, double L3) {
    Inputs in;
    in.Q = 1.8;
    in.alphaEmpty = false;
    in.alphaTyped = alphaDegrees;
    in.alpha = alphaDegrees * 3.14159265358979 / 180;
    in.h1 = h1, in.h2 = h2, in.L1 = L1, in.L2 = L2, in.L3 = L3;
    return in;
}

TEST(BasePlane, WorkedExamples) {
    struct Case {
        const char* what;
        Inputs in;
        std::int64_t slices;
        const char* V;
        const char* P;
        std::vector<std::string> trace;  // the leading items given
    };
    const Case cases[] = {
        {"example 1, L3 = 10", example(20, 3, 2, 6, 5, 10), 100001, "89.0", "160.3",
         {"V1=83.010", "V2=3.276", "V3=1.213", "V45=1.546", "V=89.044", "P=160.280"}},
        // Vertical faces: each slice is L·h/2·Δx = 9·10⁻⁴, and the extra slice shows.
        {"vertical faces", example(0, 3, 3, 6, 6, 10), 100001, "90.0", "162.0",
         {"V1=90.001", "V2=0.000", "V3=0.000", "V45=0.000", "V=90.001", "P=162.002"}},
        {"L3 = 12", example(20, 3, 3, 6, 6, 12), 100000, "141.0", "253.7",
         {"V1=132.027", "V2=3.276", "V3=3.276", "V45=2.385", "V=140.963"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        const Result r = Compute(c.in, trace);
        EXPECT_EQ(r.slices, c.slices);
        EXPECT_EQ(r.VText, c.V);
        EXPECT_EQ(r.PText, c.P);
        ASSERT_EQ(trace.size(), 6u);
        trace.resize(c.trace.size());
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(BasePlane, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Change change;  // applied to example 1
        const char* message;  // "" passes
        const char* title;
        const char* focus;
    };
    auto alpha = [](double degrees) {
        return [degrees](Inputs& in) {
            in.alphaTyped = degrees;
            in.alpha = degrees * 3.14159265358979 / 180;
        };
    };
    const Case cases[] = {
        {[](Inputs& in) { in.Q = 0; in.h1 = 0; }, " 请输入土的容重 (吨/立方m) ", "缺少参数", "Text_γ"},
        {[](Inputs& in) { in.alphaEmpty = true; }, " 请输入各边坡相对垂直面夹角 α(度) ", "缺少参数", "Text_α"},
        {[](Inputs& in) { in.h1 = 0; in.L3 = 0; }, " 请输入: 角点挖土高度 h1(m) ", "缺少参数", "Text_h1"},
        {[](Inputs& in) { in.h2 = 0; }, " 请输入: 角点挖土高度 h2(m) ", "缺少参数", "Text_h2"},
        {[](Inputs& in) { in.L1 = 0; }, " 请输入: 开挖基面边长 L1(m) ", "缺少参数", "Text_L1"},
        {[](Inputs& in) { in.L2 = 0; in.L3 = 0; }, " 请输入: 开挖基面边长 L2(m) ", "缺少参数", "Text_L2"},
        // atan(6/3) = 63.43°, atan(5/2) = 68.20°.
        {alpha(63), "", "", ""},
        {alpha(63.43), "", "", ""},
        {alpha(63.44), " 边坡相对铅垂面夹角α过大 ", "检验参数", "Text_α"},
        {alpha(64), " 边坡相对铅垂面夹角α过大 ", "检验参数", "Text_α"},
        // The second end alone too flat: h1 2, L1 5 (68.20°), h2 3, L2 6 (63.43°).
        {[](Inputs& in) {
             in.h1 = 2, in.L1 = 5, in.h2 = 3, in.L2 = 6;
             in.alphaTyped = 64;
             in.alpha = 64 * 3.14159265358979 / 180;
         },
         " 边坡相对铅垂面夹角α过大 ", "检验参数", "Text_α"},
        // The angle checks come before L3.
        {[](Inputs& in) { in.L3 = 0; in.alphaTyped = 70; }, " 边坡相对铅垂面夹角α过大 ", "检验参数", "Text_α"},
        {[](Inputs& in) { in.L3 = 0; }, " 请输入: 施工基面宽 L3(m) ", "缺少参数", "Text_L3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        Inputs in = example(20, 3, 2, 6, 5, 10);
        c.change(in);
        const auto failure = Check(in);
        if (!*c.message) {
            EXPECT_EQ(failure, std::nullopt);
            continue;
        }
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, (CalcFailure{c.message, c.title, MessageStyle::Plain, c.focus}));
    }
}

TEST(BasePlane, ASliceWidthThatCannotAdvanceEndsWithAFailure) {
    // L3 / 100000 is 0 in double precision: x would never reach L3.
    std::vector<std::string> trace;
    EXPECT_THROW(Compute(example(20, 3, 2, 6, 5, 1e-320), trace), common::ArithmeticError);
    EXPECT_TRUE(trace.empty());
}

}  // namespace
}  // namespace kesta::calc::c::base_plane
