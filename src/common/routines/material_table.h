// The stability table of the three gin-pole materials, by slenderness.
#pragma once

#include <string_view>

namespace kesta::common {

// The table value T of "Q235碳素结构钢", "16Mn合金钢" or "LY12铝合金" at slenderness lambda.
double MaterialTableLookup(std::string_view material, double lambda);

}  // namespace kesta::common
