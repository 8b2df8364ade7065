/*
 * Validates the typed values of a segmented cut and sums its volume and mass. Check has to succeed
 * first, because it parses the grid's texts into the caller's section arrays and Compute takes the
 * dimensions from those arrays, not from the texts. The end segments have closed formulas, the
 * ones between are summed numerically, and intermediate values pass through finite so that an
 * overflow ends the calculation.
 */
#include "calc/c/cliff_cut.h"

#include <cmath>

#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::c::cliff_cut {

using common::finite;

namespace {

CalcFailure missing(const std::string& message, const char* focus) {
    return CalcFailure{message, "缺少参数", MessageStyle::Plain, focus};
}

// The messages of the grid's rows; the section number follows with the blank of its sign place.
const char* const CellMessages[Quantities][2] = {
    {" 请输入第", " 段长度L(m) "},   {" 请输入第", " 段标志高度H(m) "}, {" 请输入第", " 段标志高度F(m) "},
    {" 请输入第", " 段长度A(m) "},   {" 请输入第", " 段长度C(m) "},     {" 请输入第", " 段长度E(m) "},
};

// The area of a section from its five dimensions (the terms in the order of its sum).
double area(double H_, double F_, double A_, double C_, double E_, double s) {
    // With H = 2, F = 3, A = 1, C = 4, E = 2 and s = 0.5 the terms are 10, 3 and 0.5, so S = 13.5.
    return finite(finite(finite((H_ + F_) * C_ / 2) + finite(E_ * F_ / 2)) + finite(A_ * H_ * s / 2));
}

}  // namespace

std::optional<CalcFailure> Check(const Inputs& in, Sections& sections) {
    if (in.gamma == 0.0) return missing(" 请输入土的容重 Q(吨/立方米) ", "Text_γ");
    if (in.alphaEmpty) return missing(" 请输入各边坡相对垂直面夹角 α(度) ", "Text_α");
    // The limit is compared in degrees as typed, while Compute uses the radians in alpha; exactly
    // 80 passes.
    if (in.alphaTyped > 80)
        return CalcFailure{" 边坡垂直面夹角α应在 80度以内 ", "检验参数", MessageStyle::Plain, "Text_α"};
    if (in.Lend == 0.0) return missing(" 请输入 最末一段宽度 L末(m) ", "Text_L末");
    for (int q = 0; q < Quantities; ++q) {
        for (int i = 1; i <= in.n - 1 && i <= MaxSections; ++i) {
            const auto& row = in.cells[static_cast<std::size_t>(q)];
            // Cells count from 0 and sections from 1; a row shorter than n − 1 yields an empty
            // text instead of an access past its end.
            const std::string text = static_cast<std::size_t>(i - 1) < row.size() ? row[static_cast<std::size_t>(i - 1)] : "";
            const double v = common::LeadingNumber(text);
            // Stored before the zero test, so a failed check leaves sections partly overwritten:
            // cells up to the failing one are new, later ones keep their earlier values.
            sections[static_cast<std::size_t>(q)][static_cast<std::size_t>(i)] = v;
            if (v == 0.0) {
                CalcFailure f = missing(CellMessages[q][0] + (" " + std::to_string(i)) + CellMessages[q][1], "MSFlexGrid1");
                f.row = q + 1;
                f.column = i;
                return f;
            }
        }
    }
    return std::nullopt;
}

Result Compute(const Inputs& in, const Sections& sections, std::vector<std::string>& trace) {
    const auto at = [&sections](Quantity q, int i) {
        return sections[static_cast<std::size_t>(q)][static_cast<std::size_t>(i)];
    };
    const double s = std::sin(in.alpha);
    const int k = in.n - 1;
    // Keeps every section index within the arrays, since at does not check its range. With n = 2
    // both end segments share section 1 and the loop below does not run.
    if (k < 1 || k > MaxSections)
        throw common::ArithmeticError(common::ArithmeticError::Kind::InvalidArgument, "segment count");
    Result r;
    const double S1 = area(at(H, 1), at(F, 1), at(A, 1), at(C, 1), at(E, 1), s);
    r.V1 = finite(S1 * at(L, 1) / 3);
    const double Sk = area(at(H, k), at(F, k), at(A, k), at(C, k), at(E, k), s);
    r.Vn = finite(Sk * in.Lend / 3);
    double V = finite(r.V1 + r.Vn);
    // The middle segments, each slice taken at its far end; the width is the second section's.
    const double dx = at(L, 2) / 10000;
    for (int j = 2; j <= k; ++j) {
        const double Lj = at(L, j);
        // Interpolates between the neighbouring sections: from 2 to 4 over Lj = 10, x = 2.5 gives
        // 2.5. The loop is entered only for Lj > 0, so the divisor is never zero.
        const auto along = [&](Quantity q, double x) {
            return finite(common::div(finite((at(q, j) - at(q, j - 1)) * x), Lj) + at(q, j - 1));
        };
        double x = 0;
        // L(2) = 5 gives dx = 0.0005, so a segment of 8 takes about 16000 slices; the last slice
        // keeps its full width even if it passes Lj.
        while (x < Lj) {
            if (++r.slices > SliceBudget)
                throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "too many slices");
            x = finite(x + dx);
            const double Ax = along(A, x), Fx = along(F, x), Hx = along(H, x), Ex = along(E, x), Cx = along(C, x);
            const double Sx =
                finite(finite(finite(Hx * Ax * s / 2) + finite((Fx + Hx) * Cx / 2)) + finite(Fx * Ex / 2));
            V = finite(V + finite(Sx * dx));
        }
    }
    r.V = V;
    r.P = finite(V * in.gamma);
    r.VText = common::FormatPattern(r.V, "####0.0");
    r.PText = common::FormatPattern(r.P, "####0.0");
    const std::string n = std::to_string(in.n);
    trace.push_back("V1" + n + "=" + common::FormatPattern(r.V1, "0.000"));
    trace.push_back("Vn" + n + "=" + common::FormatPattern(r.Vn, "0.000"));
    trace.push_back("");
    trace.push_back("");
    trace.push_back("ΣV=" + common::FormatPattern(r.V, "0.000"));
    trace.push_back("P=" + common::FormatPattern(r.P, "0.000"));
    trace.push_back("");
    return r;
}

// Rounds to one decimal, so a reopened record is recalculated from the rounded dimensions.
std::string StoredSectionText(double value) { return common::FormatPattern(value, "######0.0"); }

}  // namespace kesta::calc::c::cliff_cut
