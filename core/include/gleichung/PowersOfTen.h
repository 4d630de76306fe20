// Powers of ten in the extended format, each entry the extended value nearest
// to its exact power (10^0 to 10^27 are exact). Used by both conversions.
#pragma once

#include "gleichung/Extended.h"

#include <array>

namespace gleichung {

// low[k] = 10^k, k = 0..31
extern const std::array<Extended, 32> PowLow;
// middle[k] = 10^(32k), k = 1..15 (index 0 holds 1 and is never used)
extern const std::array<Extended, 16> PowMiddle;
// high[k] = 10^(512k), k = 1..9 (index 0 holds 1 and is never used)
extern const std::array<Extended, 10> PowHigh;

} // namespace gleichung
