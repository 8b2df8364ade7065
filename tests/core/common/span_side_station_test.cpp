#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "common/routines/catenary.h"
#include "common/routines/span_side_station.h"

namespace kesta::common {
namespace {

// An angle as the masked angle box gives it.
double dms(double d, double m, double s) { return (d + m / 60 + s / 3600) * Pi / 180; }

// Stations chosen in the plane of the instrument's horizon, A' at (0, 0) and B' at (l, 0), O at
// (u, v); A lies zA, B zA + H above the horizon. The angles are those of that geometry to the
// whole second: αa = atan(zA / A'O), αb = atan((zA + H) / B'O), βb = the angle A'OB'.
struct StationCase {
    const char* name;
    double l, H;
    double alphaA[3], alphaB[3], betaB[3];
    bool refused;
    double AO, BO;  // the station's distances, worked from (u, v)
};

const StationCase kStations[] = {
    // O (140, -170), zA 26: A'O = √(140² + 170²) = 220.227, B'O = √(240² + 170²) = 294.109; the
    // other root is negative.
    {"one positive root", 380, 22, {6, 43, 59}, {9, 16, 9}, {94, 9, 40}, false, 220.227, 294.109},
    // O (-55, 140), zA 48, B 35 m lower: A'O = √(55² + 140²) = 150.416, B'O = √(375² + 140²) =
    // 400.281. The smaller root, 83.398, would put B 258 m below its horizon (B'O < 0): B is seen
    // above it, under αb.
    {"smaller root sees B below", 320, -35, {17, 41, 55}, {1, 51, 37}, {48, 4, 48}, false, 150.416, 400.281},
    // O (365, 190) beyond B, zA 50, B 30 m lower: A'O = √(365² + 190²) = 411.491, B'O =
    // √(85² + 190²) = 208.147; the smaller root, 75.134, puts B below the horizon.
    {"beyond B, smaller root sees B below", 280, -30, {6, 55, 41}, {5, 29, 19}, {38, 23, 55}, false, 411.491,
     208.147},
    // O (-80, 120), zA 12, B 60 m higher: the station is the smaller root, A'O = √(80² + 120²) =
    // 144.222 (B'O = √(380² + 120²) = 398.497); the larger, 284.542 with B'O 463.116, sees A and
    // B under the same three angles.
    {"two stations, the smaller one true", 300, 60, {4, 45, 23}, {10, 14, 30}, {38, 47, 4}, true, 0, 0},
    // O (-40, 200), zA 8, B 45 m higher: the larger root is the station, A'O = 203.961; the
    // smaller, 101.697 with B'O 413.372, fits as well.
    {"two stations, the larger one true", 360, 45, {2, 14, 46}, {6, 45, 31}, {52, 7, 30}, true, 0, 0},
    // O (450, 60) beyond B, zA 35, B 30 m lower: A'O = 453.982 is the smaller root; the larger,
    // 787.799 with B'O 993.094, fits as well.
    {"beyond B, two stations", 300, -30, {4, 24, 31}, {1, 46, 22}, {14, 12, 24}, true, 0, 0},
    // Angles that fit no station: both roots are positive, 178.571 and 56.807, but A lies only
    // 178.571·tan1° = 3.117 m (0.992 m) above the horizon there, so B, 20 m lower, lies below it.
    {"neither root sees B", 200, -20, {1, 0, 0}, {5, 0, 0}, {115, 0, 0}, true, 0, 0},
};

TEST(SpanSideStation, TheStationThatSeesBUnderItsAngleOrNone) {
    for (const StationCase& c : kStations) {
        for (bool magnitudes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (magnitudes ? " (magnitudes)" : ""));
            const std::optional<SpanSideStation> s =
                SolveSpanSideStation(c.l, c.H, dms(c.alphaA[0], c.alphaA[1], c.alphaA[2]),
                                     dms(c.alphaB[0], c.alphaB[1], c.alphaB[2]),
                                     dms(c.betaB[0], c.betaB[1], c.betaB[2]), magnitudes);
            if (c.refused) {
                EXPECT_FALSE(s.has_value());
                continue;
            }
            ASSERT_TRUE(s.has_value());
            // Whole-second angles place the station within a centimetre.
            EXPECT_NEAR(s->AO, c.AO, 0.01);
            EXPECT_NEAR(s->BO, c.BO, 0.01);
        }
    }
}

// Where the line B'O·tanαb − A'O·tanαa = H touches the triangle's curve the two roots meet: one
// station, not two. With αa = 3°10′, αb = 9°, βb = 40° and l = 250 the discriminant is
// 4·tan²αb·(a·l² − H²·sin²βb), zero at H = l·√a / sinβb = 47.18962 m (a = 0.0147214), where
// A'O = −b / (2a) = 211.578 m. H lower by 2.2e-12 m parts the roots by 0.2 mm, by 2.2e-10 m
// by 2 mm.
TEST(SpanSideStation, RootsWithinAMillimetreAreOneStation) {
    const double l = 250, aa = dms(3, 10, 0), ab = dms(9, 0, 0), bb = dms(40, 0, 0);
    const double ta = std::tan(aa), tb = std::tan(ab);
    const double a = ta * ta + tb * tb - 2 * ta * tb * std::cos(bb);
    const double touching = l * std::sqrt(a) / std::sin(bb);
    ASSERT_NEAR(touching, 47.18962, 1e-5);
    const std::optional<SpanSideStation> one = SolveSpanSideStation(l, touching - 2.2e-12, aa, ab, bb, true);
    ASSERT_TRUE(one.has_value());
    EXPECT_NEAR(one->AO, 211.578, 0.001);
    EXPECT_FALSE(SolveSpanSideStation(l, touching - 2.2e-10, aa, ab, bb, true).has_value());
}

}  // namespace
}  // namespace kesta::common
