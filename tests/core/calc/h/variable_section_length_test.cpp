#include <gtest/gtest.h>

#include "calc/h/variable_section_length.h"
#include "platform/numbers/arith.h"

namespace kesta::calc::h {
namespace {

// μ1 worked out by hand from the two tables: bilinear between the bounding axis values.
TEST(VariableSectionLength, TableValues) {
    struct Case {
        SectionClass section;
        double Jsmall, Jbig, a, L;
        double mu1;
        double tolerance;
    };
    const Case cases[] = {
        {SectionClass::Tube, 700, 700, 100, 900, 1.0, 0},           // J小 = J大: 1 whatever a/L
        {SectionClass::Lattice, 5, 5, 0, 900, 1.0, 0},
        {SectionClass::Tube, 1, 900, 900, 900, 1.0, 0},             // a = L: 1 whatever J小/J大
        {SectionClass::Lattice, 0, 900, 900, 900, 1.0, 0},
        {SectionClass::Tube, 10, 100, 10, 100, 1.35, 1e-6},          // a grid point, lower intervals
        {SectionClass::Tube, 30, 100, 30, 100, 1.095, 1e-6},         // A1 = 1.125, A2 = 1.065
        {SectionClass::Tube, 5, 100, 50, 100, 1.1925, 1e-6},
        {SectionClass::Lattice, 0.5, 100, 0, 100, 2.415, 1e-6},      // halfway between 3.14 and 1.69
        {SectionClass::Lattice, 15, 100, 30, 100, 1.1375, 1e-6},
        {SectionClass::Lattice, 30, 100, 90, 100, 1.0, 1e-6},
        // The square lattice (J 3920 / 15200, a/L 1/3) and the tube of the worked examples.
        {SectionClass::Lattice, 3920, 15200, 400, 1200, 1.0812, 5e-5},
        {SectionClass::Tube, 4787.0018059, 9588.9261769, 300, 900, 1.0434, 5e-5},
        // The single-precision table and axis: 1.35 is 1.35000002384 as a single, and the ratio
        // 0.1 is divided by the axis step 0.100000001490 (both single), which a table in doubles
        // would give as 1.35 exactly.
        {SectionClass::Tube, 10, 100, 10, 100, 1.3500000341236582, 1e-12},
        {SectionClass::Lattice, 0.5, 100, 0, 100, 2.415000064857303, 1e-12},
    };
    for (const Case& c : cases) {
        const double mu1 = LengthFactorTable(c.section, c.Jsmall, c.Jbig, c.a, c.L);
        EXPECT_NEAR(mu1, c.mu1, c.tolerance) << c.Jsmall << "/" << c.Jbig << " " << c.a << "/" << c.L;
    }
}

// A negative ratio lies left of every column; a zero middle inertia divides by zero.
TEST(VariableSectionLength, RatiosOutsideTheTableFail) {
    const struct {
        SectionClass section;
        double Jsmall, Jbig;
    } cases[] = {
        {SectionClass::Tube, -100, 900},
        {SectionClass::Lattice, -1, 900},
        {SectionClass::Tube, 100, 0},
    };
    for (const auto& c : cases)
        EXPECT_THROW(LengthFactorTable(c.section, c.Jsmall, c.Jbig, 300, 900), common::ArithmeticError)
            << c.Jsmall << "/" << c.Jbig;
}

}  // namespace
}  // namespace kesta::calc::h
