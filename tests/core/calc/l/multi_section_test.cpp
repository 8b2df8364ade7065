#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/l/multi_section.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::l::multi_section {
namespace {

// Poles 1 … 7 with the spans (300, 0), (400, 40), (350, 0), (250, 20), (500, 30), (450, 0) to
// the next pole; the last pole's row carries a span outside every run.
std::vector<la::SpanRow> sevenPoles() {
    return {{"1", "300", "0"}, {"2", "400", "40"}, {"3", "350", "0"}, {"4", "250", "20"},
            {"5", "500", "30"}, {"6", "450", "0"},  {"7", "999", "99"}};
}

la::Section select(int sections, const char* end1, const char* end2, const char* end3 = "") {
    const std::array<la::PoleBox, 3> boxes = {la::PoleBox{end1, "Text结束杆号1"}, la::PoleBox{end2, "Text结束杆号2"},
                                              la::PoleBox{end3, "Text结束杆号3"}};
    const std::vector<la::EndPole> ends = EndPoles(sections, boxes);
    const std::vector<la::SpanRow> rows = sevenPoles();
    la::SectionOutcome out = la::SelectTensionSection(la::SectionRules{}, {"1", "Text开始杆号"}, ends, rows);
    EXPECT_FALSE(out.failure) << out.failure->message;
    return out.section;
}

// w = 10 N/m, A = 400 mm² (γ = 0.025), E = 60000 MPa; Tmin = −10, ΔTc = 5, ΔT = 5, n = 4, so the
// calculation works at −15, −10, −5 and 0 ℃; the design table's temperatures are −10 and 40 ℃.
// Section 1 has 60 / 40 MPa at the lower / higher temperature, section 2 63 / 42, section 3
// 58 / 38, the whole run 61 / 41.
Inputs example(int sections) {
    Inputs in;
    in.sections = sections;
    in.stresses = {TableStress{40, 60}, TableStress{42, 63}, TableStress{38, 58}, TableStress{41, 61}};
    in.wireText = "左导线";
    in.wire = {10, 400, 60000};
    in.site = {-10, 5, 5, 4, -10, 40, "应力表"};
    return in;
}

TEST(MultiSection, RulingSpansOfEachSectionAndOfTheWholeRun) {
    // Section 1 is the pair 300 m level and 400 m with 40 m height difference: 360.322 m. Section
    // 2: A = 350 + √(250² + 20²), B = 350³ + 250⁵ / (250² + 20²), C = 600; whole run likewise.
    struct Case {
        const char* name;
        int sections;
        const char *end1, *end2, *end3;
        std::vector<std::string> spans;
    };
    const Case cases[] = {
        {"two sections", 2, "3", "5", "", {"360.322", "312.400", "339.011"}},
        {"three sections", 3, "3", "5", "7", {"360.322", "312.400", "476.926", "403.122"}},
        // A section of one span has that span's length, whatever its height difference.
        {"one span each", 2, "2", "3", "", {"300.000", "400.000", "360.322"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> shown;
        for (double s : RulingSpans(select(c.sections, c.end1, c.end2, c.end3))) shown.push_back(la::RulingSpanText(s));
        EXPECT_EQ(shown, c.spans);
    }
}

TEST(MultiSection, TwoSectionsWorkedOut) {
    const Result r = Compute(example(2), select(2, "3", "5"));
    EXPECT_EQ(r.temperatures, (std::vector<int>{-15, -10, -5, 0}));
    // Below T低 the line goes on: at −15 ℃ section 1 has 60 + (40 − 60)·(−5)/50 = 62 MPa.
    EXPECT_EQ(r.stresses[0], (std::vector<double>{62, 60, 58, 56}));
    EXPECT_TRUE(r.stresses[2].empty());
    EXPECT_EQ(r.adjustments[2], (std::vector<double>{0, 0, 0, 0}));
    const std::vector<std::vector<std::string>> rows = {
        {"-10℃", "0.031m", "-0.045m"},
        {"-5℃", "0.033m", "-0.046m"},
        {" 0℃", "0.035m", "-0.046m"},
        {" 5℃", "0.038m", "-0.046m"},
    };
    EXPECT_EQ(ListRows(r, 2, 5), rows);
    EXPECT_EQ(ListHeadings(2), (std::vector<std::string>{"现场温度", "第一段△L1", "第二段△L2"}));
    EXPECT_EQ(ListWidths(2), (std::vector<int>{900, 1200, 1200}));
    // n − 1 temperature items; per k the stresses of section 1, 2 and the whole run; per k the
    // adjustments of both sections.
    const la::Trace trace = {
        "实际温度_2=-10.000", "实际温度_3=-5.000", "实际温度_4=0.000", "\r", "\r",
        "实际应力_1(段1)=62.000", "实际应力_1(段2)=65.100", "实际应力_1(全)=63.000",
        "实际应力_2(段1)=60.000", "实际应力_2(段2)=63.000", "实际应力_2(全)=61.000",
        "实际应力_3(段1)=58.000", "实际应力_3(段2)=60.900", "实际应力_3(全)=59.000",
        "实际应力_4(段1)=56.000", "实际应力_4(段2)=58.800", "实际应力_4(全)=57.000", "\r", "\r",
        "线长调整量_1(段1)=0.031", "线长调整量_1(段2)=-0.045", "线长调整量_2(段1)=0.033",
        "线长调整量_2(段2)=-0.046", "线长调整量_3(段1)=0.035", "线长调整量_3(段2)=-0.046",
        "线长调整量_4(段1)=0.038", "线长调整量_4(段2)=-0.046",
    };
    EXPECT_EQ(r.trace, trace);
    // The temperature fields hold the site temperatures before the compensation.
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"T1(℃)", "-10"}, {"第一段△L1(m)", "0.031"}, {"第二段△L1(m)", "-0.045"},
        {"T2(℃)", "-5"},  {"第一段△L2(m)", "0.033"}, {"第二段△L2(m)", "-0.046"},
        {"T3(℃)", " 0"},  {"第一段△L3(m)", "0.035"}, {"第二段△L3(m)", "-0.046"},
        {"T4(℃)", " 5"},  {"第一段△L4(m)", "0.038"}, {"第二段△L4(m)", "-0.046"},
    };
    EXPECT_EQ(NumberedFields(r, 2, 5), fields);
}

TEST(MultiSection, ThreeSectionsWorkedOut) {
    const Result r = Compute(example(3), select(3, "3", "5", "7"));
    const std::vector<std::vector<std::string>> rows = {
        {"-10℃", "0.031m", "-0.045m", "0.193m"},
        {"-5℃", "0.033m", "-0.046m", "0.208m"},
        {" 0℃", "0.035m", "-0.046m", "0.226m"},
        {" 5℃", "0.038m", "-0.046m", "0.245m"},
    };
    EXPECT_EQ(ListRows(r, 3, 5), rows);
    EXPECT_EQ(ListHeadings(3).back(), "第三段△L3");
    ASSERT_GE(r.trace.size(), 12u);
    EXPECT_EQ(r.trace[5], "实际应力_1(段1)=62.000");
    EXPECT_EQ(r.trace[7], "实际应力_1(段3)=60.000");
    EXPECT_EQ(r.trace[8], "实际应力_1(全)=63.000");
    EXPECT_EQ(r.trace.back(), "线长调整量_4(段3)=0.245");
    const auto fields = NumberedFields(r, 3, 5);
    ASSERT_EQ(fields.size(), 16u);
    EXPECT_EQ(fields[3], (std::pair<std::string, std::string>{"第三段△L1(m)", "0.193"}));
    const std::vector<std::string> names = NumberedFieldNames();
    ASSERT_EQ(names.size(), 40u);
    EXPECT_EQ(names.front(), "T1(℃)");
    EXPECT_EQ(names.back(), "第三段△L10(m)");
}

// Stresses of the sections far from the whole run's, so that the elastic term weighs: w = 13.3
// N/m, A = 260 mm² (γ = 0.0511538), E = 68000 MPa; the site temperatures −5 and 10 ℃ (T低 −10,
// T高 40). Section 1 (300 m level, 400 m with 40 m) 45 / 28 MPa gives 43.3 and 38.2 MPa, section
// 2 (350 m level, 250 m with 20 m) 74 / 52 gives 71.8 and 65.2, the whole run 60 / 38 gives 57.8
// and 51.2. By hand, ΔL = Σ [S(σ段) − S(σ全) + (σ全 − σ段)·S(σ段)/E] with S(σ) = √(h² +
// (2σ/γ·sinh(γl/(2σ)))²):
//   −5 ℃, section 1: S(43.3) = 301.57259 + 405.70885, S(57.8) = 300.88193 + 404.07664, the
//   elastic term 14.5/68000·707.28143 = 0.15082: ΔL = 2.32286 + 0.15082 = 2.47368; section 2:
//   S(71.8) = 350.90748 + 251.12826, S(57.8) = 351.40092 + 251.30734, −14/68000·602.03574 =
//   −0.12395: ΔL = −0.67252 − 0.12395 = −0.79647. 10 ℃: section 1 3.15419, section 2 −1.05793.
TEST(MultiSection, StressesFarFromTheWholeRunsByHand) {
    Inputs in = example(2);
    in.stresses = {TableStress{28, 45}, TableStress{52, 74}, TableStress{}, TableStress{38, 60}};
    in.wire = {13.3, 260, 68000};
    in.site = {0, 5, 15, 2, -10, 40, "应力表"};
    const Result r = Compute(in, select(2, "3", "5"));
    EXPECT_EQ(r.temperatures, (std::vector<int>{-5, 10}));
    EXPECT_EQ(r.stresses[0], (std::vector<double>{43.3, 38.2}));
    EXPECT_EQ(r.stresses[1], (std::vector<double>{71.8, 65.2}));
    EXPECT_EQ(r.stresses[Whole], (std::vector<double>{57.8, 51.2}));
    const double expected[2][2] = {{2.473677364, 3.154189854}, {-0.796472209, -1.057927635}};
    for (int j = 0; j < 2; ++j)
        for (std::size_t k = 0; k < 2; ++k)
            EXPECT_NEAR(r.adjustments[static_cast<std::size_t>(j)][k], expected[j][k], 1e-8) << j << " " << k;
    const std::vector<std::vector<std::string>> rows = {{" 0℃", "2.474m", "-0.796m"}, {" 15℃", "3.154m", "-1.058m"}};
    EXPECT_EQ(ListRows(r, 2, 5), rows);
}

TEST(MultiSection, ASectionAtTheWholeRunsStressesNeedsNoAdjustment) {
    Inputs in = example(2);
    in.stresses[1] = in.stresses[Whole];
    const Result r = Compute(in, select(2, "3", "5"));
    EXPECT_EQ(r.adjustments[1], (std::vector<double>{0, 0, 0, 0}));
    EXPECT_NE(r.adjustments[0][0], 0);
}

TEST(MultiSection, ChecksOfTheSecondPress) {
    struct Case {
        const char* name;
        int sections;
        std::function<void(Inputs&)> change;
        std::string message, title, focus;
    };
    const Case cases[] = {
        {"σ高1 missing", 2, [](Inputs& in) { in.stresses[0].high = 0; }, " 请输入:第一段代表档距高温对应应力 ", "缺少参数",
         "Text高温对应力1"},
        {"σ低1 missing", 2, [](Inputs& in) { in.stresses[0].low = 0; }, " 请输入:第一段代表档距低温对应应力 ", "缺少参数",
         "Text低温对应力1"},
        {"σ高1 = σ低1", 2, [](Inputs& in) { in.stresses[0].high = 60; }, " 高温应力应小于低温应力 ", "错误参数",
         "Text高温对应力1"},
        {"σ高2 missing", 2, [](Inputs& in) { in.stresses[1].high = 0; }, " 请输入:第二段代表档距高温对应应力 ", "缺少参数",
         "Text高温对应力2"},
        {"σ低2 missing", 2, [](Inputs& in) { in.stresses[1].low = 0; }, " 请输入:第二段代表档距低温对应应力 ", "缺少参数",
         "Text低温对应力2"},
        {"σ高2 above σ低2", 2, [](Inputs& in) { in.stresses[1].high = 70; }, " 高温应力应小于低温应力 ", "错误参数",
         "Text高温对应力2"},
        {"σ高3 missing", 3, [](Inputs& in) { in.stresses[2].high = 0; }, " 请输入:第三段代表档距高温对应应力 ", "缺少参数",
         "Text高温对应力3"},
        {"σ低3 missing", 3, [](Inputs& in) { in.stresses[2].low = 0; }, " 请输入:第三段代表档距低温对应应力 ", "缺少参数",
         "Text低温对应力3"},
        {"σ高3 = σ低3", 3, [](Inputs& in) { in.stresses[2].high = 58; }, " 高温应力应小于低温应力 ", "错误参数",
         "Text高温对应力3"},
        {"σ高全 missing", 2, [](Inputs& in) { in.stresses[Whole].high = 0; }, " 请输入:全段代表档距高温对应应力 ",
         "缺少参数", "Text高温对应力全"},
        {"σ低全 missing", 2, [](Inputs& in) { in.stresses[Whole].low = 0; }, " 请输入:全段代表档距低温对应应力 ",
         "缺少参数", "Text低温对应力全"},
        {"σ高全 = σ低全", 2, [](Inputs& in) { in.stresses[Whole].high = 61; }, " 高温应力应小于低温应力 ", "错误参数",
         "Text高温对应力全"},
        {"no wire", 2, [](Inputs& in) { in.wireText.clear(); }, " 请选择张紧架空线 ", "缺少参数", "Combo对象"},
        // The checks run in order: the first section before the whole run.
        {"two at once", 2,
         [](Inputs& in) {
             in.stresses[Whole].low = 0;
             in.stresses[1].high = 0;
         },
         " 请输入:第二段代表档距高温对应应力 ", "缺少参数", "Text高温对应力2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = example(c.sections);
        c.change(in);
        const std::optional<Failure> f = Checks(in);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->title, c.title);
        EXPECT_EQ(f->focus, c.focus);
        EXPECT_EQ(f->style, MessageStyle::Information);
    }
    // Two sections: the third section's stresses are neither needed nor looked at.
    Inputs two = example(2);
    two.stresses[2] = {};
    EXPECT_FALSE(Checks(two));
}

TEST(MultiSection, SectionChecksWithTheMessagesOfEachEndPole) {
    struct Case {
        const char* name;
        int sections;
        const char *start, *end1, *end2, *end3;
        std::string message, title, focus;
    };
    const Case cases[] = {
        {"no start", 2, "", "3", "5", "", " 请选择开始杆号 ", "缺少参数", "Text开始杆号"},
        {"no first end", 2, "1", "", "5", "", " 请选择第一段结束杆号 ", "缺少参数", "Text结束杆号1"},
        {"no second end", 2, "1", "3", "", "", " 请选择第二段结束杆号 ", "缺少参数", "Text结束杆号2"},
        {"no third end", 3, "1", "3", "5", "", " 请选择第三段结束杆号 ", "缺少参数", "Text结束杆号3"},
        {"first end not found", 2, "1", "9", "5", "", " 找不到第一段结束杆号“9” ", "参数错误", ""},
        {"second end not found", 2, "1", "3", "9", "", " 找不到第二段结束杆号“9” ", "参数错误", ""},
        {"third end not found", 3, "1", "3", "5", "9", " 找不到第三段结束杆号“9” ", "参数错误", ""},
        {"first end = start", 2, "1", "1", "5", "", " 第一段结束杆号应在开始杆号之后! ", "参数错误", "Text结束杆号1"},
        {"second before first", 2, "1", "3", "2", "", " 第二段结束杆号应在第一段结束杆号之后! ", "参数错误",
         "Text结束杆号2"},
        {"third = second", 3, "1", "3", "5", "5", " 第三段结束杆号应在第二段结束杆号之后! ", "参数错误", "Text结束杆号3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::array<la::PoleBox, 3> boxes = {la::PoleBox{c.end1, "Text结束杆号1"}, la::PoleBox{c.end2, "Text结束杆号2"},
                                                  la::PoleBox{c.end3, "Text结束杆号3"}};
        const std::vector<la::SpanRow> rows = sevenPoles();
        const la::SectionOutcome out =
            la::SelectTensionSection(la::SectionRules{}, {c.start, "Text开始杆号"}, EndPoles(c.sections, boxes), rows);
        ASSERT_TRUE(out.failure);
        EXPECT_EQ(out.failure->message, c.message);
        EXPECT_EQ(out.failure->title, c.title);
        EXPECT_EQ(out.failure->focus, c.focus);
    }
    // Two sections never look at the third end pole.
    const std::array<la::PoleBox, 3> boxes = {la::PoleBox{"3", "Text结束杆号1"}, la::PoleBox{"5", "Text结束杆号2"},
                                              la::PoleBox{"", "Text结束杆号3"}};
    const std::vector<la::SpanRow> rows = sevenPoles();
    EXPECT_FALSE(la::SelectTensionSection(la::SectionRules{}, {"1", "Text开始杆号"}, EndPoles(2, boxes), rows).failure);
}

TEST(MultiSection, RunTimeFaultsAreArithmeticErrors) {
    struct Case {
        const char* name;
        std::function<void(Inputs&)> change;
    };
    const Case cases[] = {
        {"T高 = T低", [](Inputs& in) { in.site.tableHigh = in.site.tableLow; }},
        {"no cross-section", [](Inputs& in) { in.wire.area = 0; }},
        {"no modulus", [](Inputs& in) { in.wire.modulus = 0; }},
        // The whole run's line 51 − (Tk + 10) reaches 0 MPa at the third temperature, 41 ℃.
        {"a zero stress at a site temperature",
         [](Inputs& in) {
             in.stresses[Whole] = {1, 51};
             in.site.minTemp = 36;
         }},
        {"more site temperatures than room", [](Inputs& in) { in.site.count = 11; }},
        {"a temperature beyond 16 bits", [](Inputs& in) { in.site.minTemp = 40000; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = example(2);
        c.change(in);
        EXPECT_THROW(Compute(in, select(2, "3", "5")), common::ArithmeticError);
    }
}

}  // namespace
}  // namespace kesta::calc::l::multi_section
