/*
 * Checks how numbers are read from text and written back as text: leading numbers, general and
 * pattern formatting, magnitudes and signed values, blanks, timestamps and angles. Nearly all
 * tests are tables of input and exact expected output, so they fix the conventions down to a
 * single character. A number too large for a double is an ArithmeticError in the reader, and the
 * two text-to-text formatters treat it differently: one returns an empty text, the other lets the
 * error through.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <ctime>
#include <regex>
#include <string>

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::common {
namespace {

struct NumberCase {
    const char* text;
    double value;
};

// Reading stops at the first character that cannot continue the number, and a text without one
// gives 0. Blanks, tabs and line breaks are skipped even between digits, so "1 2 3" is 123, while
// a comma ends the number. An exponent without digits is dropped: "1e+" is 1. D works like E, and
// &H and &O introduce hexadecimal and octal digits, so "&o19" stops before the 9 and gives 1.
TEST(LeadingNumber, ReadsTheNumberATextBeginsWith) {
    const NumberCase cases[] = {
        {"12,5", 12},
        {"1 2 3", 123},
        {"3.5m", 3.5},
        {"abc", 0},
        {"-.5", -0.5},
        {"1e3", 1000},
        {"", 0},
        {"-", 0},
        {".", 0},
        {"+7", 7},
        {"\t1\n2 .5", 12.5},
        {"1E-2", 0.01},
        {"2D2", 200},
        {"2d+2", 200},
        {"1e", 1},
        {"1e+", 1},
        {"1e+x5", 1},
        {"1.2.3", 1.2},
        {"--5", 0},
        {"0.1", 0.1},
        {"1.7976931348623157e308", DBL_MAX},
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"0.30000000000000004441", 0.30000000000000004},
        {"1e-400", 0},
        {"0e999", 0},
        {"00012.50", 12.5},
        {"&HFF", 255},
        {"&hff", 255},
        {"&O17", 15},
        {"&o19", 1},
        {"&H", 0},
        {"& H10", 16},
        {"&X10", 0},
        {"1,000", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << "text «" << c.text << "»";
}

TEST(LeadingNumber, BeyondTheDoubleRangeIsAnOverflow) {
    // The hexadecimal case has 257 digits of four bits each, a value just under 2^1028, while a
    // double ends below 2^1024.
    const std::string cases[] = {"1e400", "-1e400", "1.8e308", "1e99999999999999999999",
                                 "&H" + std::string(257, 'F')};
    for (const auto& text : cases) {
        // A plain try block is used because the kind of the error is checked as well as its type.
        // ADD_FAILURE is reached only when nothing was thrown.
        try {
            LeadingNumber(text);
            ADD_FAILURE() << "no overflow for «" << text << "»";
        } catch (const ArithmeticError& e) {
            EXPECT_EQ(e.kind, ArithmeticError::Kind::Overflow) << text;
        }
    }
}

struct TextCase {
    double value;
    const char* text;
};

// The value is first rounded to 15 significant digits and the form is chosen from the result:
// 999999999999999 stays plain, but 999999999999999.9 rounds up to 1E+15. The same rounding turns
// 0.1 + 0.2 into 0.3.
TEST(NumberText, WritesUpToFifteenSignificantDigits) {
    const TextCase cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-3, "-3"},
        {12.5, "12.5"},
        {-12.25, "-12.25"},
        {1e15, "1E+15"},
        {-1e15, "-1E+15"},
        {1.5e16, "1.5E+16"},
        {2e20, "2E+20"},
        {1e100, "1E+100"},
        {999999999999999.0, "999999999999999"},
        {9999999999999999.0, "1E+16"},
        {999999999999999.9, "1E+15"},
        {123456789012345.6, "123456789012346"},
        {0.1 + 0.2, "0.3"},
        {2.675, "2.675"},
        {1234.5678, "1234.5678"},
        {100, "100"},
        // Below 1 in magnitude: a leading zero, and the exponent form below 1E-4.
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-1.5e-7, "-1.5E-07"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

struct PatternCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(FormatPattern, RoundsHalfAwayFromZeroAfterFifteenDigits) {
    const PatternCase cases[] = {
        // Exact halves and values whose 15-digit text is a half.
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.68"},
        {1.005, "0.00", "1.01"},
        {4.35, "0.0", "4.4"},
        {1.45, "0.0", "1.5"},
        {-0.5, "0", "-1"},
        {0.5, "0", "1"},
        {1.5, "0", "2"},
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.49999999999999994, "0", "1"},  // 15 digits: 0.500000000000000
        {9.9996, "0.000", "10.000"},
        {3.14159, "0.000", "3.142"},
        {-3.14159, "###0.000", "-3.142"},
        {1234567.891, "####0.000", "1234567.891"},
        {0, "0.000", "0.000"},
        {0, "0", "0"},
        {-0.0, "0.00", "0.00"},
        {-0.0001, "0.00", "-0.00"},
        {1e20, "0.000", "100000000000000000000.000"},
        {1.2345678901234567e20, "0", "123456789012346000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

// A 0 in the pattern always produces a digit, while a # drops a zero that is not needed. The
// decimal point stays even when no decimals are left: 3 with "####.###" gives "3.". With only #
// before the point, 0.4082 starts with the point itself. In the exponent form rounding can carry
// into the exponent: 99999 becomes 1.00E+05.
TEST(FormatPattern, OptionalAndRequiredPlaces) {
    const PatternCase cases[] = {
        {0, "#0.#########", "0."},
        {0.5, "#0.#########", "0.5"},
        {0.1234567891, "#0.#########", "0.123456789"},
        {0.00000000001, "#0.#########", "0."},
        {0.9999999996, "#0.#########", "1."},
        {0.0000000005, "#0.#########", "0.000000001"},
        {7, "00", "07"},
        {123, "00", "123"},
        {0, "00", "00"},
        {0.5, "####.0", ".5"},
        {0, "####.0", ".0"},
        {1234.56, "####.0", "1234.6"},
        {12345.6, "####.0", "12345.6"},
        {12, "0000.#", "0012."},
        {12.5, "0000.#", "0012.5"},
        {12.34, "0000.#", "0012.3"},
        {12.96, "0000.#", "0013."},
        {12345, "0000.#", "12345."},
        {0.5, "#.0", ".5"},
        {6, "#.0", "6.0"},
        {0.4082, "####.###", ".408"},
        {3, "####.###", "3."},
        {1.5, "0.0#####", "1.5"},
        {1, "0.0#####", "1.0"},
        {1.23456789, "0.0#####", "1.234568"},
        {2.5, "0.000#######", "2.500"},
        {0, "#", ""},
        {5, "#", "5"},
        {0.4, "#", ""},
        {0.6, "#", "1"},
        {1.25, "##0.###", "1.25"},
        {0.3, "#######0", "0"},
        {12345, "0.00E+00", "1.23E+04"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {99999, "0.00E+00", "1.00E+05"},
        {0, "0.00E+00", "0.00E+00"},
        {-2.5e-10, "0.0E+00", "-2.5E-10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

struct TextToText {
    const char* in;
    const char* out;
};

// A magnitude below one keeps its point when no decimals remain: "0" gives "0." and
// "0.99999999996" rounds up to "1.", but "1" gives "1". Empty input stays empty, and a number
// beyond the double range also gives an empty text instead of an error.
TEST(FormatMagnitude, DropsTheSignAndNeverFails) {
    const TextToText cases[] = {
        {"-3.25", "3.25"}, {"0", "0."},        {"-0.5", "0.5"},  {"12.500", "12.5"},
        {" 7 ", "7"},      {"abc", "0."},      {"2e20", "2E+20"}, {"0.0000000001", "0."},
        {"-0", "0."},      {"1", "1"},         {"-1", "1"},      {"0.99999999996", "1."},
        {"1e400", ""},     {"-1e400", ""},     {"1 000", "1000"}, {"", ""},
        {"-12.5m", "12.5"}, {"0.25", "0.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatMagnitude(c.in), c.out) << "«" << c.in << "»";
}

// The sign follows the minus in the text, not the value read: "-abc" gives "-0." although it holds
// no number, while "abc" gives "0". An empty text stays empty, but one made of blanks counts as
// zero.
TEST(FormatSigned, KeepsALeadingMinus) {
    const TextToText cases[] = {
        {"-3.25", "-3.25"}, {"-0.5", "-0.5"}, {"0", "0"},       {"-0", "-0."},
        {"+5", "5"},        {" -12.0 ", "-12"}, {"abc", "0"},   {"-abc", "-0."},
        {"0.25", "0.25"},   {"-7", "-7"},     {"", ""},         {"   ", "0"},
        {"0.0000000001", "0."}, {"2e20", "2E+20"}, {"-2e20", "-2E+20"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSigned(c.in), c.out) << "«" << c.in << "»";
}

// Callers must be ready for the exception here; FormatMagnitude answers the same "1e400" with an
// empty text.
TEST(FormatSigned, PassesAnOverflowToTheCaller) {
    for (const char* text : {"1e400", "-1e400", " -1e400"})
        EXPECT_THROW(FormatSigned(text), ArithmeticError) << text;
}

// Only the ordinary space counts as a blank. A tab or an ideographic space is kept and also
// separates runs, so "a  \t  b" keeps one space on each side of the tab, and in "\t a " the space
// after the leading tab is not trimmed.
TEST(CollapseBlanks, ReducesRunsOfBlanksOnly) {
    const TextToText cases[] = {
        {"  甲 1   号  ", "甲 1 号"},
        {"    ", ""},
        {"", ""},
        {"a\tb", "a\tb"},
        {"\t a ", "\t a"},
        {"甲\u3000\u3000乙", "甲\u3000\u3000乙"},
        {"\u3000 甲", "\u3000 甲"},
        {"a  \t  b", "a \t b"},
        {"x", "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(CollapseBlanks(c.in), c.out) << "«" << c.in << "»";
}

TEST(CalcTimestamp, DateAndTimeToTheMinute) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* text;
    };
    const Case cases[] = {
        {2024, 3, 5, 14, 3, 27, "2024-3-5 14:03"},
        {2024, 3, 5, 9, 5, 59, "2024-3-5 9:05"},
        {2024, 12, 31, 0, 0, 0, "2024-12-31 0:00"},
        {1999, 10, 10, 23, 59, 59, "1999-10-10 23:59"},
    };
    for (const auto& c : cases) {
        std::tm t{};
        // std::tm counts years from 1900 and months from 0, so both are shifted; the remaining
        // fields take the calendar numbers as they are.
        t.tm_year = c.year - 1900;
        t.tm_mon = c.month - 1;
        t.tm_mday = c.day;
        t.tm_hour = c.hour;
        t.tm_min = c.minute;
        t.tm_sec = c.second;
        // Seconds are cut, not rounded: 23:59:59 stays 23:59. Only the minute is padded to two
        // digits.
        EXPECT_EQ(CalcTimestampAt(t), c.text);
    }
    // The current time cannot be predicted, so only the shape of the text is checked, including
    // that it ends two digits after the colon.
    std::string now = CalcTimestamp();
    EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-\d{1,2}-\d{1,2} \d{1,2}:\d\d)"))) << now;
    EXPECT_EQ(now.size(), now.find(':') + 3);
}

// One radian is 57°17′44.8″ and shows 44, so seconds are cut. Negative angles are cut by
// magnitude, which makes -0.5 the mirror of 0.5, and -0.0 takes a plus sign. Degrees have at least
// two digits and grow to three when needed.
TEST(FormatAngleDms, TruncatesToWholeSeconds) {
    struct Case {
        double radians;
        const char* text;
    };
    const Case cases[] = {
        {0.5, "+28°38′52″"},
        {-0.5, "-28°38′52″"},
        {0, "+00°00′00″"},
        {-0.0, "+00°00′00″"},
        {1, "+57°17′44″"},
        {29.9999999 * Pi / 180, "+29°59′59″"},
        {-29.9999999 * Pi / 180, "-29°59′59″"},
        {2 * 3.141592653589793, "+360°00′00″"},
        {2 * Pi, "+360°00′00″"},
        {5 * Pi / 180, "+05°00′00″"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAngleDms(c.radians), c.text) << c.radians;
    EXPECT_THROW(FormatAngleDms(1e300), ArithmeticError);
    EXPECT_THROW(FormatAngleDms(-1e300), ArithmeticError);
}

// Angles that are whole seconds in exact arithmetic show those seconds, whatever side of the
// second floating point leaves them on: the total seconds are rounded to a microsecond before
// the cut, and what rounds up carries into minutes and degrees.
TEST(FormatAngleDms, ShowsWholeSecondsThatFloatingPointLeavesJustBelow) {
    struct Case {
        double radians;
        const char* text;
    };
    const Case cases[] = {
        // 20° reached as a third of 60° (120° / 3 / 2): 19.999999999999996° before the fix.
        {(120.0 * Pi / 180) / 3 / 2, "+20°00′00″"},
        {27 * Pi / 180, "+27°00′00″"},
        {54 * Pi / 180, "+54°00′00″"},
        {-27 * Pi / 180, "-27°00′00″"},
        {(10 + 59.0 / 60 + 59.9999999 / 3600) * Pi / 180, "+11°00′00″"},   // 0.1 µs below: carried
        {(10 + 59.0 / 60 + 59.99999 / 3600) * Pi / 180, "+10°59′59″"},     // 10 µs below: cut
        {(7 + 30.0 / 60 + 0.0000004 / 3600) * Pi / 180, "+07°30′00″"},      // a hair above stays
        {29.9999999 * Pi / 180, "+29°59′59″"},                               // 360 µs below: cut
    };
    for (const auto& c : cases) EXPECT_EQ(FormatAngleDms(c.radians), c.text) << c.text;
}

// Every whole angle of degrees, minutes and seconds, turned into radians the way the windows do
// ((d + m / 60 + s / 3600) × π / 180), reads back as itself.
TEST(FormatAngleDms, ReadsBackEveryWholeAngle) {
    // Mismatches are counted and reported once, since a check inside the loops could print
    // thousands of failures. Minutes advance by 7 and seconds by 11, which makes 360 · 9 · 6 =
    // 19440 angles, each tried with both signs except zero.
    int wrong = 0;
    for (int d = 0; d < 360; d += 1)
        for (int m = 0; m < 60; m += 7)
            for (int s = 0; s < 60; s += 11) {
                // The degree, minute and second signs take two or three bytes each in UTF-8, so
                // the longest text needs 17 bytes with its terminator.
                char text[32];
                std::snprintf(text, sizeof text, "+%02d°%02d′%02d″", d, m, s);
                const double rad = (d + m / 60.0 + s / 3600.0) * Pi / 180;
                if (FormatAngleDms(rad) != text) ++wrong;
                std::snprintf(text, sizeof text, "-%02d°%02d′%02d″", d, m, s);
                // Zero is left out here because a negative zero is written with a plus sign and
                // would not match the text.
                if ((d || m || s) && FormatAngleDms(-rad) != text) ++wrong;
            }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace kesta::common
