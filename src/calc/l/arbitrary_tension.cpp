/*
 * Finds how much wire to add to or take from a tension section pulled at a freely chosen tension,
 * one value per design stress. Checks comes first; Compute then gets temperatures and stresses
 * from the length-adjustment layer and keeps them in the Result beside the adjustments. ListRows
 * and NumberedFields pair those arrays by index, so their order must not change between the steps.
 */
#include "calc/l/arbitrary_tension.h"

#include "common/routines/catenary.h"
#include "platform/numbers/arith.h"
#include "platform/numbers/number_text.h"

namespace kesta::calc::l::arbitrary_tension {

using common::div;
using common::finite;
using common::FormatPattern;

namespace {

std::string temperatureField(int i) { return "T" + std::to_string(i) + "(℃)"; }
std::string adjustmentField(int i) { return "△L" + std::to_string(i) + "(m)"; }

}  // namespace

std::optional<Failure> Checks(const Inputs& in) {
    if (in.tension == 0) return Failure{" 请输入: 架空线紧线水平张力(N) ", "缺少参数", MessageStyle::Information, "Text张力", 0, -1};
    if (in.wireText.empty()) return Failure{" 请选择张紧架空线 ", "缺少参数", MessageStyle::Information, "", 0, -1};
    return la::CheckDesignTable(in.table, in.rulingSpan);
}

Result Compute(const Inputs& in, const la::Section& section) {
    Result r;
    r.temperatures = la::SiteTemperatures(in.site, TemperatureRoom, r.trace);
    la::StressOutcome design = la::DesignStressesAtRulingSpan(in.table, in.wire.gamma(), in.rulingSpan, r.temperatures,
                                                              in.site.tableLow, in.site.tableHigh, r.trace);
    // On a failure the result keeps the temperatures and the trace gathered so far but has no
    // adjustments, so the row and field functions return nothing for it.
    if (design.failure) {
        r.failure = design.failure;
        return r;
    }
    r.stresses = std::move(design.stresses);
    if (static_cast<int>(r.stresses.size()) > AdjustmentRoom)
        throw common::ArithmeticError(common::ArithmeticError::Kind::Overflow, "more site temperatures than adjustments");
    const double gamma = in.wire.gamma();
    // Entry s of l and h is the span from s to s + 1, so the end pole is excluded: start 3 and end
    // 6 sum spans 3, 4 and 5. Without an end the sum is empty.
    const int last = section.ends.empty() ? section.start : section.ends.back();
    for (std::size_t k = 0; k < r.stresses.size(); ++k) {
        const double sigma = r.stresses[k];
        double dL = 0;
        for (int s = section.start; s < last; ++s) {
            const double l = section.l[static_cast<std::size_t>(s)];
            const double h = section.h[static_cast<std::size_t>(s)];
            // H = 20000 over A = 400 gives σT = 50.
            const double sigmaT = div(in.tension, in.wire.area);
            const double lengthT = common::InclinedCatenaryLength(h, l, gamma, sigmaT);
            const double lengthK = common::InclinedCatenaryLength(h, l, gamma, sigma);
            // Geometric length at the design stress minus that at the pulling stress, less the
            // elastic stretch between them. With σ = 60, σT = 50, E = 65000 and a 300 m length the
            // stretch term is 0.046 m.
            dL = finite(finite(finite(dL - lengthT) + lengthK) -
                        finite(div(finite(sigma - sigmaT), in.wire.modulus) * lengthT));
        }
        r.adjustments.push_back(dL);
        r.trace.push_back("线长调整量_" + std::to_string(k + 1) + "=" + FormatPattern(dL, "0.000"));
    }
    return r;
}

// The temperatures were lowered by the cooling for the calculation, so it is added back for
// display: 15 with a cooling of 5 shows as 20.
std::vector<std::pair<std::string, std::string>> ListRows(const Result& r, int cooling) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (std::size_t i = 0; i < r.adjustments.size(); ++i)
        rows.emplace_back(la::SignedText(static_cast<long>(r.temperatures[i]) + cooling) + "℃",
                          FormatPattern(r.adjustments[i], "###0.000") + "m");
    return rows;
}

std::vector<std::pair<std::string, std::string>> NumberedFields(const Result& r, int cooling) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (std::size_t i = 0; i < r.adjustments.size(); ++i) {
        const int k = static_cast<int>(i + 1);
        fields.emplace_back(temperatureField(k), la::SignedText(static_cast<long>(r.temperatures[i]) + cooling));
        fields.emplace_back(adjustmentField(k), FormatPattern(r.adjustments[i], "####0.000"));
    }
    return fields;
}

// Same order as NumberedFields, so the names from index fields.size() onward are exactly the
// unused ones.
std::vector<std::string> NumberedFieldNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= AdjustmentRoom; ++i) {
        names.push_back(temperatureField(i));
        names.push_back(adjustmentField(i));
    }
    return names;
}

}  // namespace kesta::calc::l::arbitrary_tension
