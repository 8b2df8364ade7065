#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/routines/gin_pole_stability.h"

namespace kesta::common {
namespace {

const std::string Q235 = "Q235碳素结构钢";
const std::string Mn16 = "16Mn合金钢";
const std::string LY12 = "LY12铝合金";

// φ and β worked out by hand from the band values of the table and the closed forms.
TEST(GinPoleStability, MaterialRule) {
    struct Case {
        const std::string& material;
        double lambda, beta, phi;
    };
    const Case cases[] = {
        {Q235, 0, 3088.6, 3100 / 3088.6},                 // not capped for the steels
        {Q235, 10, 3047, (3100 - 114) / 3047.0},          // 10 belongs to the first band
        {Q235, 55, 2840.5, (3100 - 627) / 2840.5},
        {Q235, 100, 3260, 1960 / 3260.0},                 // 100 still takes the table
        {Q235, 100.5, 0, 6480 / (100.5 * 100.5)},         // no lookup above the limit
        {Q235, 120, 0, 0.45},
        {Mn16, 100, 4560, 1960 / 4560.0},
        {Mn16, 65, 3105, (3100 - 741) / 3105.0},
        {Mn16, 120, 0, 0.45},
        {LY12, 25, 581, 581 / 625.0},
        {LY12, 45, 1264.5, 1264.5 / 2025.0},
        {LY12, 59, 1618.5, 1618.5 / 3481.0},
        {LY12, 60, 0, 1640 / 3600.0},                    // 60 takes the closed form
        {LY12, 120, 0, 1640 / 14400.0},
        {LY12, 10, 99, 0.99},
        {LY12, 5, 62, 1.0},                              // 62/25 = 2.48 capped at 1
        {LY12, 1, 10.8, 1.0},
    };
    for (const Case& c : cases) {
        const Stability s = materialStability(c.material, c.lambda);
        EXPECT_NEAR(s.beta, c.beta, 1e-9) << c.material << " λ=" << c.lambda;
        EXPECT_NEAR(s.phi, c.phi, 1e-12) << c.material << " λ=" << c.lambda;
    }
}

// The band-edge values of the rule, rounded to three places.
TEST(GinPoleStability, BandEdges) {
    const double q235[] = {1.004, 0.980, 0.960, 0.940, 0.920, 0.891, 0.850, 0.810, 0.749, 0.691, 0.601};
    const double mn16[] = {1.004, 0.970, 0.940, 0.910, 0.870, 0.830, 0.790, 0.731, 0.651, 0.550, 0.430};
    const double ly12[] = {0.990, 0.970, 0.860, 0.690, 0.570, 0.456};
    for (int i = 0; i <= 10; ++i) {
        EXPECT_NEAR(materialStability(Q235, 10.0 * i).phi, q235[i], 0.0005) << i;
        EXPECT_NEAR(materialStability(Mn16, 10.0 * i).phi, mn16[i], 0.0005) << i;
        EXPECT_NEAR(steelStability(Q235, 10.0 * i).phi, q235[i], 0.0005) << i;
    }
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(materialStability(LY12, 10.0 * i).phi, ly12[i - 1], 0.0005) << i;
}

}  // namespace
}  // namespace kesta::common
