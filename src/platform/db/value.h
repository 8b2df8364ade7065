// A field value of a document table: Null, text, whole number, floating number or bytes.
// Null is distinct from the empty text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kesta::db {

using Bytes = std::vector<std::uint8_t>;

class Value {
public:
    enum class Kind { Null, Text, Integer, Double, Bytes };

    Value() = default;                       // Null
    Value(const char* text) : v_(std::string(text)) {}
    Value(std::string text) : v_(std::move(text)) {}
    Value(int n) : v_(static_cast<std::int64_t>(n)) {}
    Value(std::int64_t n) : v_(n) {}
    Value(double d) : v_(d) {}
    Value(Bytes b) : v_(std::move(b)) {}
    static Value null() { return Value(); }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Text form: Null gives "", numbers their plain decimal text (up to 15 significant digits,
    // "." as the point), bytes their raw contents.
    std::string toText() const;
    // Numeric forms: text is read by its leading number; Null gives 0.
    std::int64_t toInt() const;
    double toDouble() const;
    Bytes toBytes() const;

    const std::string* text() const { return std::get_if<std::string>(&v_); }

    bool operator==(const Value& o) const { return v_ == o.v_; }

private:
    std::variant<std::monostate, std::string, std::int64_t, double, Bytes> v_;
};

// The number a text begins with, as toInt/toDouble read it: blanks (space, tab, CR, LF)
// skipped, a sign, digits with at most one ".", an exponent E/e with its own sign and digits.
// Locale-independent. With whole=true the text, blanks around it aside, must be exactly one
// such number (no blanks inside it) for found to be true.
struct ScannedNumber {
    bool found = false;        // false: no number (the value is then 0)
    bool integral = false;     // digits only, no point and no exponent, and fits in 64 bits
    std::int64_t integer = 0;  // the exact value when integral
    double real = 0.0;         // the value, correctly rounded (±inf when out of range)
};
ScannedNumber scanNumber(const std::string& text, bool whole = false);

}  // namespace kesta::db
