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
