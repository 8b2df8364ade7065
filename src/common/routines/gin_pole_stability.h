// Stability coefficient φ of a compressed gin-pole member from its slenderness λ and material.
#pragma once

#include <string_view>

namespace kesta::common {

struct Stability {
    double phi = 0;   // the factor that reduces the member's strength capacity
    double beta = 0;  // the table value used (0 on the closed-form side of the limit)
};

// The material-aware rule of the centrally loaded gin pole: the two steels take the table up to
// λ = 100 and 6480/λ² above it; the aluminium alloy takes the table below λ = 60 and 1640/λ² from
// there. Below λ = 10 the alloy's table would give more than 1 (λ = 5: 2.48), which would inflate
// the critical load of a stocky member, so the alloy's φ is capped at 1.
Stability materialStability(std::string_view material, double lambda);

// The steel rule of the rocker-arm gin poles: λ ≤ 100 gives (3100 − 11.4·λ)/β with β of the
// member's own material, λ > 100 gives 6480/λ²; the material is not tested otherwise.
Stability steelStability(std::string_view material, double lambda);

}  // namespace kesta::common
