// The four-point erection pinned to values worked out by hand from the rules of the calculation
// (a separate calculation of the same rules, step by step and pass by pass): rigs whose inputs
// differ from one another, between them the three gin-pole positions, one and two gin poles,
// sling sets and brake ropes, a tower of three segments with a reinforcing beam, a tapered twin
// pole with cross-arms, beam and X-braces, a V-guyed single pole with and without the moments,
// a known weight and centre, and first lifting angles just within 0.1° of the ground. Each rig
// checks every result label, four rows of the list spread over the lift, the moments of the
// lying structure and the trace up to the end of the first step.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/i/erected_structure.h"
#include "calc/i/four_point_lift.h"

namespace kesta::calc::i::four_point_lift {
namespace {

constexpr double Deg = 3.14159265358979 / 180;

LiftingInput Rigging(const char* position, int ginPoles, int slingSets, int brakes, double mu, double lines) {
    LiftingInput in;
    in.position = position;
    in.ginPoleCount = ginPoles;
    in.slingSetCount = slingSets;
    in.brakeRopeCount = brakes;
    in.mu = mu;
    in.blockLines = lines;
    in.momentsWanted = MomentsYes;
    in.centreKnown = "";
    return in;
}

// Three segments from the top, 8.4 m / 12.6 kN, 11.7 m / 23.9 kN, 14.3 m / 41.2 kN (H = 34.4), and
// a beam of 3.8 kN 16.3 m above the foot: j = 81.5, k = (12.6·30.2 + 23.9·20.15 + 41.2·7.15 +
// 3.8·16.3)/81.5 = 1218.625/81.5 = 14.952.
LiftingInput InnerTower() {
    LiftingInput in = Rigging(Inner, 2, 2, 2, 0.93, 3);
    in.towerForm = KindSelfSupporting;
    in.b = 3.7, in.c = 5.3, in.d = 4.6, in.e = 9.4, in.z = 0;
    in.g = 15.4, in.a = 63.5 * Deg, in.f = 3.1, in.s = 5.8, in.r = 6.9, in.n = 27.6, in.m = 1.85, in.i = 2.45;
    in.segmentCount = 3;
    in.segments = {{8.4, 12.6}, {11.7, 23.9}, {14.3, 41.2}};
    in.beamWeight = 3.8;
    in.beamHeight = 16.3;
    const erected::StructureMass mass = erected::TowerWeight(in.segments, in.beamWeight, in.beamHeight);
    in.structureWeight = mass.weight;
    in.centreHeight = mass.centre;
    return in;
}

// Two tapered poles of 21.5 m and 23.5 kN (D 0.27 → 0.39, d 0.17 → 0.26) with cross-arms of 4.2 kN
// at 20.1 m and 2.6 kN at 17.4 m, a beam of 1.7 kN at 9.8 m and X-braces of 3.1 kN between 14.2 and
// 7.3 m: j = 2·23.5 + 4.2 + 2.6 + 1.7 + 3.1 = 58.6; one pole's centre hc = (21.5/4)·0.3387/0.1896 =
// 9.6019, k = (47·9.6019 + 20.1·4.2 + 17.4·2.6 + 9.8·1.7 + (7.3 + 14.2)·3.1/2)/58.6 = 630.932/58.6
// = 10.767.
LiftingInput OuterTaperedPoles() {
    LiftingInput in = Rigging(Outer, 1, 2, 1, 0.96, 2);
    in.towerForm = KindPole;
    in.poleCount = 2;
    in.b = 2.9, in.c = 4.1, in.d = 3.3, in.e = 7.9, in.z = 0.65;
    in.g = 12.7, in.a = 58 * Deg, in.s = 4.4, in.r = 4.9, in.n = 31.5, in.m = 1.35, in.i = 1.9;
    erected::PoleShape& p = in.pole;
    p.height = 21.5, p.outerSmall = 0.27, p.outerBig = 0.39, p.innerSmall = 0.17, p.innerBig = 0.26;
    p.singleWeight = 23.5;
    p.upperArmWeight = 4.2, p.upperArmHeight = 20.1, p.lowerArmWeight = 2.6, p.lowerArmHeight = 17.4;
    p.beamWeight = 1.7, p.beamHeight = 9.8;
    p.braceWeight = 3.1, p.upperBraceHeight = 14.2, p.lowerBraceHeight = 7.3;
    const erected::StructureMass mass = erected::PoleWeight(p, in.poleCount);
    in.structureWeight = mass.weight;
    in.centreHeight = mass.centre;
    return in;
}

// The same poles with the gin pole nearer the pivot and a brake rope at each foot.
LiftingInput OuterTaperedPolesCloseIn() {
    LiftingInput in = OuterTaperedPoles();
    in.m = 0.45;
    in.brakeRopeCount = 2;
    return in;
}

// One equal-diameter pole of 24.5 m and 31.7 kN, guyed in a V, with an upper cross-arm of 5.3 kN at
// 23.2 m and a beam of 2.2 kN at 11.6 m: j = 39.2, k = (31.7·12.25 + 5.3·23.2 + 2.2·11.6)/39.2 =
// 536.805/39.2 = 13.694. The gin pole stands at the pivot (m = 0.01).
LiftingInput MiddleVGuyedPole() {
    LiftingInput in = Rigging(Middle, 2, 1, 2, 0.88, 4);
    in.towerForm = KindVGuyed;
    in.poleCount = 1;
    in.b = 3.4, in.c = 4.8, in.d = 3.9, in.e = 8.9, in.z = 0.4;
    in.g = 13.6, in.a = 71 * Deg, in.f = 2.7, in.s = 5.1, in.r = 5.6, in.n = 29.3, in.m = 0.01;
    erected::PoleShape& p = in.pole;
    p.height = 24.5, p.outerSmall = p.outerBig = 0.2, p.innerSmall = p.innerBig = 0.1;
    p.singleWeight = 31.7;
    p.upperArmWeight = 5.3, p.upperArmHeight = 23.2, p.beamWeight = 2.2, p.beamHeight = 11.6;
    const erected::StructureMass mass = erected::PoleWeight(p, in.poleCount);
    in.structureWeight = mass.weight;
    in.centreHeight = mass.centre;
    return in;
}

LiftingInput MiddleVGuyedPoleWithoutMoments() {
    LiftingInput in = MiddleVGuyedPole();
    in.momentsWanted = MomentsNo;
    in.centreKnown = CentreKnownNo;
    return in;
}

// The weight 86.4 kN and the centre 11.3 m known, no moments: lifted as a self-supporting tower
// (whatever form was chosen), z = 0.
LiftingInput KnownWeightAndCentre() {
    LiftingInput in = Rigging(Inner, 2, 1, 1, 0.91, 5);
    in.towerForm = KindPole;
    in.momentsWanted = MomentsNo;
    in.centreKnown = CentreKnownYes;
    in.knownWeight = 86.4;
    in.knownCentre = 11.3;
    in.b = 4.1, in.c = 3.6, in.d = 5.2, in.e = 6.7, in.z = 0;
    in.g = 14.8, in.a = 66 * Deg, in.f = 3.3, in.s = 5.4, in.r = 7.3, in.n = 30.2, in.m = 2.15;
    return in;
}

LiftingInput KnownWeightAndCentreCloseIn() {
    LiftingInput in = KnownWeightAndCentre();
    in.m = 0.2;
    return in;
}

struct Row {
    std::size_t index;
    std::vector<std::string> texts;  // the eleven columns
};

struct Rig {
    const char* what;
    LiftingInput in;
    bool dropRed;
    std::vector<std::pair<const char*, const char*>> labels;
    std::size_t rows;
    std::vector<Row> sample;
    std::vector<std::string> segmentCells;                      // towers: MSFlexGrid2 row 1
    std::vector<std::pair<std::string, std::string>> extremes;  // poles: MSFlexGrid3, then empty
    std::string traceStart;                                     // up to the end of the first step
};

const std::vector<Rig>& Rigs() {
    static const std::vector<Rig> rigs = {
    // Inner tower. AF = √(15.4² − 1.55²) = 15.3218, θ3 = 2·asin(1.55/15.4) = 11°33′11″. The splits
    // that make the slings taut: L5 = DG = 4.0234 (GJ 2.8766), L2 = BK = 4.2676 (KC 1.5324), giving
    // AV = 13.9621, AU = 17.9546, L8 = AV − GV = 13.9621 − 2.5357 = 11.4264 and L7 = AU − KU =
    // 17.9546 − 1.9693 = 15.9853. FH = 1.85 + 27.6 = 29.45; L初 = √(29.45² + 15.3218² −
    // 2·15.3218·29.45·cos 116.5°) = 38.7909; Y = ((1.85 + 5.3) + 2.3)/2 + 9.4 + 2.3 = 16.425, L末 =
    // √(29.45² + 16.425²) − (11.4264 + 15.9853 + 2.9 + 3.45)/2 = 33.7207 − 16.8809 = 16.8398; ΔL =
    // 21.951, L牵 = 2·(21.951 + 1.5) + 38.791 + 15 = 100.69. Two sets 2.45 m apart: θ1 =
    // 2·atan(1.225/17.9546) = 7°48′22″, L绳1 = 5.8/cos 3°54′11″ = 5.813. First step: UE = 0.9776 +
    // 5.3 + 4.6 + 9.4 = 20.2776, L24 = 16.2318, θ26 − θ25 = 57°38′57″ − 57°38′44″ below 0.1° so α = 0;
    // M = 14.9525·81.5 = 1218.625, T3 = 1218.625/2/(16.2318·(0.996173·sin(72°33′47″ − 29°20′46″) +
    // 0.997681·sin 72°33′47″)) = 609.3125/26.5224 = 22.974, T1 = T3/2/cos 29°09′20″ = 13.153. The
    // beam, 16.3 m above the foot, bends the lowest segment: its extreme −140.2 (−131.5 without it).
    {"inner tower", InnerTower(), false,
     {{"LabelΔL", "21.951"}, {"LabelL牵引绳", "100.7"}, {"LabelT1", "13.2"},
      {"LabelT2", "15.2"}, {"LabelT3", "23.0"}, {"LabelL绳1", "5.81"},
      {"LabelL绳2", "6.93"}, {"LabelL绳3", "27.49"}, {"LabelF1", "34.9"},
      {"LabelF支撑", "0.8"}, {"Label抱杆", "78.4"}, {"Label滑车", "102.8"},
      {"Label牵引", "36.9"}, {"Label_j计", "81.5"}, {"Label_k计", "14.95"},
      {"Label_α脱落", "+82°23′18″"}, {"LabelTxBC", "24.6"}, {"LabelTxCD", "29.6"},
      {"LabelTxDJ", "53.4"}, {"LabelTxJE", "38.2"}, {"Label_H总", "34.4"}},
     84,
     {{0,
       {"+00°00′00″", "38.790", "102.847", "36.863", "13.153", "15.197",
        "22.974", "78.377", "19.110", "0.770", "+94°50′14″"}},
      {28,
       {"+23°31′02″", "33.245", "75.268", "26.978", "12.338", "14.302",
        "21.823", "52.149", "33.248", "14.858", "+114°38′02″"}},
      {56,
       {"+47°47′27″", "26.694", "52.268", "18.734", "9.291", "10.777",
        "16.642", "25.941", "31.640", "34.880", "+138°17′35″"}},
      {83,
       {"+80°35′44″", "18.405", "16.220", "5.814", "2.333", "2.701",
        "4.230", "0.187", "7.397", "44.269", "+179°03′39″"}}},
     {"-52.9", "-149.0", "-140.2"},
     {},
     "j=81.500; k=14.952; \r起吊之前; \rθ3=+11°33′11″; AF=15.322; θ22=+38°14′20″; θ16=+81°47′49″; "
     "θ18=+59°57′50″; θ17=+100°51′45″; L5=4.023; L14=2.877; L23=2.682; L6=2.536; VF=9.468; AV=13.962; "
     "A2F=15.322; L5=4.023; L2=4.268; L15=1.532; L3=1.969; L20=0.978; UF=18.428; AU=17.955; A2F=15.322; "
     "L2=4.268; θ21=+101°03′10″; θ4=+58°18′41″; θKBC=+20°38′07″; θ19=+49°47′28″; L7=15.985; L8=11.426; "
     "FH=29.450; L初=38.791; L绳1=5.813; L绳2=6.927; L绳3=27.493; θ1=+07°48′22″; θ2=+10°01′41″; \r\r起吊之后; \r\r"
     "L5=4.029; L14=2.877; θ16=+81°47′49″; L6=2.536; L23=2.682; L2=4.268; θ1=+07°48′22″; θ2=+10°01′41″; "
     "UE=20.278; L24=16.232; θ10=+72°33′47″; θ25=+57°38′44″; θ11=+05°51′16″; θ26=+57°38′57″; "
     "θ27=+116°29′46″; α=+00°00′00″; θ28=+42°48′07″; AH=38.790; M杆塔=1218.625; T3=22.974; T1=13.153; "
     "T2=15.197; U滑车=102.847; T牵引=36.863; P抱杆=78.377; β=+94°50′14″; TxBC=24.562; TxCD=29.593; "
     "TxDJ=53.374; TxJE=38.219; "},
    // Outer tapered poles, one gin pole: AF = g = 12.7, FH = 31.5 − 1.35 = 30.15, L初 =
    // √(30.15² + 12.7² − 2·12.7·30.15·cos 122°) = 38.4204; Y = ((1.45 + 4.1) + 1.65)/2 + 7.25 + 1.65
    // = 12.5, L末 = √(30.15² + 12.5²) − (9.4559 + 13.2604 + 2.2 + 2.45)/2 = 32.6385 − 13.6831 =
    // 18.9554; ΔL = 19.465, L牵 = 1·(19.465 + 1.5) + 38.420 + 15 = 74.39. First step: α = θ27 + θ11
    // − θ25 = 57°59′43″ + 5°27′23″ − 63°27′24″, below 0.1°, so 0; M = (10.767 − 0.65)·58.6 = 592.842,
    // T3 = 592.842/2/12.0391/(0.996429·sin(69°21′25″ − 26°40′54″) + 0.997913·sin 69°21′25″) =
    // 15.300; the brake of a "杆类" pole (cos(θ2/2)·cos(180° − θ17) + cos(θ1/2)·cos θ19)·2·T3 over one
    // rope = 29.225; the support over the two columns 3.455. The tower stands before the cap
    // drops: "无法脱落".
    {"outer tapered poles", OuterTaperedPoles(), true,
     {{"LabelΔL", "19.465"}, {"LabelL牵引绳", "74.4"}, {"LabelT1", "8.7"},
      {"LabelT2", "10.0"}, {"LabelT3", "15.3"}, {"LabelL绳1", "4.41"},
      {"LabelL绳2", "4.92"}, {"LabelL绳3", "22.78"}, {"LabelF1", "62.2"},
      {"LabelF支撑", "3.5"}, {"Label抱杆", "86.9"}, {"Label滑车", "78.4"},
      {"Label牵引", "40.8"}, {"Label_j计", "58.6"}, {"Label_k计", "10.77"},
      {"Label_α脱落", "无法脱落"}, {"LabelTxBC", "8.3"}, {"LabelTxCD", "10.4"},
      {"LabelTxDJ", "18.7"}, {"LabelTxJE", "14.6"}, {"Label_H总", "21.5"}},
     82,
     {{0,
       {"+00°00′00″", "38.421", "78.406", "40.837", "8.739", "10.032",
        "15.300", "86.875", "29.225", "3.455", "+103°11′22″"}},
      {27,
       {"+29°18′28″", "33.775", "49.150", "25.599", "7.455", "8.535",
        "12.875", "46.662", "50.947", "15.269", "+123°47′46″"}},
      {54,
       {"+56°27′24″", "28.293", "26.429", "13.765", "4.640", "5.285",
        "7.906", "17.527", "61.089", "26.650", "+145°11′03″"}},
      {81,
       {"+89°06′40″", "21.299", "0.827", "0.431", "0.128", "0.145",
        "0.216", "0.015", "58.888", "29.442", "+179°07′16″"}}},
     {},
     {{"-20.63", "6.21"}, {"-20.82", "10.31"}, {"-18.00", "13.61"}, {"1.92", "19.07"}},
     "j=58.600; k=10.767; \r起吊之前; \rθ3=+00°00′00″; AF=12.700; θ22=+33°33′21″; θ16=+80°37′27″; "
     "θ18=+65°49′11″; θ17=+106°07′55″; L5=3.051; L14=1.849; L23=2.055; L6=1.756; VF=9.845; AV=11.212; "
     "A2F=12.700; L5=3.051; L2=3.326; L15=1.074; L3=1.422; L20=0.708; UF=16.708; AU=14.682; A2F=12.700; "
     "L2=3.326; θ21=+103°54′01″; θ4=+57°49′36″; θKBC=+18°16′22″; θ19=+47°11′10″; L7=13.260; L8=9.456; "
     "FH=30.150; L初=38.420; L绳1=4.409; L绳2=4.918; L绳3=22.778; θ1=+07°24′15″; θ2=+09°41′11″; \r\r起吊之后; \r\r"
     "L5=3.047; L14=1.849; θ16=+80°37′27″; L6=1.756; L23=2.055; L2=3.326; θ1=+07°24′15″; θ2=+09°41′11″; "
     "UE=15.358; L24=12.039; θ10=+69°21′25″; θ25=+63°27′24″; θ11=+05°27′23″; θ26=+116°32′53″; "
     "θ27=+57°59′43″; α=+00°00′00″; θ28=+41°43′00″; AH=38.421; M杆塔=592.842; T3=15.300; T1=8.739; "
     "T2=10.032; U滑车=78.406; T牵引=40.837; P抱杆=86.875; β=+103°11′22″; TxBC=8.281; TxCD=10.376; TxDJ=18.707; "
     "TxJE=14.612; "},
    // The same poles with the gin pole 0.45 m out and two brake ropes: FH = 31.05, L初 = 39.2852;
    // at the first step α = 57°59′06″ + 1°45′13″ − 59°45′14″ = −0°00′55″, within 0.1°, so 0 (the
    // horizontal step, drawn); T3 = 592.842/2/20.0909 = 14.754; the brake of the pole form over
    // the two ropes 12.587 (half of what one rope would take); the support 2·3.686 kN at the pivot
    // adds a fifth extreme just above the butt.
    {"outer tapered poles close in, two brake ropes", OuterTaperedPolesCloseIn(), false,
     {{"LabelΔL", "19.088"}, {"LabelL牵引绳", "74.9"}, {"LabelT1", "8.5"},
      {"LabelT2", "9.8"}, {"LabelT3", "14.8"}, {"LabelL绳1", "4.41"},
      {"LabelL绳2", "4.92"}, {"LabelL绳3", "21.96"}, {"LabelF1", "31.3"},
      {"LabelF支撑", "3.7"}, {"Label抱杆", "83.8"}, {"Label滑车", "72.4"},
      {"Label牵引", "37.7"}, {"Label_j计", "58.6"}, {"Label_k计", "10.77"},
      {"Label_α脱落", "+88°26′37″"}, {"LabelTxBC", "8.0"}, {"LabelTxCD", "9.5"},
      {"LabelTxDJ", "17.3"}, {"LabelTxJE", "12.6"}, {"Label_H总", "21.5"}},
     49,
     {{0,
       {"+00°00′00″", "39.287", "72.368", "37.692", "8.537", "9.802",
        "14.754", "83.817", "12.587", "3.686", "+100°14′15″"}},
      {16,
       {"+27°36′56″", "34.609", "47.498", "24.739", "7.516", "8.616",
        "12.930", "47.796", "24.218", "14.181", "+121°20′58″"}},
      {32,
       {"+53°47′06″", "29.152", "27.879", "14.520", "4.981", "5.699",
        "8.530", "19.479", "30.397", "25.865", "+143°52′27″"}},
      {48,
       {"+85°46′28″", "22.350", "4.013", "2.090", "0.618", "0.705",
        "1.053", "0.104", "30.022", "29.962", "+178°44′52″"}}},
     {},
     {{"-20.28", "6.21"}, {"-20.31", "10.31"}, {"-16.33", "13.61"}, {"2.36", "18.90"}, {"-0.31", "20.86"}},
     "j=58.600; k=10.767; \r起吊之前; \rθ3=+00°00′00″; AF=12.700; θ22=+36°42′28″; θ16=+82°22′09″; "
     "θ18=+60°55′21″; θ17=+102°06′26″; L5=2.910; L14=1.990; L23=1.960; L6=1.779; VF=9.040; AV=11.015; "
     "A2F=12.700; L5=2.910; L2=3.283; L15=1.117; L3=1.440; L20=0.736; UF=15.836; AU=14.104; A2F=12.700; "
     "L2=3.283; θ21=+99°59′42″; θ4=+60°26′16″; θKBC=+19°34′00″; θ19=+49°47′09″; L7=12.664; L8=9.236; "
     "FH=31.050; L初=39.285; L绳1=4.410; L绳2=4.918; L绳3=21.963; θ1=+07°42′25″; θ2=+09°51′30″; \r\r起吊之后; \r\r"
     "L5=2.907; L14=1.990; θ16=+82°22′09″; L6=1.779; L23=1.960; L2=3.283; θ1=+07°42′25″; θ2=+09°51′30″; "
     "UE=15.386; L24=12.467; θ10=+70°27′36″; θ25=+59°45′14″; θ11=+01°45′13″; θ26=+120°15′39″; "
     "θ27=+57°59′06″; α=+00°00′00″; θ28=+42°04′37″; AH=39.287; M杆塔=592.842; T3=14.754; T1=8.537; "
     "T2=9.802; U滑车=72.368; T牵引=37.692; P抱杆=83.817; β=+100°14′15″; TxBC=8.026; TxCD=9.504; TxDJ=17.334; "
     "TxJE=12.587; "},
    // Middle V-guyed pole: FH = 0.01 + 29.3 = 29.31, AF = √(13.6² − 1.35²) = 13.5328, L初 =
    // √(29.31² + 13.5328² − 2·13.5328·29.31·cos 109°) = 36.0622; one sling set: L绳3 = L7 + L8 =
    // 17.0487 + 11.9873 = 29.036. The split moves by √(0.01·3.9)/10000 a step. First step: α = θ26 −
    // θ25 = 71°33′53″ − 70°57′35″ = 0°36′17″; M = (13.694 − 0.4)·39.2·cos α = 521.096, T3 =
    // 521.096/(13.536·(sin(65°41′44″ − 23°57′48″) + sin 65°41′44″)) = 24.411; the brake by the tower
    // rule, the support over the one column 0.212.
    {"middle V-guyed pole", MiddleVGuyedPole(), false,
     {{"LabelΔL", "20.477"}, {"LabelL牵引绳", "117.0"}, {"LabelT1", "13.7"},
      {"LabelT2", "15.9"}, {"LabelT3", "24.4"}, {"LabelL绳1", "5.10"},
      {"LabelL绳2", "5.60"}, {"LabelL绳3", "29.04"}, {"LabelF1", "18.7"},
      {"LabelF支撑", "0.2"}, {"Label抱杆", "36.1"}, {"Label滑车", "49.7"},
      {"Label牵引", "14.1"}, {"Label_j计", "39.2"}, {"Label_k计", "13.69"},
      {"Label_α脱落", "+78°01′05″"}, {"LabelTxBC", "13.2"}, {"LabelTxCD", "17.8"},
      {"LabelTxDJ", "31.9"}, {"LabelTxJE", "27.2"}, {"Label_H总", "24.5"}},
     98,
     {{0,
       {"+00°36′17″", "35.952", "49.738", "14.130", "13.727", "15.929",
        "24.411", "36.064", "13.792", "0.212", "+104°21′06″"}},
      {32,
       {"+22°42′12″", "31.477", "38.212", "10.856", "12.666", "14.697",
        "22.526", "24.256", "18.562", "15.452", "+121°59′14″"}},
      {65,
       {"+46°26′24″", "26.007", "26.533", "7.538", "9.463", "10.980",
        "16.831", "11.769", "16.268", "34.132", "+143°38′54″"}},
      {97,
       {"+76°42′18″", "19.274", "10.909", "3.099", "3.158", "3.665",
        "5.618", "0.084", "5.116", "43.215", "+179°24′24″"}}},
     {},
     {{"-47.53", "6.91"}, {"-50.30", "11.71"}, {"-51.93", "15.61"}},
     "j=39.200; k=13.694; \r起吊之前; \rθ3=+11°23′37″; AF=13.533; θ22=+27°19′40″; θ16=+79°57′34″; "
     "θ18=+72°42′45″; θ17=+112°41′32″; L5=3.782; L14=1.818; L23=2.634; L6=1.882; VF=9.756; AV=13.869; "
     "A2F=13.533; L5=3.782; L2=3.940; L15=1.160; L3=1.593; L20=0.773; UF=17.963; AU=18.642; A2F=13.533; "
     "L2=3.940; θ21=+109°25′27″; θ4=+54°27′46″; θKBC=+16°06′45″; θ19=+43°20′39″; L7=17.049; L8=11.987; "
     "FH=29.310; L初=36.062; L绳1=5.100; L绳2=5.600; L绳3=29.036; θ1=+00°00′00″; θ2=+00°00′00″; \r\r起吊之后; \r\r"
     "L5=3.782; L14=1.818; θ16=+79°57′34″; L6=1.882; L23=2.634; L2=3.940; θ1=+00°00′00″; θ2=+00°00′00″; "
     "UE=17.973; L24=13.536; θ10=+65°41′44″; θ25=+70°57′35″; θ11=+00°02′24″; θ26=+71°33′53″; "
     "θ27=+108°23′42″; α=+00°36′17″; θ28=+50°40′40″; AH=35.952; M杆塔=521.096; T3=24.411; T1=13.727; "
     "T2=15.929; U滑车=49.738; T牵引=14.130; P抱杆=36.064; β=+104°21′06″; TxBC=13.188; TxCD=17.753; "
     "TxDJ=31.904; TxJE=27.170; "},
    // The same lift without the moments (the centre unknown, computed from the pole): the same
    // rows, no axial forces, no support at the horizontal step, and the pole's height shown.
    {"middle V-guyed pole, no moments", MiddleVGuyedPoleWithoutMoments(), false,
     {{"LabelΔL", "20.477"}, {"LabelL牵引绳", "117.0"}, {"LabelT1", "13.7"},
      {"LabelT2", "15.9"}, {"LabelT3", "24.4"}, {"LabelL绳1", "5.10"},
      {"LabelL绳2", "5.60"}, {"LabelL绳3", "29.04"}, {"LabelF1", "18.7"},
      {"LabelF支撑", "0.0"}, {"Label抱杆", "36.1"}, {"Label滑车", "49.7"},
      {"Label牵引", "14.1"}, {"Label_j计", "39.2"}, {"Label_k计", "13.69"},
      {"Label_α脱落", "+78°01′05″"}, {"LabelTxBC", ""}, {"LabelTxCD", ""},
      {"LabelTxDJ", ""}, {"LabelTxJE", ""}, {"Label_H总", "24.5"}},
     98,
     {{0,
       {"+00°36′17″", "35.952", "49.738", "14.130", "13.727", "15.929",
        "24.411", "36.064", "13.792", "0.212", "+104°21′06″"}},
      {32,
       {"+22°42′12″", "31.477", "38.212", "10.856", "12.666", "14.697",
        "22.526", "24.256", "18.562", "15.452", "+121°59′14″"}},
      {65,
       {"+46°26′24″", "26.007", "26.533", "7.538", "9.463", "10.980",
        "16.831", "11.769", "16.268", "34.132", "+143°38′54″"}},
      {97,
       {"+76°42′18″", "19.274", "10.909", "3.099", "3.158", "3.665",
        "5.618", "0.084", "5.116", "43.215", "+179°24′24″"}}},
     {},
     {},
     "j=39.200; k=13.694; \r起吊之前; \rθ3=+11°23′37″; AF=13.533; θ22=+27°19′40″; θ16=+79°57′34″; "
     "θ18=+72°42′45″; θ17=+112°41′32″; L5=3.782; L14=1.818; L23=2.634; L6=1.882; VF=9.756; AV=13.869; "
     "A2F=13.533; L5=3.782; L2=3.940; L15=1.160; L3=1.593; L20=0.773; UF=17.963; AU=18.642; A2F=13.533; "
     "L2=3.940; θ21=+109°25′27″; θ4=+54°27′46″; θKBC=+16°06′45″; θ19=+43°20′39″; L7=17.049; L8=11.987; "
     "FH=29.310; L初=36.062; L绳1=5.100; L绳2=5.600; L绳3=29.036; θ1=+00°00′00″; θ2=+00°00′00″; \r\r起吊之后; \r\r"
     "L5=3.782; L14=1.818; θ16=+79°57′34″; L6=1.882; L23=2.634; L2=3.940; θ1=+00°00′00″; θ2=+00°00′00″; "
     "UE=17.973; L24=13.536; θ10=+65°41′44″; θ25=+70°57′35″; θ11=+00°02′24″; θ26=+71°33′53″; "
     "θ27=+108°23′42″; α=+00°36′17″; θ28=+50°40′40″; AH=35.952; M杆塔=521.096; T3=24.411; T1=13.727; "
     "T2=15.929; U滑车=49.738; T牵引=14.130; P抱杆=36.064; β=+104°21′06″; TxBC=0.000; TxCD=0.000; TxDJ=0.000; "
     "TxJE=0.000; "},
    // Known weight and centre: M = 11.3·86.4 = 976.32 at the first step (α = 0: θ26 − θ25 =
    // 58°49′07″ − 58°48′56″), T3 = 976.32/(15.7054·(sin(63°01′23″ − 27°40′47″) + sin 63°01′23″)) =
    // 42.299; FH = 2.15 + 30.2 = 32.35, L初 = 40.6188, L牵 = 4·(21.387 + 1.5) + 40.619 + 15 =
    // 147.17. No moments: no axial forces and no support at the horizontal step, H empty.
    {"known weight and centre", KnownWeightAndCentre(), false,
     {{"LabelΔL", "21.387"}, {"LabelL牵引绳", "147.2"}, {"LabelT1", "27.7"},
      {"LabelT2", "30.2"}, {"LabelT3", "42.5"}, {"LabelL绳1", "5.40"},
      {"LabelL绳2", "7.30"}, {"LabelL绳3", "25.24"}, {"LabelF1", "62.4"},
      {"LabelF支撑", "0.0"}, {"Label抱杆", "68.1"}, {"Label滑车", "75.5"},
      {"Label牵引", "16.6"}, {"Label_j计", "86.4"}, {"Label_k计", "11.30"},
      {"Label_α脱落", "+79°09′27″"}, {"LabelTxBC", ""}, {"LabelTxCD", ""},
      {"LabelTxDJ", ""}, {"LabelTxJE", ""}, {"Label_H总", ""}},
     119,
     {{0,
       {"+00°00′00″", "40.618", "75.538", "16.602", "27.676", "30.052",
        "42.299", "68.143", "25.381", "8.279", "+88°41′04″"}},
      {39,
       {"+21°34′07″", "35.162", "57.950", "12.736", "26.039", "28.906",
        "41.007", "49.499", "54.923", "28.678", "+108°51′37″"}},
      {79,
       {"+44°39′09″", "28.734", "44.155", "9.704", "20.300", "22.918",
        "32.964", "27.913", "60.569", "65.411", "+133°50′44″"}},
      {118,
       {"+77°49′38″", "20.834", "19.563", "4.299", "6.185", "7.054",
        "10.345", "0.531", "19.113", "92.754", "+178°05′32″"}}},
     {},
     {},
     "j=86.400; k=11.300; \r起吊之前; \rθ3=+12°48′07″; AF=14.708; θ22=+40°34′09″; θ16=+90°32′36″; "
     "θ18=+48°53′13″; θ17=+94°09′32″; L5=3.918; L14=3.382; L23=2.791; L6=2.555; VF=6.959; AV=13.472; "
     "A2F=14.708; L5=3.918; L2=4.115; L15=1.285; L3=1.496; L20=0.976; UF=14.326; AU=15.816; A2F=14.708; "
     "L2=4.115; θ21=+81°40′19″; θ4=+80°20′02″; θKBC=+17°59′38″; θ19=+58°09′39″; L7=14.319; L8=10.917; "
     "FH=32.350; L初=40.619; L绳1=5.400; L绳2=7.300; L绳3=25.236; θ1=+00°00′00″; θ2=+00°00′00″; \r\r起吊之后; \r\r"
     "L5=3.925; L14=3.382; θ16=+90°32′36″; L6=2.555; L23=2.791; L2=4.115; θ1=+00°00′00″; θ2=+00°00′00″; "
     "UE=16.476; L24=15.705; θ10=+63°01′23″; θ25=+58°48′56″; θ11=+07°11′03″; θ26=+58°49′07″; "
     "θ27=+113°59′48″; α=+00°00′00″; θ28=+46°41′08″; AH=40.618; M杆塔=976.320; T3=42.299; T1=27.676; "
     "T2=30.052; U滑车=75.538; T牵引=16.602; P抱杆=68.143; β=+88°41′04″; TxBC=0.000; TxCD=0.000; TxDJ=0.000; "
     "TxJE=0.000; "},
    // The gin pole 0.2 m in: θ26 − θ25 = 65°19′24″ − 65°17′31″ = 0°01′53″, within 0.1°, so the
    // first row reads α = 0 and M = 976.32; T3 = 976.32/21.6848 = 45.023.
    {"known weight and centre close in", KnownWeightAndCentreCloseIn(), true,
     {{"LabelΔL", "22.026"}, {"LabelL牵引绳", "147.9"}, {"LabelT1", "28.3"},
      {"LabelT2", "31.5"}, {"LabelT3", "45.0"}, {"LabelL绳1", "5.40"},
      {"LabelL绳2", "7.30"}, {"LabelL绳3", "26.60"}, {"LabelF1", "62.5"},
      {"LabelF支撑", "0.0"}, {"Label抱杆", "73.8"}, {"Label滑车", "91.1"},
      {"Label牵引", "20.0"}, {"Label_j计", "86.4"}, {"Label_k计", "11.30"},
      {"Label_α脱落", "无法脱落"}, {"LabelTxBC", ""}, {"LabelTxCD", ""},
      {"LabelTxDJ", ""}, {"LabelTxJE", ""}, {"Label_H总", ""}},
     36,
     {{0,
       {"+00°00′00″", "38.778", "91.147", "20.032", "28.274", "31.486",
        "45.023", "73.763", "35.824", "6.333", "+93°51′29″"}},
      {12,
       {"+25°48′13″", "33.264", "64.686", "14.217", "25.499", "28.438",
        "40.720", "47.889", "61.042", "35.720", "+114°04′41″"}},
      {24,
       {"+52°11′48″", "26.645", "40.524", "8.906", "17.392", "19.424",
        "27.853", "21.863", "52.899", "74.268", "+138°08′56″"}},
      {35,
       {"+85°58′58″", "18.631", "6.218", "1.367", "1.991", "2.227",
        "3.197", "0.011", "5.807", "88.656", "+179°52′09″"}}},
     {},
     {},
     "j=86.400; k=11.300; \r起吊之前; \rθ3=+12°48′07″; AF=14.708; θ22=+34°36′01″; θ16=+88°42′59″; "
     "θ18=+56°40′58″; θ17=+101°02′28″; L5=4.346; L14=2.954; L23=3.096; L6=2.515; VF=8.604; AV=13.689; "
     "A2F=14.708; L5=4.346; L2=4.256; L15=1.144; L3=1.436; L20=0.869; UF=16.169; AU=16.861; A2F=14.708; "
     "L2=4.256; θ21=+89°56′14″; θ4=+74°27′41″; θKBC=+15°36′03″; θ19=+52°49′54″; L7=15.425; L8=11.175; "
     "FH=30.400; L初=38.784; L绳1=5.400; L绳2=7.300; L绳3=26.600; θ1=+00°00′00″; θ2=+00°00′00″; \r\r起吊之后; \r\r"
     "L5=4.348; L14=2.954; θ16=+88°42′59″; L6=2.515; L23=3.096; L2=4.256; θ1=+00°00′00″; θ2=+00°00′00″; "
     "UE=16.369; L24=14.790; θ10=+61°52′33″; θ25=+65°17′31″; θ11=+00°42′28″; θ26=+65°19′24″; "
     "θ27=+113°58′06″; α=+00°00′00″; θ28=+45°45′13″; AH=38.778; M杆塔=976.320; T3=45.023; T1=28.274; "
     "T2=31.486; U滑车=91.147; T牵引=20.032; P抱杆=73.763; β=+93°51′29″; TxBC=0.000; TxCD=0.000; TxDJ=0.000; "
     "TxJE=0.000; "},
    };
    return rigs;
}

TEST(FourPointLiftValues, HandWorkedRigs) {
    for (const Rig& rig : Rigs()) {
        SCOPED_TRACE(rig.what);
        const LiftingResult r = RunLifting(rig.in, true);
        ASSERT_EQ(r.state, RunState::Finished);
        for (const auto& [name, text] : rig.labels) EXPECT_EQ(r.label(name), text) << name;
        EXPECT_EQ(r.dropRed, rig.dropRed);
        ASSERT_EQ(r.rows.size(), rig.rows);
        for (const Row& row : rig.sample) EXPECT_EQ(r.rows[row.index], row.texts) << "row " << row.index;
        if (!rig.segmentCells.empty()) {
            EXPECT_EQ(r.segmentMomentCells, rig.segmentCells);
        }
        if (!rig.extremes.empty()) {
            ASSERT_TRUE(r.extremesGridFilled);
            for (std::size_t c = 0; c < static_cast<std::size_t>(ExtremeColumns); ++c) {
                const bool found = c < rig.extremes.size();
                EXPECT_EQ(r.extremesGrid[0][c], found ? rig.extremes[c].first : "") << "moment " << c + 1;
                EXPECT_EQ(r.extremesGrid[1][c], found ? rig.extremes[c].second : "") << "position " << c + 1;
            }
        }
        EXPECT_EQ(r.trace.substr(0, rig.traceStart.size()), rig.traceStart);
    }
}

// The clearances of one metre at A, before the lift and during it, each just passed: the inner
// tower with a longer sling 1 (s 35.4: AU = 18.4429, KU = 17.5597, L7 = 0.883) or sling 2 (r 26.8:
// AV = 14.0214, GV = 13.1924, L8 = 0.829) is refused before the lift; with r 25.5 (L8 = 1.489
// before) L8 shrinks as the lift goes on and falls below 1 m after 55 listed steps (L8 1.006 at
// the last). The outer poles with s 27.8 (L7 = 1.334 before) lose sling 1 after 50 steps.
TEST(FourPointLiftValues, RefusedWhereAPulleyComesWithinAMetreOfA) {
    struct Case {
        const char* what;
        LiftingInput in;
        const char* message;
        std::size_t rows;
        std::vector<std::string> last;  // the last row listed
    };
    LiftingInput longS = InnerTower(), longR = InnerTower(), slackR = InnerTower(), slackS = OuterTaperedPoles();
    longS.s = 35.4;
    longR.r = 26.8;
    slackR.r = 25.5;
    slackS.s = 27.8;
    const Case cases[] = {
        {"K near A before the lift", longS, MsgPulleysKTouch, 0, {}},
        {"G near A before the lift", longR, MsgPulleysGTouch, 0, {}},
        {"G near A in the lift", slackR, MsgSling2Slack, 55,
         {"+53°20′56″", "25.216", "47.067", "16.870", "8.193", "7.463", "14.710", "19.649", "28.513", "39.045",
          "+145°12′56″"}},
        {"K near A in the lift", slackS, MsgSling1Slack, 50,
         {"+51°59′03″", "29.229", "29.872", "15.558", "4.411", "5.870", "8.793", "20.948", "60.505", "25.477",
          "+142°19′56″"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LiftingResult r = RunLifting(c.in, false);
        ASSERT_EQ(r.state, RunState::Failed);
        ASSERT_TRUE(r.failure);
        EXPECT_EQ(r.failure->text, c.message);
        EXPECT_EQ(r.failure->title, TitleParameterError);
        EXPECT_TRUE(r.labels.empty());
        ASSERT_EQ(r.rows.size(), c.rows);
        if (!c.last.empty()) {
            EXPECT_EQ(r.rows.back(), c.last);
        }
    }
}

}  // namespace
}  // namespace kesta::calc::i::four_point_lift
