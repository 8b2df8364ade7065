/*
 * Reads numbers out of typed text and writes numbers, angles and times back as text. Reading goes
 * through LeadingNumber, which takes the number at the front and ignores what follows it, whereas
 * IsNumericText demands that the whole text be a number. Writing a double goes through
 * fifteenDigits, which turns it into a Decimal; rounding and layout then work on decimal digits,
 * not on the binary value. Single-precision values have their own path in SingleText. Failures
 * surface as ArithmeticError, except in FormatMagnitude, which returns an empty text.
 */
#include "platform/numbers/number_text.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/numbers/arith.h"

namespace kesta::common {

namespace {

[[noreturn]] void overflow() { throw ArithmeticError(ArithmeticError::Kind::Overflow, "Overflow"); }

// A carriage return is not in this set, so it ends a number like any other foreign character.
bool isIgnoredBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal number as digits and the place of its point: the value is 0.d1d2d3... times
// 10^point, i.e. `point` digits stand before the decimal point (negative: zeros after the point
// come first). No leading zeros in `digits`; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;
};

void stripTrailingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

// The value written with 15 significant digits (correctly rounded from the binary value).
Decimal fifteenDigits(double v) {
    Decimal d;
    // Negative zero loses its sign here and is written like zero.
    d.negative = std::signbit(v) && v != 0.0;
    if (v == 0.0) return d;
    char buf[64];
    // One digit before the point and 14 after it make the 15: 12.5 gives "1.25000000000000e+01",
    // hence digits "125" and point 2.
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    std::string s(buf, res.ptr);  // d.ddddddddddddddde[+-]XX
    std::size_t e = s.find('e');
    d.digits = s.substr(0, 1) + s.substr(2, e - 2);
    int exp10 = 0;
    // from_chars does not accept a leading "+", so it is stepped over; a "-" is left for it to
    // read.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp10);
    d.point = exp10 + 1;
    stripTrailingZeros(d.digits);
    return d;
}

// Rounds half away from zero to `decimals` digits after the point.
void roundTo(Decimal& d, int decimals) {
    // The number of leading digits that survive. With one decimal, 0.05 (digits "5", point -1)
    // keeps 0 digits but can still round up to 0.1; 0.004 gives -1 and is zero whatever its
    // digits.
    long keep = static_cast<long>(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // The carry runs left through the nines. 9.96 to one decimal keeps "99", turns it into
        // "00", then gets a "1" in front and its point moved from 1 to 2, which is 10.
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    stripTrailingZeros(d.digits);
    if (d.digits.empty()) d.point = 0;
}

// Places outside the stored digits read as "0". This restores stripped zeros (1200 is "12" with
// point 4) and supplies the zeros after the point of 0.05, whose first decimal is place -1.
char digitAt(const Decimal& d, long place) {  // place 0 = first digit
    if (place < 0 || place >= static_cast<long>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(place)];
}

// The digits before the point (without leading zeros; empty below 1).
std::string integerDigits(const Decimal& d) {
    std::string s;
    for (long i = 0; i < d.point; ++i) s += digitAt(d, i);
    return s;
}

// `count` digits after the point.
std::string fractionDigits(const Decimal& d, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += digitAt(d, static_cast<long>(d.point) + i);
    return s;
}

// minDigits is a minimum width: 5 becomes "+05" with two digits, while 100 stays "+100".
std::string exponentText(int e, int minDigits, bool plusSign) {
    std::string digits = std::to_string(e < 0 ? -e : e);
    while (static_cast<int>(digits.size()) < minDigits) digits.insert(digits.begin(), '0');
    return std::string(e < 0 ? "-" : (plusSign ? "+" : "")) + digits;
}

struct Pattern {
    int minInteger = 0;     // "0" places before the point
    int integerPlaces = 0;  // all places before the point
    bool point = false;
    int minDecimals = 0;    // up to the last "0" after the point
    int maxDecimals = 0;    // all places after the point
    bool scientific = false;
    bool exponentPlus = false;
    // the least number of exponent digits written
    int exponentDigits = 0;
};

// An "E" starts an exponent only when a sign follows it. "0.00E+00" gives one integer place, two
// decimals that are always written and two exponent digits. Characters other than "0", "#" and the
// first point are skipped, not copied to the output.
Pattern parsePattern(std::string_view p) {
    Pattern pat;
    std::size_t ePos = p.find_first_of("Ee");
    std::string_view mantissa = p.substr(0, ePos);
    if (ePos != std::string_view::npos && ePos + 1 < p.size() &&
        (p[ePos + 1] == '+' || p[ePos + 1] == '-')) {
        pat.scientific = true;
        pat.exponentPlus = p[ePos + 1] == '+';
        for (char c : p.substr(ePos + 2))
            if (c == '0' || c == '#') ++pat.exponentDigits;
    } else {
        mantissa = p;
    }
    std::size_t dot = mantissa.find('.');
    std::string_view intPart = mantissa.substr(0, dot);
    for (char c : intPart) {
        if (c == '0') ++pat.minInteger;
        if (c == '0' || c == '#') ++pat.integerPlaces;
    }
    if (dot != std::string_view::npos) {
        pat.point = true;
        std::string_view frac = mantissa.substr(dot + 1);
        int place = 0;
        for (char c : frac) {
            if (c == '0' || c == '#') ++place;
            // The position counts, not the number of zeros: "0.#0" has minDecimals 2, so the "#"
            // before the "0" is written as well.
            if (c == '0') pat.minDecimals = place;
        }
        pat.maxDecimals = place;
    }
    return pat;
}

// Expects d to be rounded to maxDecimals already, since further digits are just cut. Integer
// digits are never dropped for a short pattern: 1234 under "00" is "1234". Without a "0" before
// the point none is added, so "####.0" writes 0.5 as ".5".
std::string fixedText(const Decimal& d, const Pattern& pat) {
    std::string out;
    std::string intDigits = integerDigits(d);
    while (static_cast<int>(intDigits.size()) < pat.minInteger) intDigits.insert(intDigits.begin(), '0');
    out += intDigits;
    if (pat.point) {
        std::string frac = fractionDigits(d, pat.maxDecimals);
        while (static_cast<int>(frac.size()) > pat.minDecimals && frac.back() == '0') frac.pop_back();
        out += '.';
        out += frac;
    }
    return out;
}

}  // namespace

// Must follow the same reading rules as LeadingNumber, whose result 0 does not tell a typed zero
// from a text without a number.
bool HoldsNumber(std::string_view text) {
    std::string s;
    for (char c : text)
        if (!isIgnoredBlank(c)) s += c;
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        if (s.size() == 2) return false;
        const char c = s[2];
        return (c >= '0' && c <= '7') ||
               ((s[1] == 'H' || s[1] == 'h') && std::isxdigit(static_cast<unsigned char>(c)) != 0);
    }
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (i < s.size() && isDigit(s[i])) return true;
    // A point needs a digit right after it: "-.5" holds a number, "-." does not.
    return i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1]);
}

double LeadingNumber(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    // Blanks go first, even between digits, so "1 234" reads as 1234 and "- 5" as -5.
    for (char c : text)
        if (!isIgnoredBlank(c)) s += c;

    // "&H" and "&O" integers.
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        const bool hex = s[1] == 'H' || s[1] == 'h';
        double value = 0.0;
        // Stops at the first character that is no digit of the base: "&HFF" is 15 × 16 + 15 = 255,
        // "&H1G" is 1, and a bare "&H" is 0.
        for (std::size_t i = 2; i < s.size(); ++i) {
            char c = s[i];
            int digit;
            if (c >= '0' && c <= '7') digit = c - '0';
            else if (hex && (c == '8' || c == '9')) digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else break;
            value = value * (hex ? 16.0 : 8.0) + digit;
            if (!std::isfinite(value)) overflow();
        }
        return value;
    }

    std::size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string intDigits, fracDigits;
    while (i < s.size() && isDigit(s[i])) intDigits += s[i++];
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) fracDigits += s[i++];
    }
    if (intDigits.empty() && fracDigits.empty()) return 0.0;

    long long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        // An exponent letter without digits after it leaves the exponent at 0, so "2E" reads as 2.
        std::size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j] == '-';
            ++j;
        }
        // Far beyond any double: the cap only keeps the sum from wrapping.
        while (j < s.size() && isDigit(s[j])) {
            if (exponent < 100000000) exponent = exponent * 10 + (s[j] - '0');
            ++j;
        }
        if (expNegative) exponent = -exponent;
    }

    // Place of the first significant digit, to tell an overflow from an underflow.
    std::size_t firstInt = intDigits.find_first_not_of('0');
    std::size_t firstFrac = fracDigits.find_first_not_of('0');
    // Zero leaves before the range checks, so "0E999" is 0 and not an overflow; "-0" comes back
    // without its sign.
    if (firstInt == std::string::npos && firstFrac == std::string::npos) return 0.0;
    // Counts places relative to the point: "12.5" gives 2, "0.005" gives -2.
    long long leading = firstInt != std::string::npos
                            ? static_cast<long long>(intDigits.size() - firstInt)
                            : -static_cast<long long>(firstFrac);
    leading += exponent;  // the value lies in [10^(leading-1), 10^leading)
    // Doubles end near 1E308 and 5E-324, so beyond 400 places either way the outcome is certain
    // without parsing.
    if (leading > 400) overflow();
    if (leading < -400) return 0.0;

    // Rebuilt in the form from_chars reads: digits on both sides of the point and "e" for any
    // exponent letter, so ".5D3" becomes "0.5e3". The sign is applied at the end.
    std::string normalised = (intDigits.empty() ? std::string("0") : intDigits) + "." +
                             (fracDigits.empty() ? std::string("0") : fracDigits) + "e" +
                             std::to_string(exponent);
    double value = 0.0;
    auto res = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value,
                               std::chars_format::scientific);
    // from_chars gives the same error for too large and too small; leading tells them apart.
    // "1E309" has 310 and overflows, "1E-330" has -329 and becomes 0.
    if (res.ec == std::errc::result_out_of_range) {
        if (leading > 0) overflow();
        return 0.0;
    }
    if (res.ec != std::errc() || !std::isfinite(value)) overflow();
    return negative ? -value : value;
}

// Zero is "0". Magnitudes from 1E-4 below 10^15 are written in plain decimals with up to 15
// significant digits: "12.5", "-3", and below 1 with a leading zero, "0.5", "-0.25", "0.0001".
// From 10^15 up, and below 1E-4, the mantissa-exponent form: "1E+15", "1.5E+16", "1E-05".
std::string NumberText(double v) {
    finite(v);
    Decimal d = fifteenDigits(v);
    if (d.digits.empty()) return "0";
    std::string out = d.negative ? "-" : "";
    int exp10 = d.point - 1;
    // Decided on the rounded digits, not on v: 999999999999999.9 rounds to 15 digits as 10^15 and
    // is written "1E+15".
    if (exp10 >= 15 || exp10 < -4) {
        out += d.digits[0];
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += "E" + exponentText(exp10, 2, true);
        return out;
    }
    std::string intDigits = integerDigits(d);
    out += intDigits.empty() ? "0" : intDigits;
    // Digits left after the point: 0.05 has 1 - (-1) = 2, giving "05"; 1200 has 2 - 4 = -2, so no
    // point is written.
    long fracCount = static_cast<long>(d.digits.size()) - d.point;
    if (fracCount > 0) out += "." + fractionDigits(d, static_cast<int>(fracCount));
    return out;
}

// "0" a place always written, "#" a place written only when significant, "." the point (kept
// even when no digit follows it); a pattern "mantissa E+00" writes the exponent form. A value
// below zero gets "-" even when all its written digits are zero, as the original runtime did.
std::string FormatPattern(double v, std::string_view pattern) {
    finite(v);
    Pattern pat = parsePattern(pattern);
    // Going through 15 digits changes halfway cases: 1.005 is stored slightly below that value,
    // but its 15 digits are exactly 1.005, so "0.00" gives "1.01".
    Decimal d = fifteenDigits(v);
    std::string sign = d.negative ? "-" : "";
    if (!pat.scientific) {
        roundTo(d, pat.maxDecimals);
        return sign + fixedText(d, pat);
    }
    const int intPlaces = pat.integerPlaces > 0 ? pat.integerPlaces : 1;
    int exp10 = 0;
    if (!d.digits.empty()) {
        // Moves the point behind the pattern's integer places and puts the shift into the
        // exponent: 1234.5 under "0.00E+00" has point 4, so the exponent is 3 and the text
        // "1.23E+03". Zero skips this and keeps exponent 0.
        exp10 = d.point - intPlaces;
        d.point = intPlaces;
        roundTo(d, pat.maxDecimals);
        // For example 9.999 under "0.00E+00" rounds to 10.00, which must become "1.00E+01".
        if (d.point > intPlaces) {  // rounding carried into a new digit
            ++exp10;
            d.point = intPlaces;
        }
    }
    return sign + fixedText(d, pat) + "E" + exponentText(exp10, pat.exponentDigits, pat.exponentPlus);
}

std::string FormatMagnitude(std::string_view text) {
    if (text.empty()) return "";
    try {
        double v = LeadingNumber(text);
        // The pattern keeps small values out of exponent form, 0.00001 included, at the price of
        // at most nine decimals. It also keeps its point, so zero, or a text without a number,
        // comes out as "0.".
        if (v > -1.0 && v < 1.0) return FormatPattern(std::fabs(v), "#0.#########");
        return NumberText(std::fabs(v));
    } catch (const ArithmeticError&) {
        return "";
    }
}

std::string FormatSigned(std::string_view text) {
    if (text.empty()) return "";
    // Reading the whole text here raises any overflow before FormatMagnitude below could turn it
    // into an empty text.
    double v = LeadingNumber(text);
    if (v > 0.0 && v < 1.0) return FormatPattern(v, "#0.#########");
    std::size_t first = text.find_first_not_of(' ');
    // A text of spaces alone gives "0", unlike an empty one, which stays empty.
    if (first == std::string_view::npos) return NumberText(LeadingNumber(""));
    std::size_t last = text.find_last_not_of(' ');
    std::string_view trimmed = text.substr(first, last - first + 1);
    // The sign comes from the text, not from the value: "-0" becomes "-0.", while "0" goes through
    // NumberText and stays "0".
    if (trimmed.front() == '-') return "-" + FormatMagnitude(trimmed);
    return NumberText(LeadingNumber(trimmed));
}

std::string CollapseBlanks(std::string_view text) {
    std::string out;
    bool seen = false;
    for (char c : text) {
        if (c == ' ') {
            // Leading spaces are dropped because seen is still false, and a run keeps its first
            // space only, so at most one is left to remove at the end. "  a   b " gives "a b";
            // tabs are kept.
            if (seen && (out.empty() || out.back() != ' ')) out += c;
        } else {
            seen = true;
            out += c;
        }
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Only the minutes are padded to two digits, as in "9:07". tm_year counts from 1900 and tm_mon
// from 0, hence the additions.
std::string CalcTimestampAt(const std::tm& t) {
    std::string minutes = std::to_string(t.tm_min);
    if (minutes.size() < 2) minutes.insert(minutes.begin(), '0');
    return std::to_string(t.tm_year + 1900) + "-" + std::to_string(t.tm_mon + 1) + "-" +
           std::to_string(t.tm_mday) + " " + std::to_string(t.tm_hour) + ":" + minutes;
}

std::string CalcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would use a buffer shared between
    // threads.
    localtime_r(&now, &local);
    return CalcTimestampAt(local);
}

std::string FormatAngleDms(double radians) {
    double d = finite((180.0 / Pi) * radians);
    std::string sign = "+";
    // The sign is taken before rounding: zero gets "+", and a tiny negative angle shows as
    // "-00°00′00″".
    if (radians < 0.0) {
        sign = "-";
        d = 0.0 - d;
    }
    // The whole degrees are a Long of the original runtime: beyond it, an overflow.
    if (d >= 2147483648.0) overflow();
    // The total seconds, rounded to a microsecond before the whole seconds are cut: an angle
    // that floating point leaves a hair below a whole second (20° as 19.99999999999999°) shows
    // whole, carried into minutes and degrees; anything a microsecond or more below a whole
    // second is still cut (29.9999999° is 29°59′59″).
    constexpr long long PerSecond = 1000000, PerMinute = 60 * PerSecond, PerDegree = 60 * PerMinute;
    // The degree limit above also keeps this in range: 2147483648 × 3.6E9 is about 7.7E18, below
    // the 9.2E18 a long long holds. 12.5° gives 45000000000, which splits into 12 degrees, 30
    // minutes and 0 seconds.
    const long long micro = std::llround(d * 3600.0 * 1e6);
    const long long deg = micro / PerDegree;
    const long long min = (micro % PerDegree) / PerMinute;
    const long long sec = (micro % PerMinute) / PerSecond;
    return sign + FormatPattern(static_cast<double>(deg), "00") + "°" + FormatPattern(static_cast<double>(min), "00") + "′" +
           FormatPattern(static_cast<double>(sec), "00") + "″";
}

// Stricter than HoldsNumber: blanks inside the number or anything after it fail, so "1 2" and
// "12abc" are refused although LeadingNumber reads both as 12.
bool IsNumericText(const std::string& s) {
    std::size_t i = 0, n = s.size();
    while (i < n && (s[i] == ' ' || s[i] == '\t')) ++i;
    while (n > i && (s[n - 1] == ' ' || s[n - 1] == '\t')) --n;
    if (i == n) return false;
    if (s[i] == '&' && i + 1 < n) {
        const char base = s[i + 1];
        std::size_t j = i + 2;
        if (j == n) return false;
        for (; j < n; ++j) {
            const char c = s[j];
            const bool ok = (base == 'H' || base == 'h') ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                            : (base == 'O' || base == 'o') ? (c >= '0' && c <= '7')
                                                           : false;
            if (!ok) return false;
        }
        return true;
    }
    if (s[i] == '+' || s[i] == '-') ++i;
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // A second point ends the scan as well, and "1.2.3" then fails the final test that
            // everything was consumed.
            break;
        }
    }
    if (!digits) return false;
    if (i < n && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        bool expDigits = false;
        for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) expDigits = true;
        // "2E" is refused here, though LeadingNumber accepts it as 2.
        if (!expDigits) return false;
    }
    return i == n;
}

float SingleOf(const std::string& text) {
    const double v = LeadingNumber(text);
    // Compared as a double before the cast, because converting a double beyond the float range is
    // undefined behaviour.
    if (std::fabs(v) > static_cast<double>(FLT_MAX))
        throw ArithmeticError(ArithmeticError::Kind::Overflow, "tower number beyond the single range");
    return static_cast<float>(v);
}

std::string SingleText(float v) {
    if (v == 0.0f) return "0";
    char buf[32];
    // One digit and six decimals make 7 significant digits, which hides the tail a float shows as
    // a double: 0.1f prints as "1.000000e-01" and ends up as "0.1".
    std::snprintf(buf, sizeof buf, "%.6e", static_cast<double>(v));
    // buf: [-]d.dddddde[+-]xx
    std::string s(buf);
    const bool negative = s[0] == '-';
    if (negative) s.erase(0, 1);
    const std::size_t e = s.find('e');
    int exp10 = std::stoi(s.substr(e + 1));
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = negative ? "-" : "";
    // Plain form covers exponents -4 to 6: 1234567 is written out, 10000000 becomes "1E+07" and
    // 0.00001 becomes "1E-05".
    if (exp10 >= 7 || exp10 < -4) {
        out += digits[0];
        if (digits.size() > 1) out += "." + digits.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        return out + ex;
    }
    // 0.05 has exponent -2, so one zero goes between the point and the "5".
    if (exp10 < 0) return out + "0." + std::string(static_cast<std::size_t>(-exp10 - 1), '0') + digits;
    const std::size_t intCount = static_cast<std::size_t>(exp10) + 1;
    // Puts back the zeros stripped above: 1200 has digits "12" and four integer places, so "00" is
    // appended. 12.5 has "125" and two places, and is split by the line below.
    if (digits.size() <= intCount) return out + digits + std::string(intCount - digits.size(), '0');
    return out + digits.substr(0, intCount) + "." + digits.substr(intCount);
}

}  // namespace kesta::common
