/*
 * Turns two ratios into a factor by bilinear interpolation in one of two fixed tables. The
 * exported function forms the ratios, returns 1 at once when either reaches 1, and otherwise hands
 * the axes and a table reader to the shared interpolator. That one asks the interval search for
 * the enclosing cell and blends its four corners, while the search raises the error for a ratio
 * off the axes.
 */
#include "calc/h/variable_section_length.h"

#include <array>
#include <cstddef>
#include <span>

#include "platform/numbers/arith.h"

namespace kesta::calc::h {

namespace {

// Columns by J小/J大, rows by a/L.
constexpr std::array<float, 7> TubeColumns = {0.0f, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
constexpr std::array<float, 7> TubeRows = {0.0f, 0.1f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
// Indexed [row][column]. The last row and last column hold only 1, so the values run without a
// jump into the fixed 1 returned for ratios from 1 up; the lattice table keeps the same rule.
constexpr float TubeTable[7][7] = {
    {2.14f, 1.43f, 1.28f, 1.15f, 1.08f, 1.03f, 1.0f},
    {1.96f, 1.35f, 1.22f, 1.12f, 1.07f, 1.03f, 1.0f},
    {1.78f, 1.27f, 1.17f, 1.09f, 1.05f, 1.02f, 1.0f},
    {1.44f, 1.13f, 1.08f, 1.04f, 1.02f, 1.01f, 1.0f},
    {1.15f, 1.05f, 1.027f, 1.013f, 1.007f, 1.003f, 1.0f},
    {1.017f, 1.007f, 1.003f, 1.001f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
};

// The extra point at 0.01 follows the steep start of the first row, 3.14 down to 1.69. Points must
// ascend strictly, since neighbouring differences are divisors.
constexpr std::array<float, 12> LatticeColumns = {0.0f, 0.01f, 0.1f, 0.2f, 0.3f, 0.4f,
                                                  0.5f, 0.6f,  0.7f, 0.8f, 0.9f, 1.0f};
constexpr std::array<float, 6> LatticeRows = {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
constexpr float LatticeTable[6][12] = {
    {3.14f, 1.69f, 1.35f, 1.25f, 1.18f, 1.14f, 1.1f, 1.08f, 1.05f, 1.03f, 1.02f, 1.0f},
    {1.82f, 1.45f, 1.22f, 1.15f, 1.11f, 1.08f, 1.06f, 1.05f, 1.03f, 1.02f, 1.01f, 1.0f},
    {1.44f, 1.23f, 1.11f, 1.07f, 1.05f, 1.04f, 1.03f, 1.02f, 1.01f, 1.01f, 1.0f, 1.0f},
    {1.14f, 1.07f, 1.03f, 1.02f, 1.02f, 1.01f, 1.01f, 1.01f, 1.0f, 1.0f, 1.0f, 1.0f},
    {1.01f, 1.01f, 1.01f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
};

// The first neighbouring pair of axis values that holds v (both ends inclusive); none: the
// ratio lies outside the table.
template <class T>
std::size_t interval(std::span<const float> axis, T v) {
    // A NaN fails both comparisons in every interval and so ends at the throw below.
    for (std::size_t i = 0; i + 1 < axis.size(); ++i)
        if (static_cast<T>(axis[i]) <= v && v <= static_cast<T>(axis[i + 1])) return i;
    throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "Subscript out of range");
}

double interpolate(std::span<const float> columns, std::span<const float> rows,
                   float (*entry)(std::size_t row, std::size_t column), double x, double y) {
    // The column is found with the ratio in single precision, the row with the double one.
    const std::size_t i = interval(columns, static_cast<float>(x));
    const std::size_t j = interval(rows, y);
    const auto alongRows = [&](std::size_t column) {
        const float t = entry(j, column);
        const float rise = entry(j + 1, column) - t;
        const float step = rows[j + 1] - rows[j];
        return static_cast<double>(t) + static_cast<double>(rise) * (y - static_cast<double>(rows[j])) /
                                            static_cast<double>(step);
    };
    // Tube example with x = 0.15 and y = 0.3: the rows 0.2 and 0.4 give A1 = 1.20 and A2 = 1.125,
    // and halfway between the columns the result is 1.1625.
    const double A1 = alongRows(i);
    const double A2 = alongRows(i + 1);
    const float step = columns[i + 1] - columns[i];
    return A1 + (A2 - A1) * (x - static_cast<double>(columns[i])) / static_cast<double>(step);
}

}  // namespace

double LengthFactorTable(SectionClass section, double Jsmall, double Jbig, double a, double L) {
    const double x = common::div(Jsmall, Jbig);
    const double y = common::div(a, L);
    // Must precede the lookup, because a ratio above 1 has no interval and would raise the error.
    if (x >= 1 || y >= 1) return 1;
    if (section == SectionClass::Tube)
        return interpolate(TubeColumns, TubeRows, [](std::size_t r, std::size_t c) { return TubeTable[r][c]; }, x, y);
    return interpolate(LatticeColumns, LatticeRows,
                       [](std::size_t r, std::size_t c) { return LatticeTable[r][c]; }, x, y);
}

}  // namespace kesta::calc::h
