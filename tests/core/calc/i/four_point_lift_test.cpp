// The four-point erection: the structure's weight and centre, the rigging before the lift, the
// lift over the lifting angle with its forces, the moments of the lying structure.
#include "calc/i/four_point_lift.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/four_point_lift_cases.h"

namespace kesta::calc::i::four_point_lift {
namespace {

using test::FourPointPole;
using test::FourPointTower;

TEST(FourPointLiftProbe, Runs) {
    for (const char* pos : {Inner, Middle, Outer}) {
        for (bool pole : {false, true}) {
            const LiftingInput in = pole ? FourPointPole(pos) : FourPointTower(pos);
            const LiftingResult r = RunLifting(in, true);
            std::printf("%s pole=%d state=%d msg=%s rows=%zu iter=%ld first=%g last=%g\n", pos, pole,
                        static_cast<int>(r.state), r.failure ? r.failure->text.c_str() : "", r.rows.size(),
                        r.numbers.iterations, r.numbers.firstAlpha, r.numbers.lastAlpha);
            for (const auto& [n, t] : r.labels) std::printf("  %s=%s", n.c_str(), t.c_str());
            for (const auto& [n, t] : r.axialForces) std::printf("  %s=%s", n.c_str(), t.c_str());
            std::printf("\n");
        }
    }
}

}  // namespace
}  // namespace kesta::calc::i::four_point_lift
