/*
 * Checks how MaskedAngleRadians turns degree, minute and second text into radians, and what text
 * goes with the three masks. The mask decides which character positions are read, so one text can
 * give different angles under different masks. The first test allows for rounding over odd and
 * incomplete texts; the second demands exact equality at 90 degrees.
 */
#include <gtest/gtest.h>

#include "platform/numbers/masked_angle.h"

namespace kesta::common {
namespace {

struct AngleCase {
    const char* text;
    AngleMask mask;
    double radians;
};

TEST(MaskedAngleRadians, ReadsDegreesMinutesAndSecondsFromTheirPositions) {
    // Minutes and seconds are not held below 60: "05°99′99″" is 5 + 99/60 + 99/3600 = 6.6775
    // degrees. A short piece counts as it stands, so "30°3" is 30.05 degrees, not 30.5. The sign
    // covers the whole angle: "-12°15′00″" is -12.25 degrees, not -11.75.
    const AngleCase cases[] = {
        {"00°00′00″", AngleMask::TwoDigit, 0},
        {"30°30′30″", AngleMask::TwoDigit, 0.5324708659626028},
        {"05°99′99″", AngleMask::TwoDigit, 0.11654436080192124},
        {"99°99′99″", AngleMask::TwoDigit, 1.7571538576765897},
        {"45°30′00″", AngleMask::TwoDigit, 0.7941248096574192},
        // Shorter texts: the missing pieces count as 0.
        {"30°3", AngleMask::TwoDigit, 0.5244714402242956},
        {"3", AngleMask::TwoDigit, 0.052359877559829834},
        {"", AngleMask::TwoDigit, 0},
        // Pieces without digits count as 0.
        {"ab°cd′ef″", AngleMask::TwoDigit, 0},
        {"05°07′xx″", AngleMask::TwoDigit, 0.08930268006037644},
        // A two-digit mask reads a three-digit text at its own positions: 12, "°3", "′0".
        {"120°30′00″", AngleMask::TwoDigit, 0.20943951023931934},
        {"000°00′00″", AngleMask::ThreeDigit, 0},
        {"120°30′00″", AngleMask::ThreeDigit, 2.103121748653165},
        {"359°59′59″", AngleMask::ThreeDigit, 6.28318045904277},
        {"000°00′00″", AngleMask::Signed, 0},
        {"-12°15′00″", AngleMask::Signed, -0.21380283336930514},
        {"012°15′00″", AngleMask::Signed, 0.21380283336930514},
        {"+12°15′00″", AngleMask::Signed, 0.21380283336930514},
        {" 12°15′00″", AngleMask::Signed, 0.21380283336930514},
        {"-", AngleMask::Signed, 0},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(MaskedAngleRadians(c.text, c.mask), c.radians);
    }
}

// Dividing the constant by 180 first would round before the multiplication and could change the
// last bit, which the exact comparisons here would show.
TEST(MaskedAngleRadians, MultipliesByTheConstantBeforeDividing) {
    // Exactly half of the constant, the limit the outer-phase sag window compares with.
    EXPECT_EQ(MaskedAngleRadians("90°00′00″", AngleMask::TwoDigit), 3.14159265358979 / 2);
    EXPECT_EQ(MaskedAngleRadians("090°00′00″", AngleMask::ThreeDigit), 3.14159265358979 / 2);
    EXPECT_EQ(MaskedAngleRadians("-90°00′00″", AngleMask::Signed), -3.14159265358979 / 2);
}

TEST(MaskText, GivesEachMaskAndItsUntouchedText) {
    EXPECT_EQ(MaskText(AngleMask::TwoDigit), "##°##′##″");
    EXPECT_EQ(MaskText(AngleMask::ThreeDigit), "###°##′##″");
    EXPECT_EQ(MaskText(AngleMask::Signed), "&##°##′##″");
    EXPECT_EQ(UntouchedText(AngleMask::TwoDigit), "00°00′00″");
    EXPECT_EQ(UntouchedText(AngleMask::ThreeDigit), "000°00′00″");
    EXPECT_EQ(UntouchedText(AngleMask::Signed), "000°00′00″");
}

}  // namespace
}  // namespace kesta::common
