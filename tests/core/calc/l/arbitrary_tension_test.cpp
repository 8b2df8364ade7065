#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/l/arbitrary_tension.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::l::arbitrary_tension {
namespace {

// Two spans (300 m, level) and (400 m, 30 m higher); w = 10 N/m, A = 400 mm², E = 60000 MPa,
// H = 20000 N (σT = 50 MPa). The table gives 60 MPa at 0 ℃ and 40 MPa at 20 ℃ whatever the
// span, so the site temperatures 0, 10 and 20 ℃ have the design stresses 60, 50 and 40 MPa.
Inputs example() {
    Inputs in;
    in.tension = 20000;
    in.wireText = "中导线";
    in.wire = {10, 400, 60000};
    in.site = {0, 0, 10, 3, 0, 20, "应力表"};
    in.table.kind = "应力表";
    in.table.smallSpan = 300;
    in.table.largeSpan = 400;
    in.table.smallLow = in.table.largeLow = 60;
    in.table.smallHigh = in.table.largeHigh = 40;
    in.rulingSpan = 360.423;
    return in;
}

la::Section twoSpans() {
    la::Section s;
    s.start = 1;
    s.ends = {3};
    s.l[1] = 300;
    s.l[2] = 400;
    s.h[2] = 30;
    // The end pole's row lies beyond the section: whatever it holds takes no part.
    s.l[3] = 999;
    s.h[3] = 99;
    return s;
}

TEST(ArbitraryTension, WorkedExample) {
    const Result r = Compute(example(), twoSpans());
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.temperatures, (std::vector<int>{0, 10, 20}));
    EXPECT_EQ(r.stresses, (std::vector<double>{60, 50, 40}));
    ASSERT_EQ(r.adjustments.size(), 3u);
    EXPECT_EQ(r.adjustments[1], 0.0);  // σ(k) = σT
    const std::vector<std::pair<std::string, std::string>> rows = {
        {" 0℃", "-0.406m"}, {" 10℃", "0.000m"}, {" 20℃", "0.650m"}};
    EXPECT_EQ(ListRows(r, 0), rows);
    EXPECT_EQ(r.trace, (la::Trace{"实际温度_1=0.000", "实际温度_2=10.000", "实际温度_3=20.000", "\r", "\r",
                                  "设计应力_1=60.000", "设计应力_2=50.000", "设计应力_3=40.000", "\r", "\r",
                                  "线长调整量_1=-0.406", "线长调整量_2=0.000", "线长调整量_3=0.650"}));
}

// Three unlike spans pulled far below their design stresses, so that the elastic term weighs:
// w = 15.2 N/m, A = 338 mm² (γ = 0.0449704), E = 73000 MPa, H = 11800 N (σT = 34.91124 MPa);
// the table gives 64 MPa at −10 ℃ and 29 MPa at 40 ℃, so the site temperatures −10, 5 and 20 ℃
// have 64, 53.5 and 43 MPa. By hand, S(σ) = √(h² + (2σ/γ·sinh(γl/(2σ)))²):
//   (520, 0):  S(σT) = 529.77591, S(64) = 522.89746, S(53.5) = 524.14937, S(43) = 526.43163;
//   (610, 35): S(σT) = 626.79236, S(64) = 615.67590, S(53.5) = 617.69666, S(43) = 621.38340;
//   (470, 12): S(σT) = 477.36185, S(64) = 472.29126, S(53.5) = 473.21467, S(43) = 474.89745;
// ΔL = Σ [S(σ) − S(σT)] − (σ − σT)/E·Σ S(σT), Σ S(σT) = 1633.93012: at 64 MPa −23.06549 −
// 29.08876/73000·1633.93012 = −23.06549 − 0.65108 = −23.71657; at 53.5 MPa −18.86942 − 0.41606 =
// −19.28548; at 43 MPa −11.21764 − 0.18105 = −11.39869 (the elastic stretch measured on the
// length at the pulling stress).
TEST(ArbitraryTension, UnlikeSpansFarBelowTheDesignStress) {
    Inputs in = example();
    in.tension = 11800;
    in.wire = {15.2, 338, 73000};
    in.site = {-10, 0, 15, 3, -10, 40, "应力表"};
    in.table.smallSpan = 500;
    in.table.largeSpan = 600;
    in.table.smallLow = in.table.largeLow = 64;
    in.table.smallHigh = in.table.largeHigh = 29;
    in.rulingSpan = 556.2;
    la::Section s;
    s.start = 1;
    s.ends = {4};
    s.l = {0, 520, 610, 470, 300};
    s.h = {0, 0, 35, 12, 50};
    const Result r = Compute(in, s);
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.stresses, (std::vector<double>{64, 53.5, 43}));
    ASSERT_EQ(r.adjustments.size(), 3u);
    const double expected[] = {-23.716574529, -19.285481412, -11.398687117};
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(r.adjustments[k], expected[k], 1e-8) << k;
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"-10℃", "-23.717m"}, {" 5℃", "-19.285m"}, {" 20℃", "-11.399m"}};
    EXPECT_EQ(ListRows(r, 0), rows);
}

TEST(ArbitraryTension, SiteTemperaturesShowAndStoreTheCompensation) {
    // Tmin = -5, ΔTc = 10, ΔT = 5: the calculation works at -15, -10, -5 ℃; the list and the
    // record show -5, 0 and 5 ℃.
    Inputs in = example();
    in.site = {-5, 10, 5, 3, -15, -5, "应力表"};
    const Result r = Compute(in, twoSpans());
    ASSERT_FALSE(r.failure);
    EXPECT_EQ(r.temperatures, (std::vector<int>{-15, -10, -5}));
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"-5℃", "-0.406m"}, {" 0℃", "0.000m"}, {" 5℃", "0.650m"}};
    EXPECT_EQ(ListRows(r, 10), rows);
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"T1(℃)", "-5"}, {"△L1(m)", "-0.406"}, {"T2(℃)", " 0"}, {"△L2(m)", "0.000"}, {"T3(℃)", " 5"}, {"△L3(m)", "0.650"}};
    EXPECT_EQ(NumberedFields(r, 10), fields);
    const std::vector<std::string> names = NumberedFieldNames();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(names[18], "T10(℃)");
    EXPECT_EQ(names[19], "△L10(m)");
}

TEST(ArbitraryTension, ChecksOfTheSecondPress) {
    struct Case {
        const char* name;
        void (*change)(Inputs&);
        const char* message;
        const char* title;
        const char* focus;
    };
    const Case cases[] = {
        {"no tension", [](Inputs& in) { in.tension = 0; }, " 请输入: 架空线紧线水平张力(N) ", "缺少参数", "Text张力"},
        {"no wire", [](Inputs& in) { in.wireText.clear(); }, " 请选择张紧架空线 ", "缺少参数", ""},
        {"the tension before the wire", [](Inputs& in) { in.tension = 0; in.wireText.clear(); },
         " 请输入: 架空线紧线水平张力(N) ", "缺少参数", "Text张力"},
        {"then the design table", [](Inputs& in) { in.table.largeSpan = 0; }, " 请在应力表中输入: 较大代表档距 ", "缺参数",
         "Text_应力表L大"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = example();
        in.table = {"应力表", 300, 400, 61, 60, 41, 40};
        c.change(in);
        const std::optional<Failure> f = Checks(in);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->message, c.message);
        EXPECT_EQ(f->title, c.title);
        EXPECT_EQ(f->focus, c.focus);
    }
    Inputs ok = example();
    ok.table = {"应力表", 300, 400, 61, 60, 41, 40};
    EXPECT_FALSE(Checks(ok));
}

TEST(ArbitraryTension, RunTimeFailures) {
    struct Case {
        const char* name;
        void (*change)(Inputs&);
    };
    const Case cases[] = {
        {"cross-section 0", [](Inputs& in) { in.wire.area = 0; }},
        {"modulus 0", [](Inputs& in) { in.wire.modulus = 0; }},
        {"a design stress of 0", [](Inputs& in) { in.table.smallHigh = in.table.largeHigh = 0; in.site.count = 3; in.site.step = 10; }},
        {"T高 = T低", [](Inputs& in) { in.site.tableHigh = in.site.tableLow; }},
        {"eleven site temperatures", [](Inputs& in) { in.site.count = 11; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Inputs in = example();
        c.change(in);
        EXPECT_THROW(Compute(in, twoSpans()), common::ArithmeticError);
    }
    // Ten site temperatures give ten adjustments.
    Inputs ten = example();
    ten.site.count = 10;
    ten.site.step = 1;
    EXPECT_EQ(Compute(ten, twoSpans()).adjustments.size(), 10u);
}

}  // namespace
}  // namespace kesta::calc::l::arbitrary_tension
