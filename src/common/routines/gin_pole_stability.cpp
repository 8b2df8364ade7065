/*
 * Computes the stability coefficient from a table value at low slenderness and from an
 * inverse-square formula above a limit that depends on the material.
 */
#include "common/routines/gin_pole_stability.h"

#include <algorithm>

#include "common/routines/material_table.h"

namespace kesta::common {

namespace {
constexpr std::string_view kAlloy = "LY12铝合金";
}

Stability steelStability(std::string_view material, double lambda) {
    Stability s;
    if (lambda <= 100) {
        s.beta = MaterialTableLookup(material, lambda);
        // For Q235 at lambda 60 the table gives 2841, so phi = (3100 - 684) / 2841, about 0.85.
        s.phi = (3100 - 11.4 * lambda) / s.beta;
    } else {
        s.phi = 6480 / (lambda * lambda);
    }
    return s;
}

Stability materialStability(std::string_view material, double lambda) {
    if (material != kAlloy) return steelStability(material, lambda);
    Stability s;
    if (lambda < 60) {
        s.beta = MaterialTableLookup(material, lambda);
        // Here the table value is divided by lambda squared: at lambda 20 it is 388 / 400 = 0.97.
        s.phi = std::min(s.beta / (lambda * lambda), 1.0);
    } else {
        s.phi = 1640 / (lambda * lambda);
    }
    return s;
}

}  // namespace kesta::common
