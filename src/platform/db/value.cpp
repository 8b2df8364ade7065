/*
 * Converts a stored value between its text, whole, floating and byte forms. Numbers become text
 * through doubleText or plain decimal digits; text and bytes become numbers through scanNumber,
 * which gives an exact integer where it can and a double in every successful scan. toInt prefers
 * the exact integer and otherwise rounds the double. The parsing and formatting of doubles use
 * from_chars and to_chars, so the program's locale has no effect on them.
 */
#include "platform/db/value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kesta::db {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A double as text with up to 15 significant digits, "." as the point; "E+15" style from 1e15
// up and below 1e-4.
std::string doubleText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-INF" : "INF";
    // Also catches negative zero, which would otherwise be written with a sign.
    if (d == 0.0) return "0";

    char buf[64];
    // One digit before the point and 14 after it make 15 significant digits. The exponent is read
    // back from this rounded text, so a carry such as 9.9999999999999999 to 10 is already
    // accounted for.
    auto res = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific, 14);
    std::string sci(buf, res.ptr);  // "-d.dddddddddddddde+XX"
    bool negative = sci[0] == '-';
    std::size_t start = negative ? 1 : 0;
    std::size_t ePos = sci.find('e');
    std::string digits;
    for (std::size_t i = start; i < ePos; ++i)
        if (sci[i] != '.') digits += sci[i];
    int exponent = 0;
    // from_chars accepts a minus sign but no plus, so a "+" is stepped over along with the "e".
    std::from_chars(sci.data() + ePos + (sci[ePos + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // The layout follows the decimal exponent once trailing zeros are gone. 1234.5 has digits
    // 12345 and exponent 3, so four digits precede the point; 1500 has digits 15 and is padded
    // with two zeros; 0.00012 has exponent -4 and gets three zeros after "0."; 1e15 becomes 1E+15.
    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1, std::string::npos);
        }
        out += exponent < 0 ? "E-" : "E+";
        int a = exponent < 0 ? -exponent : exponent;
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (exponent >= 0) {
        std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out += digits;
            out.append(intLen - digits.size(), '0');
        } else {
            out.append(digits, 0, intLen);
            out += '.';
            out.append(digits, intLen, std::string::npos);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
    return out;
}

// Whole number nearest to d, halves to even, saturated at the ends of the 64-bit range.
std::int64_t roundToInt(double d) {
    if (std::isnan(d)) return 0;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    double r = std::nearbyint(d);  // the default rounding mode: to nearest, ties to even
    // The literal rounds to 2^63 as a double, one past the largest int64. Casting a value that
    // large would be undefined, so the ends are handled before the cast.
    if (r >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (r <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

}  // namespace

// Collects the digits before and after the point separately, then the exponent, and converts only
// at the end. By default blanks are skipped even between digits and trailing text is ignored, so
// "1 2abc" reads as 12; with whole set, that text is rejected.
ScannedNumber scanNumber(const std::string& text, bool whole) {
    ScannedNumber out;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto skipBlanks = [&] {
        if (whole) return;  // whole: no blanks inside the number
        while (i < n && isBlank(text[i])) ++i;
    };
    while (i < n && isBlank(text[i])) ++i;

    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
        skipBlanks();
    }
    std::string intDigits, fracDigits;
    bool point = false;
    for (; i < n; ++i) {
        char c = text[i];
        if (isDigit(c)) {
            (point ? fracDigits : intDigits) += c;
        } else if (c == '.' && !point) {
            point = true;
        } else if (!whole && isBlank(c)) {
            continue;
        } else {
            break;
        }
    }
    // A lone sign or point ends here, while ".5" and "5." both count as numbers.
    if (intDigits.empty() && fracDigits.empty()) return out;  // no number

    // Exponent: only when digits follow the E (and its sign).
    long long exponent = 0;
    bool hasExponent = false;
    if (i < n && (text[i] == 'E' || text[i] == 'e')) {
        std::size_t j = i + 1;
        if (!whole)
            while (j < n && isBlank(text[j])) ++j;
        bool expNegative = false;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            expNegative = text[j] == '-';
            ++j;
            if (!whole)
                while (j < n && isBlank(text[j])) ++j;
        }
        // Without a digit here i stays on the E, so "12E" reads as 12 by default and fails the end
        // check when whole is set.
        if (j < n && isDigit(text[j])) {
            hasExponent = true;
            for (; j < n; ++j) {
                if (isDigit(text[j])) {
                    // Once the exponent has reached 100000 further digits are consumed but not
                    // added, which keeps it below 1000000 and free of overflow.
                    if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
                } else if (!whole && isBlank(text[j])) {
                    continue;
                } else {
                    break;
                }
            }
            if (expNegative) exponent = -exponent;
            i = j;
        }
    }
    if (whole) {
        while (i < n && isBlank(text[i])) ++i;
        if (i != n) return out;
    }
    out.found = true;

    // Without a point the digits are all in intDigits, so it can't be empty here. "3.0" and "3e0"
    // skip this branch and yield only the double.
    if (!point && !hasExponent) {
        // Exact whole number when it fits.
        std::size_t k = 0;
        while (k + 1 < intDigits.size() && intDigits[k] == '0') ++k;
        std::string_view sig(intDigits.data() + k, intDigits.size() - k);
        std::uint64_t mag = 0;
        auto r = std::from_chars(sig.data(), sig.data() + sig.size(), mag);
        if (r.ec == std::errc() && r.ptr == sig.data() + sig.size()) {
            if (!negative && mag <= 9223372036854775807ULL) {
                out.integral = true;
                out.integer = static_cast<std::int64_t>(mag);
            } else if (negative && mag <= 9223372036854775808ULL) {
                // The magnitude 2^63 is valid only with a minus sign and is mapped directly to the
                // minimum, because it doesn't fit in an int64 to be negated.
                out.integral = true;
                out.integer = mag == 9223372036854775808ULL
                                  ? std::numeric_limits<std::int64_t>::min()
                                  : -static_cast<std::int64_t>(mag);
            }
        }
    }

    // Rebuilds the number in the form from_chars accepts, with no blanks and no plus sign: "- 1
    // 2.5e 3" becomes "-12.5e3", which is -12500.
    std::string canon = negative ? "-" : "";
    canon += intDigits.empty() ? "0" : intDigits;
    if (!fracDigits.empty()) {
        canon += '.';
        canon += fracDigits;
    }
    if (hasExponent) {
        canon += 'e';
        canon += std::to_string(exponent);
    }
    double d = 0.0;
    auto r = std::from_chars(canon.data(), canon.data() + canon.size(), d,
                             std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Too large gives infinity, too small zero (from_chars leaves d untouched).
        bool tiny = hasExponent && exponent < 0;
        d = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (negative) d = -d;
    }
    out.real = d;
    return out;
}

std::string Value::toText() const {
    switch (kind()) {
    case Kind::Null: return std::string();
    case Kind::Text: return std::get<std::string>(v_);
    case Kind::Integer: return std::to_string(std::get<std::int64_t>(v_));
    case Kind::Double: return doubleText(std::get<double>(v_));
    case Kind::Bytes: {
        const Bytes& b = std::get<Bytes>(v_);
        return std::string(b.begin(), b.end());
    }
    }
    return std::string();
}

std::int64_t Value::toInt() const {
    switch (kind()) {
    case Kind::Null: return 0;
    case Kind::Integer: return std::get<std::int64_t>(v_);
    case Kind::Double: return roundToInt(std::get<double>(v_));
    case Kind::Text:
    case Kind::Bytes: {
        ScannedNumber s = scanNumber(toText());
        if (!s.found) return 0;
        // The exact integer keeps digits a double would lose: "9007199254740993" stays as it is,
        // while its double is one less. Text such as "2.5" is rounded like a stored double and
        // gives 2.
        return s.integral ? s.integer : roundToInt(s.real);
    }
    }
    return 0;
}

double Value::toDouble() const {
    switch (kind()) {
    case Kind::Null: return 0.0;
    case Kind::Integer: return static_cast<double>(std::get<std::int64_t>(v_));
    case Kind::Double: return std::get<double>(v_);
    case Kind::Text:
    case Kind::Bytes: {
        ScannedNumber s = scanNumber(toText());
        return s.found ? s.real : 0.0;
    }
    }
    return 0.0;
}

// Anything but bytes goes through its text form, so the integer 12 gives the two characters "1"
// and "2", and Null gives an empty vector.
Bytes Value::toBytes() const {
    if (kind() == Kind::Bytes) return std::get<Bytes>(v_);
    std::string t = toText();
    return Bytes(t.begin(), t.end());
}

}  // namespace kesta::db
