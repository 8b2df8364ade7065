// Strength and stability check of a centrally loaded gin pole: the computation behind FormH1,
// without Qt.
//
// The pole is a lattice of three ("等边三角形") or four ("正方形") main members joined by lacing
// members, or a tube ("圆管"); its largest section stands over the middle length a, its smallest
// at both ends. Units: cm, cm², cm⁴, kN, kN/cm². From the buckling of the whole pole comes its
// allowable axial force; a lattice also gets the force of one main member and of one lacing
// member against their own stability allowables, and the shear and bearing stresses of the
// bolts that join the main members.
//
// The window keeps the captions of the chosen shape and fixing buttons, the chosen material and
// support (their numbers from materialOf and supportFactorOf), and one number per box; on
// "进行计算" it runs Check, then Compute, and shows the results in the format "0.0".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/routines/calc_message.h"

namespace kesta::calc::h::central {

inline constexpr const char* Triangle = "等边三角形";  // Option_形状(0)
inline constexpr const char* Square = "正方形";        // Option_形状(1)
inline constexpr const char* Tube = "圆管";            // Option_形状(2)

inline constexpr const char* Welded = "焊接或多点铆接";  // Option_连接(1)
inline constexpr const char* SingleBolt = "单螺栓连接";  // Option_连接(2)

inline constexpr const char* Q235 = "Q235碳素结构钢";
inline constexpr const char* Mn16 = "16Mn合金钢";
inline constexpr const char* LY12 = "LY12铝合金";

inline constexpr const char* FreeTopFixedFoot = "上端自由、下端嵌固";
inline constexpr const char* PinnedBothEnds = "上下端均铰支";
inline constexpr const char* PinnedTopFixedFoot = "上端铰支、下端嵌固";

// The bolts' allowable shear and bearing stresses.
inline constexpr double ShearStrength = 15;
inline constexpr double BearingStrength = 12.7;

bool isLattice(const std::string& shape);  // "等边三角形" or "正方形"

struct Material {
    float modulus = 0;    // only tells that a material was chosen
    double strength = 0;  // divided by the material safety factor 1.6 where it is used
};
// The material of a list text; zeros for any other text.
Material materialOf(const std::string& text);
// The support coefficient μ2 of a list text (single precision: 2.1, 1.05, 0.75); 0 for any other.
float supportFactorOf(const std::string& text);

struct Inputs {
    std::string shape;       // SectionShape
    std::string connection;  // ConnectionType
    std::string material;    // PoleMaterial
    float modulus = 0;       // PoleModulus
    double strength = 0;     // PoleStrength
    float supportFactor = 0; // SupportFactor
    double L = 0, G = 0, K = 0, a = 0;
    double JxBig = 0, F = 0, cBig = 0, Jmain = 0;     // Text_Jx大, Text_f, Text_c大, Text_J小主
    double DBig = 0, dBig = 0, DSmall = 0, dSmall = 0;  // Text_D外大, Text_d内大, Text_D外小, Text_d内小
    double JxSmall = 0, cSmall = 0;                     // Text_Jx小, Text_c小
    double Jdiag = 0, Fdiag = 0, b = 0, delta = 0, n = 0, d = 0;  // Text_J小斜, Text_F斜, Text_b, Text_δ, Text_n, Text_d
};

struct Result {
    double Ftotal = 0, Jbig = 0, Jsmall = 0;  // the middle section's area and both moments of inertia
    double mu1 = 0, lambda = 0, beta = 0, phi = 0;
    double P0 = 0;
    double allowable = 0;  // Text_p: (P0 − G/2)/K
    // The lattice shapes only (0 for the tube).
    double P1 = 0, lambdaMain = 0, betaMain = 0, critical1 = 0;
    double Ldiag = 0, lambdaDiag = 0, betaDiag = 0, P2 = 0, critical2 = 0;
    double shear = 0, bearing = 0;
    bool P1Over = false, P2Over = false, bearingOver = false;  // shown in red
    // A pole that tapers to an end without material (only a tube can): the message in place of
    // every result.
    std::optional<CalcFailure> refusal;
};

// The checks of "进行计算" in order; the first that fails (focus "" for the shape and the fixing
// method, which leave the focus where it is).
std::optional<CalcFailure> Check(const Inputs& in);

// The results. ArithmeticError on an arithmetic failure and on a middle section without
// material (an area or a moment of inertia that is not positive: a tube whose inner diameter
// reaches its outer one), before any result exists. The end section of such a tube is refused
// (Result::refusal, focus on its inner diameter) unless a = L, where μ1 = 1 needs no end.
Result Compute(const Inputs& in);

// The trace items: "F=" .. "β斜=" with their values in the format "0.000".
std::vector<std::string> TraceItems(const Result& r);

}  // namespace kesta::calc::h::central
