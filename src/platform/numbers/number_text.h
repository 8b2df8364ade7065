// Number, angle and timestamp texts: how every window reads its input boxes and writes its
// numbers. Texts are UTF-8.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace kesta::common {

// The numeric value of a text: blanks, tabs and line feeds ignored anywhere; sign, digits, one
// ".", exponent E/e/D/d; "&H"/"&O" integers; no number gives 0. ArithmeticError(Overflow)
// beyond the double range.
double LeadingNumber(std::string_view text);
// Whether LeadingNumber finds a number in the text (one beyond the double range included): at
// least one digit after the blanks and an optional sign, or an "&H"/"&O" prefix with a digit.
bool HoldsNumber(std::string_view text);
// The general text of a number: up to 15 significant digits, "." always, "1E+15" from 1e15 up.
std::string NumberText(double v);
// A number written with a format pattern such as "0.000", "#0.#########", "####.0", "00":
// first written with 15 significant digits, then rounded half away from zero to the pattern.
std::string FormatPattern(double v, std::string_view pattern);

std::string FormatMagnitude(std::string_view text);  // never fails; "" on overflow
std::string FormatSigned(std::string_view text);     // ArithmeticError on overflow
std::string CollapseBlanks(std::string_view text);
std::string CalcTimestamp();                          // "yyyy-M-d H:mm", the clock read once
std::string CalcTimestampAt(const std::tm& localTime);  // the same text for a given local time
std::string FormatAngleDms(double radians);           // "+28°38′52″"

// Whether a whole text reads as a number (blanks around it allowed): sign, digits with one
// point, an exponent; or an "&H" / "&O" integer.
bool IsNumericText(const std::string& s);
// The numeric value of a text as single precision (a tower number); beyond the single range the
// conversion overflows (ArithmeticError).
float SingleOf(const std::string& text);
// A single-precision value as plain text: up to 7 significant digits, no fixed decimals.
std::string SingleText(float v);

}  // namespace kesta::common
