// The tower and pole weight and centre of gravity: the worked examples, every check in its
// order with its message, title and focus, and the arithmetic faults.
#include "calc/i/tower_weight.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/tabledef.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"
#include "schema/erection_tables.h"
#include "schema/tables.h"

namespace kesta::calc::i::tower_weight {
namespace {

// Pairs the raw text with the number read from it, as a box holds both. The checks tell a blank
// weight from a typed "0", so tests pass text rather than a bare number.
Box box(const std::string& text) { return Box{text, common::LeadingNumber(text)}; }

// P and h are the weight and height of the reinforcing member. Segment cells stay raw strings, so
// they are turned into numbers inside Calculate, not here. The pole half of the inputs keeps its
// defaults.
Inputs towerOf(std::vector<std::string> lengths, std::vector<std::string> weights, const std::string& P,
               const std::string& h) {
    Inputs in;
    in.structureType = KindTower;
    in.tower.lengths = std::move(lengths);
    in.tower.weights = std::move(weights);
    in.tower.reinforceWeight = box(P);
    in.tower.reinforceHeight = box(h);
    return in;
}

// A pole structure with every weight box holding "0" and every height box empty.
Inputs poleOf(const char* kind, const char* type, int count, const std::string& h, const std::string& P单) {
    // The four diameter boxes are not set here, so a tapered pole needs them filled in afterwards,
    // as tapered() does.
    Inputs in;
    in.structureType = kind;
    PoleInputs& p = in.pole;
    p.poleType = type;
    p.poleCount = count;
    p.length = box(h);
    p.poleWeight = box(P单);
    // A blank weight is reported as missing on a portal, while "0" means the part is not there.
    // Zeros with blank heights therefore pass the checks that pair each weight with its height.
    for (Box* b : {&p.upperArmWeight, &p.lowerArmWeight, &p.reinforceWeight, &p.beamWeight}) *b = box("0");
    return in;
}

// The results are compared as displayed text: j is the total weight with one decimal, k the height
// of the centre of gravity and h the total height, both with two decimals. A change in rounding or
// in the number of decimals fails these tests too.
struct Expected {
    const char* j;
    const char* k;
    const char* h;
};

// ASSERT_TRUE leaves only this helper, so a loop calling it goes on to its next case. The streamed
// std::get<Failure> is evaluated only when the assertion fails, which is when the outcome does
// hold a Failure.
void expectResult(const Outcome& out, const Expected& e, const std::string& label) {
    const auto* r = std::get_if<Result>(&out);
    ASSERT_TRUE(r) << label << ": " << std::get<Failure>(out).message;
    EXPECT_EQ(r->jText, e.j) << label;
    EXPECT_EQ(r->kText, e.k) << label;
    EXPECT_EQ(r->heightText, e.h) << label;
}

// Every failed check is expected in the Plain style, so the style is fixed here and is not a
// parameter. An empty focus means that no box is named.
void expectFailure(const Outcome& out, const std::string& message, const std::string& title,
                   const std::string& focus, const std::string& label) {
    const auto* f = std::get_if<Failure>(&out);
    ASSERT_TRUE(f) << label;
    EXPECT_EQ(f->message, message) << label;
    EXPECT_EQ(f->title, title) << label;
    EXPECT_EQ(f->style, MessageStyle::Plain) << label;
    EXPECT_EQ(f->focus, focus) << label;
}

// A portal with one tapered pole that passes every check; the failure cases each spoil one part of
// it. Its pole centre is 5.2 m, so k = (10·5.2 + 2·11) / 12 = 74 / 12 = 6.17.
Inputs tapered() {
    Inputs in = poleOf(KindPortal, PoleTapered, 1, "12", "10");
    in.pole.bigOuter = box("0.4");
    in.pole.smallOuter = box("0.2");
    in.pole.bigInner = box("0.3");
    in.pole.smallInner = box("0.1");
    in.pole.lowerArmWeight = box("2");
    in.pole.lowerArmHeight = box("11");
    return in;
}

TEST(TowerWeight, WorkedExamples) {
    struct Case {
        const char* label;
        Inputs in;
        Expected e;
    };
    // Two poles of 8 kN weigh 16 kN. Both have their centre at half of 10 m, so the count changes
    // the weight but not k = 5.00.
    Inputs twoUniform = poleOf(KindPortal, PoleUniform, 2, "10", "8");
    Inputs vUniform = poleOf(KindV, PoleUniform, 2, "10", "8");
    // The portal-only boxes of a V structure count for nothing.
    vUniform.pole.upperArmWeight = box("");
    vUniform.pole.beamWeight = box("");
    // On a portal this height without a cross-beam weight would be refused, so the case also shows
    // that the pairing check is skipped.
    vUniform.pole.upperBeamHeight = box("7");
    // A portal with every part: 2·8 + 1 + 2 + 3 + 4 = 26 kN;
    // (16·5 + 1·9.5 + 2·9 + 3·10 + 4·(6 + 2)/2) / 26 = 153.5 / 26 = 5.903...
    Inputs portal = poleOf(KindPortal, PoleUniform, 2, "10", "8");
    portal.pole.upperArmWeight = box("1");
    portal.pole.upperArmHeight = box("9.5");
    portal.pole.lowerArmWeight = box("2");
    portal.pole.lowerArmHeight = box("9");
    portal.pole.reinforceWeight = box("3");
    portal.pole.reinforceHeight = box("10");  // h补强梁 = h passes
    portal.pole.beamWeight = box("4");
    portal.pole.upperBeamHeight = box("6");
    portal.pole.lowerBeamHeight = box("2");
    // The diameter boxes of a uniform pole are not read.
    Inputs uniformWithBoxes = twoUniform;
    // A tapered pole with these boxes would be stopped, since the other diameters are blank.
    // Getting the same result as twoUniform shows that neither the checks nor the centre use them.
    uniformWithBoxes.pole.smallOuter = box("0.05");
    uniformWithBoxes.pole.bigInner = box("9");
    // Tapered limits that pass: d大 = d小, D大 = D小.
    Inputs equalEnds = tapered();
    // Only an inner diameter below the small end's is refused, and the same holds for the outer
    // one. With equal ends the pole is a plain tube centred at 6 m: (10·6 + 2·11) / 12 = 82 / 12 =
    // 6.83.
    equalEnds.pole.bigInner = box("0.1");
    equalEnds.pole.bigOuter = box("0.2");
    // Cross-beams: h上叉 = h and h下叉 = h上叉 pass.
    Inputs beamsAtTop = poleOf(KindPortal, PoleUniform, 1, "10", "8");
    // Both cross-beam ends at 10 m put their middle there too: (8·5 + 2·10) / 10 = 6.00.
    beamsAtTop.pole.beamWeight = box("2");
    beamsAtTop.pole.upperBeamHeight = box("10");
    beamsAtTop.pole.lowerBeamHeight = box("10");

    // In the tower cases the last segment starts at the zero from which k and the member's h are
    // measured. With two segments, the second spans 0 to 20 and the first 20 to 30: (60·10 + 20·25
    // + 5·15) / 85 = 1175 / 85 = 13.82. Moving the member to 30 gives 1250 / 85 = 14.71. In the
    // leading-number case units after the digits are dropped, an exponent is honoured and spaces
    // are skipped, so " 6 0" counts as 60.
    const Case cases[] = {
        {"two segments", towerOf({"10", "20"}, {"20", "60"}, "5", "15"), {"85.0", "13.82", "30.00"}},
        {"one segment, no member", towerOf({"12"}, {"7"}, "0", ""), {"7.0", "6.00", "12.00"}},
        {"member at the tower height", towerOf({"10", "20"}, {"20", "60"}, "5", "30"), {"85.0", "14.71", "30.00"}},
        {"cells read as leading numbers", towerOf({"1e1", "20m"}, {"20kN", " 6 0"}, "5", "15"), {"85.0", "13.82", "30.00"}},
        {"tapered pole", tapered(), {"12.0", "6.17", "12.00"}},
        {"two uniform poles", twoUniform, {"16.0", "5.00", "10.00"}},
        {"uniform pole ignores the diameter boxes", uniformWithBoxes, {"16.0", "5.00", "10.00"}},
        {"V structure", vUniform, {"16.0", "5.00", "10.00"}},
        {"portal with every part", portal, {"26.0", "5.90", "10.00"}},
        {"tapered ends equal", equalEnds, {"12.0", "6.83", "12.00"}},
        {"cross-beams at the top", beamsAtTop, {"10.0", "6.00", "10.00"}},
    };
    for (const Case& c : cases) expectResult(Calculate(c.in), c.e, c.label);
}

TEST(TowerWeight, TowerSegmentsAsTheRecordKeepsThem) {
    const Outcome out = Calculate(towerOf({"10", "2.5", "0.1234"}, {"20", "3.25", "1"}, "0", ""));
    // std::get throws if the outcome is a Failure, which ends the test here instead of comparing
    // empty lists.
    const auto& r = std::get<Result>(out);
    EXPECT_EQ(r.segmentLengthTexts, (std::vector<std::string>{"10.000", "2.500", "0.123"}));
    // 3.25 is exact in binary, so this is a true tie: it must round up to 3.3, where rounding half
    // to even would give 3.2.
    EXPECT_EQ(r.segmentWeightTexts, (std::vector<std::string>{"20.0", "3.3", "1.0"}));
}

TEST(TowerWeight, PoleCentreIsTheHollowFrustumCentroid) {
    // The arguments are the height, then the inner diameters and the outer diameters, small end
    // first in each pair. With t running from 0 at the big end to 1 at the small end, D² − d²
    // falls evenly from 0.07 to 0.03. The centroid is at t = (0.035 − 0.01333) / 0.05 = 0.4333,
    // and 12 times that is 5.2.
    EXPECT_DOUBLE_EQ(PoleCentre(12, 0.1, 0.3, 0.2, 0.4), 5.2);
    // With equal ends the section is constant, so the centre is at half the height whatever the
    // wall thickness.
    for (double h : {1.0, 10.0, 33.3})
        EXPECT_DOUBLE_EQ(PoleCentre(h, UniformInnerDiameter, UniformInnerDiameter, UniformOuterDiameter,
                                    UniformOuterDiameter),
                         h / 2);
}

TEST(TowerWeight, TowerChecksInOrder) {
    struct Case {
        Inputs in;
        const char* message;
        const char* title;
        const char* focus;
    };
    // Default inputs have no structure type, which is the first thing asked for.
    Inputs none;
    const Case cases[] = {
        {none, " 请选择 杆塔形式 ", "缺少参数", ""},
        {towerOf({"10", "", "5"}, {"", "", ""}, "", ""), " 请输入第2 段杆塔的长度(m) ", "缺少参数", ""},
        {towerOf({"10", "20", "abc"}, {"1", "1", "1"}, "", ""), " 请输入第3 段杆塔的长度(m) ", "缺少参数", ""},
        {towerOf({"10", "20"}, {"1", "0"}, "", ""), " 请输入第2 段杆塔的重量(kN) ", "缺少参数", ""},
        {towerOf({"10", "20"}, {"", "5"}, "", ""), " 请输入第1 段杆塔的重量(kN) ", "缺少参数", ""},
        {towerOf({"10", "20"}, {"1", "5"}, "", "3"), " 请输入 补强梁重量 P补(kN) (无补强梁请输入零) ", "缺少参数",
         "Text_P塔补"},
        {towerOf({"10", "20"}, {"1", "5"}, "2", ""), " 请输入 补强梁高度 h补(m) ", "缺少参数", "Text_h塔补"},
        {towerOf({"10", "20"}, {"1", "5"}, "2", "30.5"), " 补强梁重心至塔顶距 h补 不能大于塔高 30m", "参数错误",
         "Text_h塔补"},
        {towerOf({"10", "2.5"}, {"1", "5"}, "0", "13"), " 补强梁重心至塔顶距 h补 不能大于塔高 12.5m", "参数错误",
         "Text_h塔补"},
    };
    for (const Case& c : cases) expectFailure(Calculate(c.in), c.message, c.title, c.focus, c.message);
}

TEST(TowerWeight, PoleChecksInOrder) {
    struct Case {
        const char* label;
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // needs outside values would not convert to it.
        void (*change)(Inputs&);
        const char* message;
        const char* focus;
    };
    // Each case changes the tapered example so that exactly one check fails (the first in
    // order among those that would).
    const Case cases[] = {
        {"no pole type", [](Inputs& in) { in.pole.poleType = ""; }, " 请选择 杆型 ", ""},
        {"no pole count", [](Inputs& in) { in.pole.poleCount = 0; }, " 请选择 杆柱根数 ", ""},
        {"no length", [](Inputs& in) { in.pole.length = box(""); }, " 请输入 杆柱高度 h总长(m) ", "Text_h杆"},
        {"no d小", [](Inputs& in) { in.pole.smallInner = box("0"); }, " 请输入 杆柱小端内径 d小(m) ", "Text_d小内"},
        {"no D小", [](Inputs& in) { in.pole.smallOuter = box(""); }, " 请输入 杆柱小端外径 D小(m) ", "Text_D小外"},
        {"D小 = d小", [](Inputs& in) { in.pole.smallOuter = box("0.1"); }, " 杆柱小端外径 D小 应大于 内径 d小 ",
         "Text_D小外"},
        {"no d大", [](Inputs& in) { in.pole.bigInner = box(""); }, " 请输入 杆柱大端内径 d大(m) ", "Text_d大内"},
        {"d大 < d小", [](Inputs& in) { in.pole.bigInner = box("0.05"); }, " 杆柱大端内径 d大 不能小于 小端内径 d小 ",
         "Text_d大内"},
        {"no D大", [](Inputs& in) { in.pole.bigOuter = box(""); }, " 请输入 杆柱大端外径 D大(m) ", "Text_D大外"},
        {"D大 < D小", [](Inputs& in) { in.pole.bigOuter = box("0.15"); }, " 杆柱大端外径 D大 不能小于 小端外径 D小  ",
         "Text_D大外"},
        {"D大 = d大", [](Inputs& in) { in.pole.bigOuter = box("0.3"); }, " 杆柱大端外径 D大 应大于 内径 d大 ",
         "Text_D大外"},
        {"no P单杆", [](Inputs& in) { in.pole.poleWeight = box("0"); }, " 请输入 单根杆柱重量 P单杆(kN) ", "Text_P单杆"},
        {"no P上横担", [](Inputs& in) { in.pole.upperArmWeight = box(""); },
         " 请输入 上横担重量 P上横担(kN) (无上横担请输入零) ", "Text_P上横担"},
        {"no P下横担", [](Inputs& in) { in.pole.lowerArmWeight = box(""); }, " 请输入 下横担重量 P下横担(kN) ",
         "Text_P下横担"},
        {"no P补强梁", [](Inputs& in) { in.pole.reinforceWeight = box(""); },
         " 请输入 补强梁重量 P补强梁(kN) (无补强梁请输入零) ", "Text_P杆补"},
        {"no P叉梁", [](Inputs& in) { in.pole.beamWeight = box(""); }, " 请输入 叉梁重量 P叉梁(kN) (无叉梁请输入零) ",
         "Text_P叉梁"},
        {"P上 without h上", [](Inputs& in) { in.pole.upperArmWeight = box("1"); }, " 请输入 上横担高度 h上横担(m) ",
         "Text_h上横担"},
        {"h上 without P上", [](Inputs& in) { in.pole.upperArmHeight = box("11"); },
         " P上横担 与 h上横担 不能只有一个为零 ", "Text_h上横担"},
        {"P下 without h下", [](Inputs& in) { in.pole.lowerArmHeight = box(""); }, " 请输入 下横担高度 h下横担(m) ",
         "Text_h下横担"},
        {"h下 without P下", [](Inputs& in) { in.pole.lowerArmWeight = box("0"); },
         " P下横担 与 h下横担 不能只有一个为零 ", "Text_h下横担"},
        {"P补 without h补", [](Inputs& in) { in.pole.reinforceWeight = box("1"); }, " 请输入 补强梁高度 h补强梁(m) ",
         "Text_h杆补"},
        {"h补 without P补", [](Inputs& in) { in.pole.reinforceHeight = box("3"); },
         " P补强梁 与 h补强梁 不能只有一个为零 ", "Text_h杆补"},
        {"h补 above the pole",
         [](Inputs& in) {
             // The weight is set along with the height, since a height alone would be caught by
             // the pairing check before its limit is tested.
             in.pole.reinforceWeight = box("1");
             in.pole.reinforceHeight = box("12.01");
         },
         " 补强梁高度 h补强梁 不能大于 杆柱高度 h总长  ", "Text_h杆补"},
        {"P叉 without h上叉", [](Inputs& in) { in.pole.beamWeight = box("1"); }, " 请输入 上叉梁高度 h上叉(m) ",
         "Text_h上叉"},
        {"h上叉 without P叉", [](Inputs& in) { in.pole.upperBeamHeight = box("5"); }, " P叉梁 与 h上叉 不能只有一个为零 ",
         "Text_h上叉"},
        {"h上叉 above the pole",
         [](Inputs& in) {
             in.pole.beamWeight = box("1");
             in.pole.upperBeamHeight = box("13");
             // A valid lower height leaves the upper one, 13 against a 12 m pole, as the only
             // fault.
             in.pole.lowerBeamHeight = box("2");
         },
         " 上叉梁高度 h上叉 不能大于 杆柱高度 h总长  ", "Text_h上叉"},
        {"P叉 without h下叉",
         [](Inputs& in) {
             in.pole.beamWeight = box("1");
             in.pole.upperBeamHeight = box("5");
         },
         " 请输入 下叉梁高度 h下叉(m) ", "Text_h下叉"},
        {"h下叉 without P叉", [](Inputs& in) { in.pole.lowerBeamHeight = box("2"); }, " P叉梁 与 h下叉 不能只有一个为零 ",
         "Text_h下叉"},
        {"h下叉 above h上叉",
         [](Inputs& in) {
             in.pole.beamWeight = box("1");
             in.pole.upperBeamHeight = box("5");
             // 5.5 is well below the 12 m pole, so only the comparison with the upper height of 5
             // can refuse it.
             in.pole.lowerBeamHeight = box("5.5");
         },
         " 下叉梁高度 h下叉 不能大于 上叉梁高度 h上叉  ", "Text_h下叉"},
    };
    for (const Case& c : cases) {
        // A fresh example for each case keeps one case's change from leaking into the next.
        Inputs in = tapered();
        c.change(in);
        // Pole failures all carry the missing-parameter title, even where a value is present but
        // out of range. The tower's height limit uses a different title.
        expectFailure(Calculate(in), c.message, "缺少参数", c.focus, c.label);
    }
}

TEST(TowerWeight, VStructureAndUniformPoleSkipTheirChecks) {
    // A V structure is never asked for the upper crossarm or the cross-beams.
    Inputs v = poleOf(KindV, PoleUniform, 1, "10", "8");
    // Blank rather than "0", because a zero weight would pass on a portal as well and prove
    // nothing.
    v.pole.upperArmWeight = box("");
    v.pole.beamWeight = box("");
    expectResult(Calculate(v), {"8.0", "5.00", "10.00"}, "V");
    // A uniform pole is never asked for its diameters.
    Inputs uniform = poleOf(KindPortal, PoleUniform, 1, "10", "8");
    uniform.pole.smallOuter = box("0");
    expectResult(Calculate(uniform), {"8.0", "5.00", "10.00"}, "uniform");
}

// The largest double is about 1.8e308, so 1e308 is still a valid input but doubling it overflows.
// The second case does that by adding two lengths, the third by multiplying the pole weight by the
// count of two.
TEST(TowerWeight, AbsurdNumbersAreArithmeticFaults) {
    struct Case {
        const char* label;
        Inputs in;
    };
    Inputs hugePole = poleOf(KindPortal, PoleUniform, 2, "1e308", "1e308");
    Inputs hugeTower = towerOf({"1e308", "1e308"}, {"1", "1"}, "0", "");
    const Case cases[] = {
        {"a cell beyond the number range", towerOf({"1e999"}, {"1"}, "0", "")},
        {"a tower height that overflows", hugeTower},
        {"a pole weight that overflows", hugePole},
    };
    // Calculate lets the exception out instead of returning a Failure. The oversized cell is still
    // text when the case is built, so its conversion also faults inside the call tested here.
    for (const Case& c : cases) EXPECT_THROW(Calculate(c.in), common::ArithmeticError) << c.label;
    // The message for such a fault comes from a separate function. Its style is Information,
    // unlike the Plain style of the failed checks.
    const Failure f = RuntimeFailure();
    EXPECT_EQ(f.message, "数据有误,无法继续!");
    EXPECT_EQ(f.title, "参数错误");
    EXPECT_EQ(f.style, MessageStyle::Information);
}

TEST(TowerWeight, TableHoldsEveryFieldInWriterOrder) {
    const db::TableDef t = schema::towerWeightTable();
    // The comparison covers order as well as names, so inserting or moving a column means changing
    // this list too. The heading between the dashes is a field of its own.
    std::vector<std::string> expected = {"序号", "编号", "计算日期", "——————计算结果——————", "杆塔形式", "杆型",
                                         "杆柱根数", "杆柱高度 h总长(m)", "杆柱小端内径 d小(m)", "杆柱大端内径 d大(m)",
                                         "杆柱小端外径 D小(m)", "杆柱大端外径 D大(m)", "单根杆柱重量 P单(kN)",
                                         "上横担重量 P上(kN)", "下横担重量 P下(kN)", "补强梁重量 P补(kN)",
                                         "叉梁重量 P叉梁(kN)", "上横担高度 h上(m)", "下横担高度 h下(m)",
                                         "补强梁高度 h补(m)", "上叉梁高度 h上叉(m)", "下叉梁高度 h下叉(m)", "杆塔分段数"};
    // The ten segments are stored as length and weight pairs, one segment after another, not as
    // ten lengths followed by ten weights.
    for (int i = 1; i <= 10; ++i) {
        expected.push_back(SegmentLengthField(i));
        expected.push_back(SegmentWeightField(i));
    }
    for (const char* n : {"杆塔总重 j(kN)", "杆塔重心高度 k(m)", "杆塔总高度 h(m)"}) expected.push_back(n);
    std::vector<std::string> names;
    for (const db::FieldDef& f : t.fields) names.push_back(f.name);
    EXPECT_EQ(names, expected);
    // The name is written out here, whereas the list above takes it from SegmentLengthField, so a
    // change in what that function returns is noticed.
    EXPECT_EQ(t.field("塔段1长(m)")->type, db::FieldType::Text);
    EXPECT_EQ(t.field("杆柱根数")->type, db::FieldType::Integer);
    EXPECT_EQ(t.field("杆塔形式")->size, 50);
    // The table must also be found by name in the schema. This has to be an ASSERT because the
    // next line dereferences the pointer.
    ASSERT_TRUE(schema::findTableDef("I1杆塔重心"));
    EXPECT_EQ(schema::findTableDef("I1杆塔重心")->fields.size(), expected.size());
}

}  // namespace
}  // namespace kesta::calc::i::tower_weight
