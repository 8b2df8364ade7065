// The light well-point dewatering: the three worked examples with their trace, the checks in
// order (the range of K of each sand, the two checks against the embedment depth), a count of
// well points past 16 bits, and the record table in writer order.
#include <gtest/gtest.h>

#include <functional>

#include "calc/g/well_point_dewatering.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/tables.h"
#include "schema/well_point_tables.h"

namespace kesta::calc::g::well_point {
namespace {

// The first worked example: 中砂, 无, K 15, h1 4, h2 0.8, L1 8, Δh 0.5, G 12, B 30, C 20, L 1.2,
// T 10, r 0.025, A 8.
Inputs example() {
    Inputs in;
    in.layer = Unconfined;
    in.soil = "中砂";
    // μ is taken from the soil list under the same name as in.soil, so the two must be changed
    // together. The sand's K is typed in, because it may lie anywhere within the sand's range.
    in.mu = soilOf("中砂")->mu;
    in.K = 15, in.h1 = 4, in.h2 = 0.8, in.L1 = 8, in.dh = 0.5, in.G = 12, in.B = 30, in.C = 20, in.L = 1.2;
    in.T = 10, in.r = 0.025, in.A = 8;
    return in;
}

// H, Q, n, P电, P燃 as the boxes show them.
std::vector<std::string> shown(const Result& r) {
    // The order matches the expected strings in each case. A small power loses its digits here, as
    // the clay's 0.040 becomes "0.0", so the trace with its three decimals is what tells such
    // values apart.
    return {common::FormatPattern(r.H, "#####0.0"), common::FormatPattern(r.Q, "#####0"), std::to_string(r.n),
            common::FormatPattern(r.Pelectric, "#####0.0"), common::FormatPattern(r.Pcombustion, "#####0.0")};
}

TEST(WellPoint, WorkedExamples) {
    Inputs confined = example();
    confined.layer = Confined;
    confined.D = 6;
    Inputs clay;
    clay.layer = Unconfined;
    clay.soil = "粘土";
    clay.mu = soilOf("粘土")->mu;
    clay.K = soilOf("粘土")->fixedK;
    clay.h1 = 2, clay.h2 = 0.5, clay.L1 = 5, clay.dh = 0.5, clay.G = 8, clay.B = 10, clay.C = 10, clay.L = 1;
    clay.T = 20, clay.r = 0.025, clay.A = 6;
    struct Case {
        const char* what;
        Inputs in;
        std::vector<std::string> shown;
        std::vector<std::string> trace;
    };
    const Case cases[] = {
        {"unconfined", example(), {"7.3", "1783", "64", "7.3", "9.2"},
         {"H=7.300", "r0=13.840", "R=127.246", "Q=1783.093", "q管=27.892", "N=64.000", "P电=7.338", "P燃=9.172"}},
        // Q = 2.732 · 15 · 6 · 4.5 / lg((r0 + R) / r0) = 1097.288; 1097.288 / 27.892 = 39.3.
        {"confined", confined, {"7.3", "1097", "40", "4.5", "5.6"},
         {"H=7.300", "r0=13.840", "R=127.246", "Q=1097.288", "q管=27.892", "N=40.000", "P电=4.516", "P燃=5.644"}},
        // Clay: K 0.25, μ 0.055; Q = 1.366 · 0.25 · (64 − 5.5²) / lg(44.205 / 5.65) = 12.901.
        {"clay", clay, {"4.5", "13", "3", "0.0", "0.0"},
         {"H=4.500", "r0=5.650", "R=38.555", "Q=12.901", "q管=5.937", "N=3.000", "P电=0.040", "P燃=0.050"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.in), std::nullopt);
        std::vector<std::string> trace;
        // The first case can be followed by hand: H = 4 + 0.8 + 0.5 + 8/10 + 1.2 = 7.3, and
        // 1783.093 / 27.892 = 63.9 goes up to 64 well points. The clay's 12.901 / 5.937 = 2.2 goes
        // up to 3 in the same way.
        EXPECT_EQ(shown(Compute(c.in, trace)), c.shown);
        EXPECT_EQ(trace, c.trace);
    }
}

TEST(WellPoint, ChecksInOrder) {
    using Change = std::function<void(Inputs&)>;
    struct Case {
        Change change;  // on the first worked example
        const char* message;
        const char* title;
        const char* focus;
    };
    // Returns a Change that puts one soil with its μ and the given K into the inputs. The inner
    // lambda captures by value, because it is called after this one has returned. The name has to
    // be one that soilOf finds, since its result is dereferenced at once.
    const auto sand = [](const char* name, double K) {
        return [name, K](Inputs& i) {
            i.soil = name;
            i.mu = soilOf(name)->mu;
            i.K = K;
        };
    };
    // A row that clears two inputs fixes which check speaks first: with G and h2 both zero the
    // message is about G, and with L and K both zero it is about L. The sand rows step just
    // outside a range, such as 24 against 25～50 for 粗砂. D equal to G is refused, so that bound is
    // strict.
    const Case cases[] = {
        {[](Inputs& i) { i = Inputs{}; }, " 请选择: 地下水上部有无不透水层 ", "缺少参数", ""},
        {[](Inputs& i) { i = Inputs{}; i.layer = Unconfined; }, " 请输入: 地下水位至基坑底距离 h1(m) ", "缺少参数",
         "Text_h1"},
        {[](Inputs& i) { i.G = 0; i.h2 = 0; }, " 请输入: 地下水下不透水层深度 G(m) ", "缺少参数", "Text_g"},
        {[](Inputs& i) { i.h2 = 0; i.soil = ""; }, " 请输入: 地下水位至集水总管距离 h2(m) ", "缺少参数", "Text_h2"},
        {[](Inputs& i) { i.L1 = 0; }, " 请输入: 井点管至基坑中心距离 L1(m) ", "缺少参数", "Text_L1"},
        {[](Inputs& i) { i.dh = 0; i.soil = ""; }, " 请输入: 已降水位至坑底安全距离 Δh(m) ", "缺少参数", "Text_Δh"},
        {[](Inputs& i) { i.soil = ""; i.B = 0; }, " 请输入: 土的种类 ", "缺少参数", ""},
        {[](Inputs& i) { i.B = 0; }, " 请输入: 基坑长度 B(m) ", "缺少参数", "Text_b"},
        {[](Inputs& i) { i.C = 0; }, " 请输入: 基坑宽度 C(m) ", "缺少参数", "Text_c"},
        {[](Inputs& i) { i.L = 0; i.K = 0; }, " 请输入: 滤管长度 L(m) ", "缺少参数", "Text_L"},
        // A sand without K: the missing value, not the range.
        {[](Inputs& i) { i.K = 0; }, " 请输入: 土的渗透系数 K ", "缺少参数", "Text_K"},
        {sand("夹砂砾石", 74.9), " 土的渗透系数 K 应在 75～150 范围内 ", "参数错误", "Text_K"},
        {sand("夹砂砾石", 150.1), " 土的渗透系数 K 应在 75～150 范围内 ", "参数错误", "Text_K"},
        {sand("粗砂", 24), " 土的渗透系数 K 应在 25～50 范围内 ", "参数错误", "Text_K"},
        {sand("中砂", 25.5), " 土的渗透系数 K 应在 10～25 范围内 ", "参数错误", "Text_K"},
        {sand("细砂", 4.9), " 土的渗透系数 K 应在 5～10 范围内 ", "参数错误", "Text_K"},
        {sand("粉砂", 5.1), " 土的渗透系数 K 应在 1～5 范围内 ", "参数错误", "Text_K"},
        {[](Inputs& i) { i.r = 0; }, " 请输入: 滤管半径 r(m) ", "缺少参数", "Text_r"},
        {[](Inputs& i) { i.T = 0; }, " 请输入: 抽水时间(天) ", "缺少参数", "Text_T"},
        {[](Inputs& i) { i.A = 0; }, " 请输入: 总抽水高度 A(m) ", "缺少参数", "Text_a"},
        {[](Inputs& i) { i.layer = Confined; }, " 请输入: 承压含水层厚度 D(m) ", "缺少参数", "Text_d"},
        {[](Inputs& i) { i.layer = Confined; i.D = i.G; }, "  承压含水层厚度 D 应小于 G ", "缺少参数", "Text_d"},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        c.change(in);
        const auto failure = Check(in);
        // Stops the test when Check passes, since the lines below read through the optional.
        ASSERT_TRUE(failure) << c.message;
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->title, c.title) << c.message;
        EXPECT_EQ(failure->style, MessageStyle::Plain) << c.message;
        EXPECT_EQ(failure->focus, c.focus) << c.message;
    }
    // The ends of each range pass; the clays and "无" test neither K nor D.
    for (const auto& [soil, K] : {std::pair{"夹砂砾石", 75.0}, {"夹砂砾石", 150.0}, {"粗砂", 25.0}, {"粗砂", 50.0},
                                  {"中砂", 10.0}, {"中砂", 25.0}, {"细砂", 5.0}, {"细砂", 10.0}, {"粉砂", 1.0},
                                  {"粉砂", 5.0}, {"粉质粘土", 0.05}, {"粘土", 900.0}}) {
        Inputs in = example();
        sand(soil, K)(in);
        EXPECT_EQ(Check(in), std::nullopt) << soil << " " << K;
    }
    Inputs unconfined = example();
    unconfined.D = 99;
    EXPECT_EQ(Check(unconfined), std::nullopt);
    Inputs justBelow = example();
    justBelow.layer = Confined;
    justBelow.D = 11.99;
    EXPECT_EQ(Check(justBelow), std::nullopt);
}

// h2 0.5, h1 3, Δh 1, L1 5, L 1: H = 6.0 and H − h2 = 5.5.
TEST(WellPoint, TheEmbedmentDepthIsCheckedAgainstGAndA) {
    struct Case {
        double G, A;
        const char* message;  // "" passes
        const char* focus;
    } cases[] = {
        {5.5, 8, "", ""},
        {5.4, 8, " 井点埋置深度 H(6.0)太大 ", ""},
        {5.5, 6, " 总抽水高度 A 应大于 井点埋置深度 H(6.0) ", "Text_a"},
        {5.5, 6.1, "", ""},
    };
    for (const Case& c : cases) {
        Inputs in = example();
        // H = 3 + 0.5 + 1 + 5/10 + 1 = 6.0. G may equal H − h2 = 5.5, while A = 6, equal to H, is
        // refused and 6.1 passes.
        in.h2 = 0.5, in.h1 = 3, in.dh = 1, in.L1 = 5, in.L = 1;
        in.G = c.G, in.A = c.A;
        // These inputs pass Check in the failing rows too; the two depth checks are made inside
        // Compute, which works out H.
        ASSERT_EQ(Check(in), std::nullopt) << c.G << " " << c.A;
        std::vector<std::string> trace;
        if (!*c.message) {
            EXPECT_NO_THROW(Compute(in, trace)) << c.G << " " << c.A;
            continue;
        }
        // Caught by hand because the failure carried by the exception is compared as well.
        // ADD_FAILURE is reached when Compute returns normally; an exception of another type
        // leaves the test and is reported by gtest.
        try {
            Compute(in, trace);
            ADD_FAILURE() << c.message;
        } catch (const CheckFailed& failed) {
            EXPECT_EQ(failed.failure, (CalcFailure{c.message, "校核参数", MessageStyle::Plain, c.focus}));
        }
        // The refusal comes before the first item is written, so not even H is left in the trace.
        EXPECT_TRUE(trace.empty());
    }
}

TEST(WellPoint, ACountOfWellPointsPast16BitsIsARunTimeFailure) {
    // r 0.0001: q管 = 0.11157, n = 15983; r 0.00001: n would be about 159800.
    Inputs in = example();
    // The yield of a single pipe shrinks with r while Q stays at 1783.093, and Q / q管 rounded up
    // gives 15983.
    in.r = 0.0001;
    std::vector<std::string> trace;
    EXPECT_EQ(Compute(in, trace).n, 15983);
    in.r = 0.00001;
    trace.clear();
    // About 159800 lies beyond 32767 and 65535 alike, so the count must be refused rather than
    // wrapped.
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
    in = example();
    // The area B · C would be 1e600, while a double ends near 1.8e308. The overflow has to surface
    // as the same exception and not as an infinite result.
    in.B = 1e300, in.C = 1e300;
    EXPECT_THROW(Compute(in, trace), common::ArithmeticError);
}

TEST(WellPoint, TableFieldsInWriterOrder) {
    const db::TableDef t = schema::wellPointTable();
    EXPECT_EQ(t.name, "G10井点抽水");
    std::vector<std::string> names;
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    const std::vector<std::string> expected = {
        "序号", "编号", "计算日期", "——————计算结果——————", "土的种类", "地下水位至基坑底距离 h1(m)",
        "地下水下不透水层深度 G(m)", "地下水位至集水总管距离 h2(m)", "井点管至基坑中心距离 L1(m)",
        "已降水位至坑底安全距离 Δh(m)", "土的渗透系数 K(m/天)", "基坑长度 B(m)", "基坑宽度 C(m)", "滤管半径 r(m)",
        "滤管长度 L(m)", "抽水时间(天)", "总抽水高度 A(m)", "地下水上部有无不透水层", "承压含水层厚度 D(m)",
        "井点埋置深度 H(m)", "基坑总涌水量 Q(m3/天)", "井点数 n", "电动抽水机功率 P电(千瓦)",
        "内燃抽水机功率 P燃(千瓦)"};
    // Comparing the whole vector catches a missing, extra or swapped field. The 24 names include
    // the dashed separator, which is a field of its own.
    EXPECT_EQ(names, expected);
    // The table must also be found by its name in the schema; this is tested first because the
    // next line dereferences the result.
    ASSERT_TRUE(schema::findTableDef("G10井点抽水"));
    EXPECT_EQ(schema::findTableDef("G10井点抽水")->fields.size(), expected.size());
}

}  // namespace
}  // namespace kesta::calc::g::well_point
