/*
 * Turns the full text of a masked angle box into radians by fixed character positions. The text is
 * UTF-8 and its degree, minute and second marks take several bytes, so the byte offset of each
 * character is listed first and each piece is cut through that list.
 */
#include "platform/numbers/masked_angle.h"

#include <algorithm>
#include <vector>

#include "platform/numbers/number_text.h"

namespace kesta::common {

namespace {

// The byte offsets at which the characters (code points) of a UTF-8 text begin, and the end.
std::vector<size_t> characterStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    starts.push_back(text.size());
    return starts;
}

// The number written in characters first..first+count-1 (counted from 1).
double piece(std::string_view text, const std::vector<size_t>& starts, size_t first, size_t count) {
    // The last entry of starts is the end of the text, not a character.
    const size_t characters = starts.size() - 1;
    if (first > characters) return 0;
    const size_t last = std::min(first - 1 + count, characters);
    const std::string_view part = text.substr(starts[first - 1], starts[last] - starts[first - 1]);
    bool hasDigit = false;
    for (char c : part) hasDigit = hasDigit || (c >= '0' && c <= '9');
    return hasDigit ? LeadingNumber(part) : 0;
}

}  // namespace

std::string MaskText(AngleMask mask) {
    switch (mask) {
    case AngleMask::ThreeDigit: return "###°##′##″";
    case AngleMask::Signed: return "&##°##′##″";
    case AngleMask::TwoDigit: break;
    }
    return "##°##′##″";
}

std::string UntouchedText(AngleMask mask) {
    return mask == AngleMask::TwoDigit ? "00°00′00″" : "000°00′00″";
}

double MaskedAngleRadians(std::string_view text, AngleMask mask) {
    const std::vector<size_t> starts = characterStarts(text);
    // Counted from 1: "45°30′00″" has degrees at 1, minutes at 4 and seconds at 7; a third degree
    // digit or a sign position moves the last two to 5 and 8.
    const size_t degreesAt = mask == AngleMask::Signed ? 2 : 1;
    const size_t degreeDigits = mask == AngleMask::TwoDigit ? 2 : 3;
    const size_t minutesAt = mask == AngleMask::TwoDigit ? 4 : 5;
    const double d = piece(text, starts, degreesAt, mask == AngleMask::Signed ? 2 : degreeDigits);
    const double m = piece(text, starts, minutesAt, 2);
    const double s = piece(text, starts, minutesAt + 3, 2);
    double angle = (d + m / 60 + s / 3600) * 3.14159265358979;
    angle = angle / 180;
    // The size test keeps starts[1] from being read for an empty text.
    if (mask == AngleMask::Signed && starts.size() > 1 && text.substr(0, starts[1]) == "-") angle = -angle;
    return angle;
}

}  // namespace kesta::common
