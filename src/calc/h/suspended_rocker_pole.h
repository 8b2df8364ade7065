// The inner suspended gin pole with a rotating rocker arm: the computation behind FormH2, without
// Qt.
//
// The main column hangs on its bearing rope (point 0), is held by the lower and the upper waist
// ring (points 1 and 2), carries the arm at the swivel ring (point 3) and stands free for L4 above
// it. It is taken as a continuous beam over the supports 0 to 3 with the overhang L4, loaded by the
// wind on the column and by the transverse force H at its top; the three-moment equations give the
// support moments, and from them the reactions. The column is checked at the swivel, the arm (taken
// as long as L4) under its axial force and bending moment; both stresses are compared with the
// strength of their steel divided by 1.6.
//
// Units: kN, m and cm (section values in cm, cm², cm³, cm⁴), moments in kN·m, stresses in kN/cm².
// The elevation angle α is in radians. The window checks page 1 with CheckInputs when it turns to
// page 2, and runs CheckWind and Compute on "进行计算"; every message box is titled "缺少参数" with
// an OK button only.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "common/routines/calc_message.h"

namespace kesta::calc::h::suspended_rocker {

inline constexpr const char* AngleSteel = "角钢";  // Option_形状(1)
inline constexpr const char* TubeSteel = "圆管钢";  // Option_形状(2)
inline constexpr const char* CarbonSteel = "Q235碳素结构钢";
inline constexpr const char* AlloySteel = "16Mn合金钢";

// The strength f (kN/cm²) of a material of the lists; 0 for any other text.
double MaterialStrength(const std::string& material);

struct Inputs {
    std::string shape;        // the chosen main-member shape, "" when none
    std::string poleMaterial;  // "" when none chosen
    std::string armMaterial;
    // The column.
    double L1 = 0, L2 = 0, L3 = 0, L4 = 0;  // m
    double bMain = 0;                        // b主, m
    double Gv = 0;                           // kN
    double Yo = 0;                           // cm
    double Ix = 0;                           // cm⁴
    double Fmain = 0;                        // F主, cm²
    double Z = 0;                            // m
    // The arm.
    double bArm = 0;    // b摇, m
    double G1 = 0;      // kN
    double alpha = 0;   // rad
    double Aarm = 0;    // A摇, cm²
    double Warm = 0;    // W摇, cm³
    double e2 = 0, e1 = 0;  // m
    double Jarm = 0;    // J摇, cm⁴
    double n = 0;       // working lines of the arm's pulley block
    // The lifted piece.
    double Q = 0, Go = 0;  // kN
    double Alift = 0;      // A吊, m²
    double eta = 0;        // η
    // The wind (page 2).
    double a = 0;  // m
    double v = 0;  // m/s
};

struct Result {
    // Shown, in the order of the display.
    double M1 = 0, M2 = 0, M3 = 0;
    double R0 = 0, R1 = 0, R2 = 0, R3 = 0;
    double Npole = 0, sigmaPole = 0;
    double Narm = 0, sigmaArm = 0;
    // Within the allowable stress f/1.6 of its material (a stress equal to it is within).
    bool poleWithin = false, armWithin = false;
    // On the way.
    double w0 = 0, p = 0, P = 0, H = 0;
    double lambdaPole = 0, phiPole = 0;
    double S = 0, Marm = 0;
    double lambdaArm = 0, phiArm = 0;
};

// The checks of "下一步 >>", in order; the first that fails.
std::optional<CalcFailure> CheckInputs(const Inputs& in);

// The checks of the wind inputs that open the calculation.
std::optional<CalcFailure> CheckWind(const Inputs& in);

// The calculation on inputs that passed both checks: the results, or the message of the support
// moments out of order (|M2| < |M1|, else |M3| < |M2|), which ends it without a result.
// ArithmeticError on a division by zero, an overflow or a value out of its domain.
std::variant<Result, CalcFailure> Compute(const Inputs& in);

}  // namespace kesta::calc::h::suspended_rocker
