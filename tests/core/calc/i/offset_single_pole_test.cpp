// The offset single-pole erection: the pole's weight and centre, the rigging before lifting and
// the forces over the lifting angle.
#include "calc/i/offset_single_pole.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/numbers/arith.h"
#include "support/offset_single_pole_cases.h"

namespace kesta::calc::i::offset_single_pole {
namespace {

using test::OffsetPole;

LiftingInput basic(const char* position, int points) { return OffsetPole(position, points); }

std::string label(const LiftingResult& r, const char* name) { return r.label(name); }

// The rigs of unlike inputs worked out below (RigsOfUnlikeInputsByHand).
LiftingInput unlike(const char* position, int points, double m = 1.35, double q = 6.8) {
    LiftingInput in;
    in.liftPoints = points;
    in.position = position;
    in.momentsWanted = MomentsYes;
    in.centreKnown = CentreKnownNo;
    in.poleType = PoleTapered;
    in.mu = 0.92;
    in.blockLines = 3;
    in.o = points == 1 ? 0.1 : 3.4;
    in.p = points == 3 ? 2.3 : 0.1;
    in.q = q;
    in.z = 0.6;
    in.m = m;
    in.n = 23.4;
    in.e = 9.6;
    in.x = 0.7;
    in.g = 57 * 3.14159265358979 / 180;
    in.y = 6.3;
    in.r = points == 3 ? 2.9 : 0.2;
    erected::PoleShape& p = in.pole;
    p.height = 16.5;
    p.outerSmall = 0.21;
    p.outerBig = 0.38;
    p.innerSmall = 0.13;
    p.innerBig = 0.27;
    p.singleWeight = 24;
    p.lowerArmWeight = 1.8;
    p.lowerArmHeight = 12.4;
    const auto mass = PoleWeightAndCentre(p);
    in.structureWeight = mass.weight;
    in.centreHeight = mass.centre;
    return in;
}


// The pole page's pair: one column and the attached weight.
TEST(OffsetSinglePoleWeight, PairOfThePolePage) {
    struct Case {
        const char* what;
        double h, dS, dB, DS, DB, P, Pa, ha;
        double j, k;
    } cases[] = {
        // Uniform (the held 0.01 / 0.02): half the height.
        {"uniform", 15, 0.01, 0.01, 0.02, 0.02, 20, 0, 0, 20, 7.5},
        // k单 = 10/4·0.26/0.15 = 4.3333; k = (10·4.3333 + 8·2) / 12.
        {"tapered with an attached weight", 10, 0.1, 0.3, 0.2, 0.4, 10, 2, 8, 12, 4.944444444},
    };
    for (const Case& c : cases) {
        erected::PoleShape pole;
        pole.height = c.h;
        pole.innerSmall = c.dS;
        pole.innerBig = c.dB;
        pole.outerSmall = c.DS;
        pole.outerBig = c.DB;
        pole.singleWeight = c.P;
        pole.lowerArmWeight = c.Pa;
        pole.lowerArmHeight = c.ha;
        const auto mass = PoleWeightAndCentre(pole);
        EXPECT_NEAR(mass.weight, c.j, 1e-9) << c.what;
        EXPECT_NEAR(mass.centre, c.k, 1e-8) << c.what;
    }
}

// The rope lengths before lifting, by hand: AF = √(8² − 0.5²) = 7.984360; FH = n ± m;
// L初 = √(AF² + FH² − 2·AF·FH·cos(180° − 60°)); one rope fall: L牵引绳 = L初 + 15. The pole's
// pair j = 20, k = 7.5 and its height 15.
TEST(OffsetSinglePoleRigging, RopeLengthsAndPairByPosition) {
    struct Case {
        const char* position;
        double FH, initial;
        const char* traction;
    } cases[] = {
        {Inner, 21.0, 25.931093, "40.93"},   // √(63.75 + 441 + 21·7.984360)
        {Middle, 20.1, 25.064830, "40.06"},  // m = 0.1
        {Outer, 19.0, 24.009432, "39.01"},   // n − m
    };
    for (const Case& c : cases) {
        const LiftingResult r = RunLifting(basic(c.position, 3), false);
        ASSERT_EQ(r.state, RunState::Finished) << c.position;
        EXPECT_NEAR(r.numbers.AF, 7.984359711, 1e-8);
        EXPECT_NEAR(r.numbers.FH, c.FH, 1e-12) << c.position;
        EXPECT_NEAR(r.numbers.initialRope, c.initial, 1e-5) << c.position;
        EXPECT_EQ(label(r, "LabelL牵引绳"), c.traction) << c.position;
        // O1E1 = 3·2/4 + 6 + 3/2 = 9; O1H = √(9² + 19.99²) with the pole horizontal.
        EXPECT_NEAR(r.numbers.O1E1, 9.0, 1e-12);
        EXPECT_NEAR(r.numbers.O1H, 21.922593, 1e-5);
        // Sling 2 keeps its length r.
        EXPECT_EQ(label(r, "LabelL绳2"), "2.50");
        EXPECT_EQ(label(r, "Label_j计"), "20.0");
        EXPECT_EQ(label(r, "Label_k计"), "7.50");
        EXPECT_EQ(label(r, "Label_H总"), "15");
    }
}

// The trace of the rigging: the computed pair, the gin pole's lean θ3 = 2·asin(0.5/8) and the
// surface angle θ19 (uniform: 90°; tapered 15 m from 0.2 to 0.4 m: atan(150)).
TEST(OffsetSinglePoleRigging, TraceOfTheLyingPole) {
    LiftingInput in = basic(Inner, 3);
    LiftingResult r = RunLifting(in, true);
    EXPECT_EQ(r.trace.rfind("j=20.000; k=7.500; \r\n; 起吊之前; \r\n; θ3=+07°09′59″; AF=7.984; θ19=+90°00′00″; ", 0), 0u)
        << r.trace.substr(0, 200);
    EXPECT_NE(r.trace.find("\r\n; 起吊之后; \r\n; α=+00°00′00″; "), std::string::npos);

    in.poleType = PoleTapered;
    in.pole.outerSmall = 0.2;
    in.pole.outerBig = 0.4;
    in.pole.innerSmall = 0.1;
    in.pole.innerBig = 0.3;
    r = RunLifting(in, true);
    EXPECT_NE(r.trace.find("θ19=+89°37′04″; "), std::string::npos);
    // Equal ends count as uniform.
    in.pole.outerBig = 0.2;
    r = RunLifting(in, true);
    EXPECT_NE(r.trace.find("θ19=+90°00′00″; "), std::string::npos);
}

// Typed weight and centre without moments drive the forces; the trace still shows the computed
// pair; nothing of the structure is shown.
TEST(OffsetSinglePoleRigging, TypedPairDrivesTheForces) {
    LiftingInput in = basic(Inner, 3);
    in.momentsWanted = MomentsNo;
    in.centreKnown = CentreKnownYes;
    in.knownWeight = 30;
    in.knownCentre = 8;
    const LiftingResult r = RunLifting(in, true);
    ASSERT_EQ(r.state, RunState::Finished);
    EXPECT_EQ(label(r, "Label_j计"), "30.0");
    EXPECT_EQ(label(r, "Label_k计"), "8.00");
    EXPECT_EQ(label(r, "Label_H总"), "");
    EXPECT_EQ(r.trace.rfind("j=20.000; k=7.500; ", 0), 0u);
    EXPECT_FALSE(r.extremesGridFilled);
    EXPECT_EQ(r.diagram.size(), 1u);  // the base line only
    for (const char* tx : {"LabelTxBC", "LabelTxCD", "LabelTxDJ"}) EXPECT_EQ(label(r, tx), "") << tx;
    EXPECT_NE(r.trace.find("TxBC=0.000; TxCD=0.000; TxDJ=0.000; "), std::string::npos);
    // M0 = (k − z)·j drives T1: 8·30 against 7.5·20.
    const LiftingResult computed = RunLifting(basic(Inner, 3), false);
    EXPECT_NEAR(r.numbers.T1h / computed.numbers.T1h, 240.0 / 150.0, 1e-9);
}

// "中支式" is "内支式" with m = 0.1.
TEST(OffsetSinglePoleRigging, MiddleIsInnerWithATenthMetre) {
    LiftingInput inner = basic(Inner, 3);
    inner.m = 0.1;
    const LiftingResult a = RunLifting(inner, false);
    const LiftingResult b = RunLifting(basic(Middle, 3), false);
    ASSERT_EQ(a.state, RunState::Finished);
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.rows, b.rows);
}

// Three rigs of unlike inputs worked out step by step from the rules of the rigging and the lift
// (a separate calculation of the same rules, pass by pass and step by step): a tapered pole of
// 16.5 m and 24 kN (D 0.21 → 0.38, d 0.13 → 0.27) with an attached weight of 1.8 kN 12.4 m above
// the butt: one column's centre (16.5/4)·0.2425/0.1434 = 6.97568, j = 25.8,
// k = (24·6.97568 + 1.8·12.4)/25.8 = 7.35412; θ19 = atan(2·16.5/0.17) = 89.7048°. The gin pole
// e = 9.6 m, x = 0.7 m: θ3 = 2·asin(0.7/9.6) = 8.3631°, AF = √(9.6² − 0.7²) = 9.57445; g = 57°,
// z = 0.6, n = 23.4, y = 6.3, three falls of μ = 0.92.
//   Inner, three points, o = 3.4, p = 2.3, q = 6.8, m = 1.35, r = 2.9: FH = 23.4 + 1.35 = 24.75,
//   L初 = √(AF² + FH² − 2·AF·FH·cos 123°) = 31.02186; the second pass settles at CG = 1.62570,
//   L32 = 0.38 − 1.2·tan(0.2952°) − 2.7·cos θ19 = 0.35991, OK = 5.63029, A2K = 9.14804, BK =
//   (12.5 − 0.6)/sin θ19 − 1.35 − L29 0.23034 = 10.31982, AB = 9.43333, AG = 6.88063:
//   L绳1 = 16.31396, L绳2 = 2.9; O1E1 = (1.725 + 6.8 − 0.6 + 1.7)/sin θ19 = 9.62513,
//   O1H = √(O1E1² + 23.39² − 2·23.39·O1E1·cos(180° − θ19)) = 25.33880, L末 = O1H − (2.9 +
//   16.31396)/2 = 15.73182, L牵引绳 = 2·(L初 − L末 + 1.5) + L初 + 15 = 79.60195. Lying
//   (first pass): βB = 56.3938°, δD = 42.4964°, γG = 104.4483°: T1 = (k − z)·j/(AO′·sin(ηA − εA)
//   + AO′·sin ηA) = 10.18171, T2 = T1/2/cos(γG/2) = 8.31060, F撑 = j − T1·(sin λO + sin βB)
//   = 7.17287. The lift: 106 rows from 0° to 77.6°, the cap drops at 78°48′29″; the segment
//   forces of the first step whose axis leans: TxBC 5.78443, TxCD 12.73834, TxDJ 6.68377.
//   Outer, two points (p = 0.1, r = 0.2), q = 6.8: FH = 23.4 − 1.35 = 22.05, L初 = 28.42248,
//   L牵引绳 = 71.66510, T1 lying 12.59781, F撑 = 3.53023; 129 rows up to 88.3°, where the cap can
//   never drop (red).
//   Middle (m = 0.1), one point (o = p = 0.1, r = 0.2), q = 7.5: FH = 23.5, L初 = 29.81622,
//   O1E1 = (0.075 + 7.5 − 0.6 + 0.05)/sin θ19 = 7.02509, T1 lying 12.68557; the first step's lifting
//   angle, 0.0249°, is below 0.1° and reads as 0; the T1 column and label show 2·T1; L绳1 15.74469
//   is shown halved; 66 rows, then the cap can never drop.
//   The step of the block: inner with three points and m·p = 0.35·2.3 = 0.805 below 1 moves CG by
//   √0.805/5000 (514 rows); outer with m·p = 3.105 by √3.105/500 (91 rows; the step after 87.6°
//   reaches 88.84°, past π/2 − (θ19 − ζ) = 88.71° with Dz = 0.38 − 1.2·tan 0.2952° = 0.37382 and
//   ζ = atan((k − z)/(Dz/2)) = atan(6.75412/0.18691) = 88.4148°: the cap can never drop); outer with
//   m = 0.4, m·p = 0.92, by √0.92/10000 (1057 rows).
TEST(OffsetSinglePoleLift, RigsOfUnlikeInputsByHand) {
    struct Row {
        std::size_t index;
        std::vector<std::string> texts;
    };
    struct Rig {
        const char* what;
        LiftingInput in;
        double T1h, T2h, support, rope1, FH, initial, O1E1, O1H, final, traction;
        std::size_t rows;
        std::vector<Row> sample;
        std::vector<std::pair<const char*, const char*>> labels;
        std::array<std::array<std::string, 7>, 2> extremes;
    };
    const Rig rigs[] = {
        {"inner, three points",
         unlike(Inner, 3),
         10.18171, 8.31060, 7.17287, 16.31396, 24.75, 31.02186, 9.62513, 25.33880, 15.73182, 79.60195,
         106,
         {{0, {"+00°00′00″", "31.022", "10.148", "8.270", "44.848", "36.197", "13.115", "6.779", "7.388", "+94°37′13″", "5.949"}},
          {1, {"+00°43′53″", "30.926", "10.157", "8.274", "44.137", "35.694", "12.933", "7.149", "7.385", "+95°15′54″", "5.855"}},
          {21, {"+14°20′47″", "28.951", "9.976", "8.067", "32.059", "27.572", "9.990", "13.777", "7.978", "+107°45′54″", "4.253"}},
          {42, {"+27°47′22″", "26.734", "9.257", "7.407", "22.031", "21.330", "7.728", "19.552", "9.551", "+121°03′44″", "2.923"}},
          {63, {"+41°37′51″", "24.319", "7.950", "6.276", "13.332", "15.999", "5.797", "24.185", "12.120", "+135°48′33″", "1.769"}},
          {84, {"+57°15′08″", "21.620", "5.825", "4.522", "5.656", "10.788", "3.909", "27.299", "16.005", "+153°51′35″", "0.750"}},
          {105, {"+77°35′45″", "18.492", "2.221", "1.689", "0.009", "4.303", "1.559", "27.504", "22.165", "+179°54′01″", "0.001"}}},
         {{"LabelΔL", "15.29"}, {"LabelL牵引绳", "79.60"}, {"LabelT1", "10.2"}, {"LabelT2", "8.3"}, {"Label_k计", "7.35"},
          {"LabelF1", "28.0"}, {"LabelF支撑", "7.2"}, {"LabelL绳1", "16.31"}, {"LabelL绳2", "2.90"}, {"Label抱杆", "44.8"},
          {"LabelU滑车", "36.2"}, {"Label牵引", "13.1"}, {"LabelP拉线", "5.9"}, {"Label_α脱落", "+78°48′29″"},
          {"LabelTxBC", "5.8"}, {"LabelTxCD", "12.7"}, {"LabelTxDJ", "6.7"}},
         {{{"-7.33", "-4.39", "-0.84", "8.17", "-0.39", "", ""}, {"4.01", "7.41", "9.71", "12.93", "15.91", "", ""}}}},
        {"outer, two points",
         unlike(Outer, 2),
         12.59781, 7.17755, 3.53023, 17.69985, 22.05, 28.42248, 7.97511, 24.75109, 15.80116, 71.66510,
         129,
         {{0, {"+00°00′00″", "28.423", "12.468", "", "33.169", "21.320", "7.725", "11.393", "4.038", "+100°37′53″", "4.400"}},
          {25, {"+18°18′25″", "26.501", "11.485", "", "25.334", "16.741", "6.066", "17.574", "5.269", "+112°16′50″", "3.361"}},
          {51, {"+35°21′44″", "24.327", "9.581", "", "17.960", "12.860", "4.660", "21.940", "8.303", "+123°26′17″", "2.382"}},
          {77, {"+51°50′03″", "21.917", "7.042", "", "11.056", "9.223", "3.342", "24.777", "12.705", "+135°01′33″", "1.467"}},
          {103, {"+68°59′44″", "19.172", "3.900", "", "4.688", "5.323", "1.929", "26.206", "18.436", "+148°48′14″", "0.622"}},
          {128, {"+88°18′42″", "16.048", "0.079", "", "0.045", "0.129", "0.047", "25.825", "25.648", "+168°08′47″", "0.006"}}},
         {{"LabelΔL", "12.62"}, {"LabelL牵引绳", "71.67"}, {"LabelT1", "12.5"}, {"LabelT2", ""}, {"LabelF1", "26.3"},
          {"LabelF支撑", "3.5"}, {"LabelL绳1", "17.70"}, {"Label抱杆", "33.2"}, {"LabelU滑车", "21.3"}, {"Label牵引", "7.7"},
          {"LabelP拉线", "4.4"}, {"Label_α脱落", "无法脱落"}, {"LabelTxBC", "7.5"}, {"LabelTxCD", ""}, {"LabelTxDJ", "11.3"}},
         {{{"-22.38", "-23.65", "0.81", "-0.40", "", "", ""}, {"6.21", "9.61", "14.82", "15.91", "", "", ""}}}},
        {"middle, one point",
         unlike(Middle, 1, 0.1, 7.5),
         12.68557, 7.27618, 0.98496, 15.74469, 23.5, 29.81622, 7.02509, 24.45684, 16.48449, 74.47967,
         66,
         {{0, {"+00°00′00″", "29.814", "25.168", "", "43.739", "28.153", "10.200", "5.686", "1.283", "+86°51′47″", "5.802"}},
          {1, {"+01°24′55″", "29.656", "25.156", "", "42.833", "27.554", "9.983", "6.329", "1.298", "+87°56′11″", "5.682"}},
          {13, {"+16°53′33″", "27.695", "23.945", "", "33.045", "21.647", "7.843", "13.017", "2.501", "+100°12′33″", "4.383"}},
          {26, {"+32°26′33″", "25.399", "20.979", "", "23.696", "16.673", "6.041", "18.773", "5.410", "+113°18′21″", "3.143"}},
          {39, {"+48°02′39″", "22.869", "16.453", "", "14.913", "12.173", "4.411", "23.131", "9.827", "+127°32′34″", "1.978"}},
          {52, {"+65°04′48″", "20.019", "10.130", "", "6.633", "7.473", "2.707", "25.873", "15.978", "+144°54′11″", "0.880"}},
          {65, {"+86°41′41″", "16.684", "0.890", "", "0.190", "0.784", "0.284", "25.979", "24.938", "+170°58′09″", "0.025"}}},
         {{"LabelΔL", "13.33"}, {"LabelL牵引绳", "74.48"}, {"LabelT1", "25.2"}, {"LabelF1", "26.4"}, {"LabelF支撑", "1.0"},
          {"LabelL绳1", "7.87"}, {"Label抱杆", "43.7"}, {"LabelU滑车", "28.2"}, {"Label牵引", "10.2"}, {"LabelP拉线", "5.8"},
          {"Label_α脱落", "无法脱落"}, {"LabelTxBC", ""}, {"LabelTxDJ", "5.6"}},
         {{{"-48.36", "", "", "", "", "", ""}, {"8.81", "", "", "", "", "", ""}}}},
        {"inner, three points, m·p below 1",
         unlike(Inner, 3, 0.35),
         10.69076, 8.53076, 6.90228, 17.05069, 23.75, 30.05706, 9.62513, 25.33880, 15.36345, 77.44427,
         514,
         {{0, {"+00°00′00″", "30.057", "10.639", "8.452", "37.231", "29.418", "10.659", "8.935", "7.197", "+99°34′24″", "4.939"}},
          {128, {"+19°44′04″", "27.473", "10.013", "7.919", "24.574", "21.378", "7.746", "17.352", "8.401", "+115°40′09″", "3.260"}},
          {257, {"+38°18′16″", "24.590", "8.333", "6.559", "14.439", "15.329", "5.554", "23.378", "11.416", "+132°08′03″", "1.915"}},
          {385, {"+57°47′04″", "21.339", "5.604", "4.389", "5.875", "9.679", "3.507", "26.927", "16.193", "+151°23′56″", "0.779"}},
          {513, {"+82°07′47″", "17.481", "1.260", "0.982", "0.009", "2.443", "0.885", "26.734", "23.655", "+179°49′33″", "0.001"}}},
         {{"LabelT1", "10.6"}, {"LabelT2", "8.5"}, {"Label抱杆", "37.2"}, {"Label_α脱落", "+82°21′54″"}, {"LabelTxCD", "14.2"}},
         {{{"-7.33", "-4.69", "-2.52", "7.38", "-0.40", "", ""}, {"4.01", "7.41", "9.71", "13.08", "15.91", "", ""}}}},
        {"outer, three points, m·p above 1",
         unlike(Outer, 3),
         11.73644, 8.76343, 6.51408, 18.67312, 22.05, 28.42248, 9.62513, 25.33880, 14.55224, 74.16295,
         91,
         {{0, {"+00°00′00″", "28.423", "11.648", "8.613", "29.874", "21.820", "7.906", "12.765", "6.966", "+107°07′32″", "3.963"}},
          {22, {"+23°21′16″", "25.832", "10.205", "7.746", "19.815", "15.959", "5.782", "20.513", "8.748", "+122°37′25″", "2.628"}},
          {45, {"+44°20′03″", "22.900", "7.596", "5.898", "11.314", "11.178", "4.050", "25.019", "12.741", "+137°23′45″", "1.501"}},
          {68, {"+64°53′00″", "19.600", "4.264", "3.371", "4.262", "6.487", "2.350", "26.922", "18.292", "+153°56′57″", "0.565"}},
          {90, {"+87°36′26″", "15.854", "0.198", "0.159", "0.025", "0.372", "0.135", "25.927", "25.444", "+177°20′40″", "0.003"}}},
         {{"LabelT1", "11.6"}, {"LabelT2", "8.6"}, {"Label抱杆", "29.9"}, {"Label_α脱落", "无法脱落"}, {"LabelTxCD", "16.4"}},
         {{{"-7.33", "-5.02", "-4.93", "6.32", "-0.40", "", ""}, {"4.01", "7.41", "9.71", "13.29", "15.91", "", ""}}}},
        {"outer, three points, m·p below 1",
         unlike(Outer, 3, 0.4),
         11.12545, 8.64893, 6.71705, 17.71231, 23.0, 29.33500, 9.62513, 25.33880, 15.03265, 75.93972,
         1057,
         {{0, {"+00°00′00″", "29.336", "11.059", "8.538", "33.312", "25.657", "9.296", "10.601", "7.078", "+103°02′16″", "4.419"}},
          {264, {"+21°35′47″", "26.715", "10.093", "7.843", "21.904", "18.666", "6.763", "18.902", "8.569", "+119°07′38″", "2.906"}},
          {528, {"+41°11′47″", "23.823", "8.003", "6.257", "12.717", "13.290", "4.815", "24.239", "12.028", "+134°50′41″", "1.687"}},
          {792, {"+61°16′51″", "20.542", "4.954", "3.895", "4.963", "8.089", "2.931", "26.982", "17.211", "+153°00′07″", "0.658"}},
          {1056, {"+85°34′51″", "16.641", "0.582", "0.460", "0.001", "1.130", "0.410", "26.220", "24.784", "+179°57′08″", "0.000"}}},
         {{"LabelT1", "11.1"}, {"LabelT2", "8.5"}, {"Label抱杆", "33.3"}, {"Label_α脱落", "+85°41′36″"}, {"LabelTxCD", "15.3"}},
         {{{"-7.33", "-4.86", "-3.67", "6.86", "-0.40", "", ""}, {"4.01", "7.41", "9.71", "13.18", "15.91", "", ""}}}},
    };
    for (const Rig& c : rigs) {
        SCOPED_TRACE(c.what);
        const LiftingResult r = RunLifting(c.in, false);
        ASSERT_EQ(r.state, RunState::Finished) << (r.failure ? r.failure->text : "");
        const auto& nb = r.numbers;
        EXPECT_NEAR(nb.FH, c.FH, 1e-12);
        EXPECT_NEAR(nb.T1h, c.T1h, 1e-5);
        EXPECT_NEAR(nb.T2h, c.T2h, 1e-5);
        EXPECT_NEAR(nb.support, c.support, 1e-5);
        EXPECT_NEAR(nb.sling1, c.rope1, 1e-5);
        EXPECT_NEAR(nb.initialRope, c.initial, 1e-5);
        EXPECT_NEAR(nb.O1E1, c.O1E1, 1e-5);
        EXPECT_NEAR(nb.O1H, c.O1H, 1e-5);
        EXPECT_NEAR(nb.finalRope, c.final, 1e-5);
        EXPECT_NEAR(nb.tractionRope, c.traction, 1e-5);
        ASSERT_EQ(r.rows.size(), c.rows);
        for (const Row& row : c.sample) EXPECT_EQ(r.rows[row.index], row.texts) << "row " << row.index;
        for (const auto& [name, text] : c.labels) EXPECT_EQ(label(r, name), text) << name;
        EXPECT_EQ(r.extremesGrid, c.extremes);
    }

    // The trace of the second pass: L16 = √(AF² + m² − 2·AF·m·cos(180° − g)) inside, with cos g
    // outside; θ20 = the angle at the fulcrum opposite AF; BK and L7 = AB.
    //   Inner: L16 = √(91.67 + 1.8225 + 2·9.57445·1.35·cos 57°) = 10.37169, θ20 = 50.7329°.
    //   Outer: L16 = √(91.67 + 1.8225 − 2·9.57445·1.35·cos 57°) = 8.91140, θ20 = 115.7008°.
    const std::pair<LiftingInput, const char*> traces[] = {
        {unlike(Inner, 3), "L16=10.372; BK=10.320; L7=9.433; θ2=+00°00′00″; θ20=+50°43′58″; "},
        {unlike(Outer, 2), "L16=8.911; BK=10.802; L7=9.707; θ2=+00°00′00″; θ20=+115°42′02″; "}};
    for (const auto& [in, items] : traces) {
        const LiftingResult r = RunLifting(in, true);
        EXPECT_NE(r.trace.find(items), std::string::npos) << items;
    }
}

// A pole of constant section leans its axis only from the second step on (θ轴 = |90° − α − 90°| = 0
// at α = 0): its segment forces are those of the step at 0°57′10″, TxBC = T1·cos(90° + βB − 90°)
// = 6.67451, TxCD = 13.95714, TxDJ = 9.12605 (worked out step by step as above).
TEST(OffsetSinglePoleLift, AUniformPoleTakesItsSegmentForcesInTheSecondStep) {
    const LiftingResult r = RunLifting(basic(Inner, 3), false);
    ASSERT_EQ(r.state, RunState::Finished);
    ASSERT_GE(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[1][0], "+00°57′10″");
    EXPECT_NEAR(r.numbers.txBC, 6.67451, 1e-5);
    EXPECT_NEAR(r.numbers.txCD, 13.95714, 1e-5);
    EXPECT_NEAR(r.numbers.txDJ, 9.12605, 1e-5);
}

// A tapered pole of 16.9 m and 32.9 kN (d 0.212 → 0.438, D 0.292 → 0.518) lifted at three
// points by an inner gin pole of 8.8 m at 38.2° through five falls of μ = 0.8. Its axis leans
// already at α = 0, and the forces of that step leave D-J with −0.0414 kN, shown "-.0": the
// label reads 0, so the next step, at +01°03′11″, takes them again and they stand from there.
// The uniform pole of the cases above takes them in its second step, 9.1 at once, and keeps them.
TEST(OffsetSinglePoleLift, SegmentForcesThatShowZeroAreTakenAgain) {
    LiftingInput tapered;
    tapered.liftPoints = 3;
    tapered.position = Inner;
    tapered.momentsWanted = MomentsYes;
    tapered.centreKnown = CentreKnownNo;
    tapered.poleType = PoleTapered;
    tapered.mu = 0.8;
    tapered.blockLines = 5;
    tapered.o = 2.1, tapered.p = 1.5, tapered.q = 6.4, tapered.z = 0.56, tapered.e = 8.8;
    tapered.g = 38.2 * 3.14159265358979 / 180;
    tapered.x = 0.87, tapered.y = 11.3, tapered.m = 1.25, tapered.n = 38.2, tapered.r = 2.4;
    tapered.pole.height = 16.9;
    tapered.pole.singleWeight = 32.9;
    tapered.pole.innerSmall = 0.212;
    tapered.pole.outerSmall = 0.292;
    tapered.pole.innerBig = 0.438;
    tapered.pole.outerBig = 0.518;
    const auto mass = PoleWeightAndCentre(tapered.pole);
    tapered.structureWeight = mass.weight;
    tapered.centreHeight = mass.centre;

    struct Case {
        const char* what;
        LiftingInput in;
        int takes;
        const char *firstDJ, *BC, *CD, *DJ;
    } cases[] = {
        {"tapered, -.0 at the first take", tapered, 2, "TxDJ=-0.041; ", "3.9", "7.4", ".1"},
        {"uniform, 9.1 at once", basic(Inner, 3), 1, "TxDJ=0.000; ", "6.7", "14.0", "9.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LiftingResult r = RunLifting(c.in, true);
        ASSERT_EQ(r.state, RunState::Finished) << (r.failure ? r.failure->text : "");
        EXPECT_EQ(r.numbers.txTakes, c.takes);
        EXPECT_EQ(label(r, "LabelTxBC"), c.BC);
        EXPECT_EQ(label(r, "LabelTxCD"), c.CD);
        EXPECT_EQ(label(r, "LabelTxDJ"), c.DJ);
        // Each label is written once, with the take that stands.
        EXPECT_EQ(r.segmentForces.size(), 3u);
        // The trace of the first lifting step: the tapered pole's first take, nothing yet for the
        // uniform one.
        const std::size_t lifted = r.trace.find("起吊之后");
        ASSERT_NE(lifted, std::string::npos);
        const std::size_t firstTx = r.trace.find("TxDJ=", lifted);
        ASSERT_NE(firstTx, std::string::npos);
        EXPECT_EQ(r.trace.compare(firstTx, std::string(c.firstDJ).size(), c.firstDJ), 0)
            << r.trace.substr(firstTx, 20);
    }
    const LiftingResult r = RunLifting(tapered, false);
    ASSERT_GE(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0][0], "+00°00′00″");
    EXPECT_EQ(r.rows[1][0], "+01°03′11″");
}

// The list: eleven columns; with fewer than three lifting points the T2 column is an empty
// header of width 0 and its cells stay empty; with one point T1 shows twice the sling tension.
TEST(OffsetSinglePoleLift, ListColumnsAndLabelsByLiftingPoints) {
    struct Case {
        int points;
        bool bc, cd, t2;
    } cases[] = {{1, false, false, false}, {2, true, false, false}, {3, true, true, true}};
    for (const Case& c : cases) {
        const LiftingResult r = RunLifting(basic(Inner, c.points), false);
        ASSERT_EQ(r.state, RunState::Finished) << c.points;
        ASSERT_EQ(r.columns.size(), 11u);
        EXPECT_EQ(r.columns[0].text, "α");
        EXPECT_EQ(r.columns[1].text, "牵引绳长AH(m) ");
        EXPECT_EQ(r.columns[3].text, c.t2 ? "T2(kN/根) " : "");
        EXPECT_EQ(r.columns[3].widthTwips, c.t2 ? 1100 : 0);
        EXPECT_EQ(r.columns[10].text, "抱杆侧拉线张力 P拉线(kN)");
        ASSERT_FALSE(r.rows.empty());
        EXPECT_EQ(r.rows.front().size(), 11u);
        EXPECT_EQ(r.rows.front()[3].empty(), !c.t2);
        EXPECT_EQ(label(r, "LabelTxBC").empty(), !c.bc) << c.points;
        EXPECT_EQ(label(r, "LabelTxCD").empty(), !c.cd) << c.points;
        EXPECT_FALSE(label(r, "LabelTxDJ").empty());
        EXPECT_EQ(label(r, "LabelT2").empty(), !c.t2);
        EXPECT_EQ(label(r, "LabelL绳2").empty(), !c.t2);
        // Rows only for α ≥ 0, the first at exactly zero.
        EXPECT_EQ(r.rows.front()[0], "+00°00′00″");
        const double first = std::stod(r.rows.front()[2]);
        EXPECT_NEAR(first, (c.points == 1 ? 2.0 : 1.0) * r.numbers.T1h, 0.05 * first) << c.points;
    }
}

// With the gin-pole foot outside the pole, the lift starts at zero as with the other positions
// and T1 starts next to its horizontal value; the drop angle ends the lift in black.
TEST(OffsetSinglePoleLift, OuterPositionStartsAtZero) {
    for (int points = 1; points <= 3; ++points) {
        const LiftingResult r = RunLifting(basic(Outer, points), false);
        ASSERT_EQ(r.state, RunState::Finished) << points;
        EXPECT_EQ(r.numbers.firstAlpha, 0.0) << points;
        EXPECT_EQ(r.rows.front()[0], "+00°00′00″") << points;
        const double T1 = std::stod(r.rows.front()[2]) / (points == 1 ? 2.0 : 1.0);
        EXPECT_NEAR(T1, r.numbers.T1h, 0.01 * r.numbers.T1h) << points;
        EXPECT_FALSE(r.dropRed);
        EXPECT_EQ(label(r, "Label_α脱落").substr(0, 1), "+");
        EXPECT_GT(r.numbers.lastAlpha, 0.0);
    }
}

// The failures of the calculation, each with its text and title.
TEST(OffsetSinglePoleLift, Failures) {
    struct Case {
        const char* what;
        std::function<void(LiftingInput&)> change;
        const char* text;
        const char* title;
    } cases[] = {
        // Lifting points all below the centre of gravity: the butt lifts in the first step.
        {"butt lifts", [](LiftingInput& in) { in.q = 4; }, MsgFootLifts, "参数错误"},
        // A gin pole shorter than its spread: ArcSin beyond 1.
        {"x beyond e", [](LiftingInput& in) { in.x = 9; }, MsgRuntimeFailure, ""},
        {"no gin pole", [](LiftingInput& in) { in.e = 0; }, MsgRuntimeFailure, ""},
        // A sling 2 too long for the gin pole: the blocks meet on the flat pass.
        {"blocks touch", [](LiftingInput& in) { in.r = 20; }, MsgBlocksTouch, "参数错误"},
    };
    struct Near {
        const char* what;
        double r;
        const char* text;
    } nearly[] = {
        // The rig of unlike inputs with a longer sling 2: AG = 0.453 after the flat pass.
        {"blocks within a metre", 15.4, MsgBlocksTouch},
        // AG = 1.212 after the flat pass, 0.916 on the pole's surface.
        {"sling 1 slack within a metre", 13.9, MsgNotTight},
    };
    for (const Near& c : nearly) {
        LiftingInput in = unlike(Inner, 3);
        in.r = c.r;
        const LiftingResult r = RunLifting(in, false);
        ASSERT_EQ(r.state, RunState::Failed) << c.what;
        EXPECT_EQ(r.failure->text, c.text) << c.what;
        // The rigging ends the calculation before the lift: no list columns, no rows.
        EXPECT_TRUE(r.columns.empty()) << c.what;
        EXPECT_TRUE(r.rows.empty()) << c.what;
    }
    for (const Case& c : cases) {
        LiftingInput in = basic(Inner, 3);
        c.change(in);
        const LiftingResult r = RunLifting(in, false);
        ASSERT_EQ(r.state, RunState::Failed) << c.what;
        ASSERT_TRUE(r.failure) << c.what;
        EXPECT_EQ(r.failure->text, c.text) << c.what;
        EXPECT_EQ(r.failure->title, c.title) << c.what;
        for (const auto& [name, text] : r.labels) EXPECT_EQ(name.rfind("LabelTx", 0), 0u) << c.what << name;
    }
}

// A stop keeps the rows computed so far and presents nothing.
TEST(OffsetSinglePoleLift, StopKeepsRows) {
    LiftingRun run(basic(Inner, 3), false);
    run.setSlice(0);
    ASSERT_TRUE(run.step());  // before the lift
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.step());
    run.stop();
    EXPECT_FALSE(run.step());
    EXPECT_EQ(run.state(), RunState::Stopped);
    EXPECT_EQ(run.result().rows.size(), 5u);
    EXPECT_EQ(run.result().label("LabelT1"), "");
}

// The moments of the lying pole: extremes in the grid (the remaining columns empty), the base
// line twice, and an eighth extreme is a failure of the scan.
TEST(OffsetSinglePoleMoments, ExtremesAndTheEighthExtreme) {
    const LiftingResult r = RunLifting(basic(Inner, 3), false);
    ASSERT_TRUE(r.extremesGridFilled);
    ASSERT_GE(r.diagram.size(), 2u);
    EXPECT_EQ(r.diagram[0].y1, erected::DiagramBase);
    EXPECT_EQ(r.diagram[1].y1, erected::DiagramBase);
    EXPECT_EQ(r.diagram[1].x2, erected::DiagramWidth);
    EXPECT_FALSE(r.extremesGrid[0][0].empty());
    EXPECT_TRUE(r.extremesGrid[0][6].empty());
    // 1501 strokes for 15 m in steps of 0.01, drawn to the end.
    std::size_t strokes = 0;
    for (const auto& l : r.diagram)
        if (l.y1 == erected::DiagramBase && l.x1 == l.x2) ++strokes;
    EXPECT_GE(strokes, 1500u);

    // Peaks of the magnitude at 1, 2, … 8 m: the slope turns between +20 and −20 at every metre
    // (M = ±10 at the peaks) along a light pole; seven peaks without the last force.
    erected::PoleShape pole;
    pole.height = 10;
    pole.innerSmall = pole.innerBig = 0.01;
    pole.outerSmall = pole.outerBig = 0.02;
    pole.singleWeight = 0.001;
    std::vector<erected::LiftForce> lifts;
    lifts.push_back({0.5, 20.0});
    for (int i = 1; i <= 8; ++i) lifts.push_back({double(i), i % 2 ? -40.0 : 40.0});
    const auto seven = ScanOptions(10, 0, 0);
    EXPECT_EQ(seven.extremeColumns, 7);
    EXPECT_THROW(erected::ScanPoleMoments(pole, 1, lifts, seven), common::ArithmeticError);
    lifts.pop_back();
    EXPECT_NO_THROW(erected::ScanPoleMoments(pole, 1, lifts, seven));
}

}  // namespace
}  // namespace kesta::calc::i::offset_single_pole
