// The ground-based rocker-arm gin pole: the computation behind FormH3, without Qt.
//
// The pole stands on the ground, is held by waist rings and carries rocker arms below its top;
// its free part is the main column above the uppermost waist ring. From the inputs of the two
// pages come six stresses (kN/cm²): one main member of the pole at lift-off and after it, the
// stability of the whole pole at the same two moments, and one main member of the arm at
// lift-off and while the piece is placed. Each is compared with its member's allowable stress,
// the material's strength divided by 1.6; saving is possible only when all six are within it.
//
// Units: lengths in m except yo and r (cm); areas in cm², Ix in cm⁴; forces in kN; moments in
// kN·m (a moment enters a stress multiplied by 100); angles in radians.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/routines/calc_message.h"

namespace kesta::calc::h::ground_rocker {

// The two items of both material lists, in list order.
inline constexpr const char* CarbonSteel = "Q235碳素结构钢";  // f = 23.5 kN/cm²
inline constexpr const char* AlloySteel = "16Mn合金钢";       // f = 34.5 kN/cm²

// The strength f (kN/cm²) of a material of the lists; 0 for any other text.
double MaterialStrength(std::string_view material);

// Whether a stress is within the allowable stress f/1.6 of its material (equal counts as within).
bool WithinAllowable(double stress, double strength);

// The window's doubles: Val of each box (0 for an empty box), αmax already in radians; the
// chosen materials ("" while none is chosen) with their strengths.
struct Inputs {
    // Page 1: the pole.
    double H = 0;      // main column above the rocker arms
    double h = 0;      // main column above the uppermost waist ring
    double Fmain = 0;  // F主, one main member of the pole
    double yo = 0;     // a main member's axis to the edge of the section
    double Ix = 0;     // one main member of the pole
    double Z = 0;      // height of the uppermost waist ring
    double e = 0;      // eccentricity of the top pulley
    double G = 0;      // weight of the column above the uppermost waist ring
    double HG = 0;     // uppermost waist ring to that column's centre of gravity
    double P4 = 0;     // down-force of a balancing wire rope
    std::string poleMaterial;
    double poleStrength = 0;
    // Page 1: the lifted piece and the wind.
    double Q = 0;    // largest weight of the lifted piece
    double G2 = 0;   // lifting block
    double P5 = 0;   // downward component of the control rope
    double eta = 0;  // η, overall efficiency of the lifting tackle
    double v = 0;    // ten-minute mean wind speed, m/s
    double a = 0;    // reference height of the wind speed
    // Page 2: the rocker arm.
    double b = 0;         // horizontal width of the arm (the pole's width)
    double L = 0;         // length of the arm
    double G1 = 0;        // weight of the arm
    double G3 = 0;        // luffing block of one side
    double Farm = 0;      // F摇, one main member of the arm
    double n = 0;         // working lines of the lifting tackle
    double r = 0;         // radius of gyration of an arm main member
    double alphaMax = 0;  // largest elevation of the arm, radians
    double dP = 0;        // ΔP, unbalanced down-force between the two lifting sides
    std::string armMaterial;
    double armStrength = 0;
};

// The checks of "下一步 >>" in order (title "缺少参数", OK only; no focus move for the material).
std::optional<CalcFailure> CheckFirstPage(const Inputs& in);
// The checks of "进行计算" in order, on the arm's inputs and the pole's width.
std::optional<CalcFailure> CheckSecondPage(const Inputs& in);

// The six stresses in display order.
enum Stress { PoleLiftOff, PoleAfterLiftOff, PoleStabilityLiftOff, PoleStabilityAfterLiftOff, ArmLiftOff, ArmPlaced };

struct Result {
    std::array<double, 6> stress{};
    // Whether each stress exceeds its allowable stress (the pole's four, then the arm's two).
    std::array<bool, 6> overstressed{};
    bool allWithin() const {
        for (bool o : overstressed)
            if (o) return false;
        return true;
    }

    // The arm.
    double A1 = 0, theta = 0, S1 = 0, A2 = 0, S2 = 0;
    double lambdaArm = 0, betaArm = 0, phiArm = 0;
    // The pole's section.
    double c = 0, W = 0, i = 0;
    // The pole at lift-off and after it.
    double S = 0, V = 0, N1 = 0, q = 0, M1 = 0, Tq = 0;
    double Sp = 0, Tp = 0, N2 = 0, M2 = 0;  // S′, T′
    double lambdaPole = 0, betaPole = 0, phiPole = 0;
};

// The calculation on inputs that passed both pages' checks. ArithmeticError on a division by
// zero, an overflow or an invalid operation: nothing is to be shown then.
Result Compute(const Inputs& in);

}  // namespace kesta::calc::h::ground_rocker
