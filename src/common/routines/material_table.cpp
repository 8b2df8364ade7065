#include "common/routines/material_table.h"

namespace kesta::common {

namespace {

struct Band {
    std::string_view material;
    double lambda0;       // lower bound; the band runs to lambda0 + 10
    double t0;            // T at the lower bound
    double t1;            // T at the upper bound
    bool t0IsLambdaSquared;  // the band starts at the square of the looked-up slenderness
};

// In ascending order of slenderness per material.
constexpr Band kBands[] = {
    {"Q235碳素结构钢", 0, 3088.6, 3047, false},
    {"Q235碳素结构钢", 10, 3047, 2992, false},
    {"Q235碳素结构钢", 20, 2992, 2934, false},
    {"Q235碳素结构钢", 30, 2934, 2874, false},
    {"Q235碳素结构钢", 40, 2874, 2840, false},
    {"Q235碳素结构钢", 50, 2840, 2841, false},
    {"Q235碳素结构钢", 60, 2841, 2842, false},
    {"Q235碳素结构钢", 70, 2842, 2920, false},
    {"Q235碳素结构钢", 80, 2920, 3000, false},
    {"Q235碳素结构钢", 90, 3000, 3260, false},
    {"16Mn合金钢", 0, 3088.6, 3078, false},
    {"16Mn合金钢", 10, 3078, 3055, false},
    {"16Mn合金钢", 20, 3055, 3030, false},
    {"16Mn合金钢", 30, 3030, 3040, false},
    {"16Mn合金钢", 40, 3040, 3050, false},
    {"16Mn合金钢", 50, 3050, 3060, false},
    {"16Mn合金钢", 60, 3060, 3150, false},
    {"16Mn合金钢", 70, 3150, 3360, false},
    {"16Mn合金钢", 80, 3360, 3770, false},
    {"16Mn合金钢", 90, 3770, 4560, false},
    {"LY12铝合金", 0, 0.0, 99, true},
    {"LY12铝合金", 10, 99, 388, false},
    {"LY12铝合金", 20, 388, 774, false},
    {"LY12铝合金", 30, 774, 1104, false},
    {"LY12铝合金", 40, 1104, 1425, false},
    {"LY12铝合金", 50, 1425, 1640, false},
};

}  // namespace

double MaterialTableLookup(std::string_view material, double lambda) {
    for (const Band& band : kBands) {
        if (band.material != material) continue;
        if (band.lambda0 <= lambda && lambda <= band.lambda0 + 10.0) {
            double t0 = band.t0IsLambdaSquared ? lambda * lambda : band.t0;
            return t0 + (band.t1 - t0) * (lambda - band.lambda0) / 10.0;
        }
    }
    // No band holds lambda, or the material has no table: T0, T1 and lambda0 are all 0.
    return 0.0;
}

}  // namespace kesta::common
