/*
 * Wraps the floating-point operations so that a bad argument or a result that is not finite
 * becomes an ArithmeticError. Each checked function tests its arguments first, because the kind of
 * error depends on them, then passes the result through finite, which catches what remains.
 */
#include "platform/numbers/arith.h"

#include <cmath>

namespace kesta::common {

// NaN is reported as Overflow too, not only the infinities.
double finite(double v) {
    if (!std::isfinite(v)) throw ArithmeticError(ArithmeticError::Kind::Overflow, "Overflow");
    return v;
}

double div(double a, double b) {
    if (b == 0.0) throw ArithmeticError(ArithmeticError::Kind::DivisionByZero, "Division by zero");
    // The quotient of two finite numbers can still overflow, as 1e308 / 1e-10 does.
    return finite(a / b);
}

double sqrtChecked(double x) {
    if (std::isnan(x) || x < 0.0)
        throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "Invalid procedure call or argument");
    return finite(std::sqrt(x));
}

double logChecked(double x) {
    if (std::isnan(x) || x <= 0.0)
        throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "Invalid procedure call or argument");
    return finite(std::log(x));
}

double expChecked(double x) {
    if (std::isnan(x))
        throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "Invalid procedure call or argument");
    // Only the upper side fails: exp(1000) overflows, exp(-1000) is simply 0.
    return finite(std::exp(x));
}

double powChecked(double x, double y) {
    if (std::isnan(x) || std::isnan(y))
        throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "Invalid procedure call or argument");
    // A negative base takes whole exponents only; zero to a negative power divides by zero.
    if (x < 0.0 && std::trunc(y) != y)
        throw ArithmeticError(ArithmeticError::Kind::InvalidArgument, "Invalid procedure call or argument");
    if (x == 0.0 && y < 0.0)
        throw ArithmeticError(ArithmeticError::Kind::DivisionByZero, "Division by zero");
    return finite(std::pow(x, y));
}

}  // namespace kesta::common
