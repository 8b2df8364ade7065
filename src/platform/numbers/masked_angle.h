// Angles typed as degrees, minutes and seconds in a masked box ("45°30′00″"): the masks and the
// conversion of the box's full text to radians. Texts are UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace kesta::common {

enum class AngleMask {
    TwoDigit,    // "##°##′##″"
    ThreeDigit,  // "###°##′##″"
    Signed,      // "&##°##′##″": a "-" in the first position makes the angle negative
};

// The mask: "#" a digit position, "&" a position for any character, the rest literals.
std::string MaskText(AngleMask mask);
// The text of a box nobody typed into: the prompt "0" in every position ("00°00′00″").
std::string UntouchedText(AngleMask mask);
// (d + m / 60 + s / 3600) × 3.14159265358979 / 180, the pieces read from their character
// positions; a piece without digits, or beyond the end of a shorter text, counts as 0.
double MaskedAngleRadians(std::string_view text, AngleMask mask);

}  // namespace kesta::common
