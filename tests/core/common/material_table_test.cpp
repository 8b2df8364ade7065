/*
 * Checks the material table lookup against a list of material names and slenderness values: at the
 * nodes, between them, and outside the bands.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/routines/material_table.h"

namespace kesta::common {
namespace {

// The expected t is 0 both for a value outside the bands and for an unknown name. LY12 at λ = 0
// gives 0 as well, so a zero alone does not tell a caller that the lookup failed.
struct Case {
    const char* material;
    double lambda;
    double t;
};

// Q235 at 15 lies halfway between the nodes 3047 and 2992, hence 3019.5. Names must match exactly:
// a trailing blank or a lower-case q finds no table.
TEST(MaterialTableLookup, NodesBandsAndEdges) {
    const Case cases[] = {
        // At the nodes: a border takes the lower band, i.e. its upper value.
        {"Q235碳素结构钢", 0, 3088.6},
        {"Q235碳素结构钢", 10, 3047},
        {"Q235碳素结构钢", 20, 2992},
        {"Q235碳素结构钢", 30, 2934},
        {"Q235碳素结构钢", 40, 2874},
        {"Q235碳素结构钢", 50, 2840},
        {"Q235碳素结构钢", 60, 2841},
        {"Q235碳素结构钢", 70, 2842},
        {"Q235碳素结构钢", 80, 2920},
        {"Q235碳素结构钢", 90, 3000},
        {"Q235碳素结构钢", 100, 3260},
        {"16Mn合金钢", 0, 3088.6},
        {"16Mn合金钢", 10, 3078},
        {"16Mn合金钢", 20, 3055},
        {"16Mn合金钢", 30, 3030},
        {"16Mn合金钢", 40, 3040},
        {"16Mn合金钢", 50, 3050},
        {"16Mn合金钢", 60, 3060},
        {"16Mn合金钢", 70, 3150},
        {"16Mn合金钢", 80, 3360},
        {"16Mn合金钢", 90, 3770},
        {"16Mn合金钢", 100, 4560},
        {"LY12铝合金", 0, 0},
        {"LY12铝合金", 10, 99},
        {"LY12铝合金", 20, 388},
        {"LY12铝合金", 30, 774},
        {"LY12铝合金", 40, 1104},
        {"LY12铝合金", 50, 1425},
        {"LY12铝合金", 60, 1640},
        // Between the nodes.
        {"Q235碳素结构钢", 15, 3019.5},
        {"Q235碳素结构钢", 5, 3088.6 + (3047 - 3088.6) * 5.0 / 10},
        {"Q235碳素结构钢", 97.5, 3195},
        {"16Mn合金钢", 35, 3035},
        {"16Mn合金钢", 91, 3849},
        {"LY12铝合金", 25, 581},
        {"LY12铝合金", 5, 62},
        {"LY12铝合金", 2, 4 + (99 - 4) * 2.0 / 10},
        {"LY12铝合金", 55, 1532.5},
        // Outside the bands, and names that are no table.
        {"Q235碳素结构钢", 100.0001, 0},
        {"16Mn合金钢", 100.5, 0},
        {"LY12铝合金", 60.5, 0},
        {"Q235碳素结构钢", -0.001, 0},
        {"16Mn合金钢", -5, 0},
        {"LY12铝合金", -1, 0},
        {"LY16硬铝", 30, 0},
        {"Q235碳素结构钢 ", 30, 0},
        {"q235碳素结构钢", 30, 0},
        {"", 30, 0},
    };
    // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place, enough for the
    // rounding of an interpolated value.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MaterialTableLookup(c.material, c.lambda), c.t) << c.material << " λ=" << c.lambda;
}

}  // namespace
}  // namespace kesta::common
