/*
 * Holds powers of ten as extended constants in three tables whose exponents step by 1, 32 and 512,
 * so that one entry from each is enough to make up any whole exponent from 0 to 5119.
 */
#include "gleichung/PowerTables.h"

// The compiler rounds each decimal literal to the nearest extended value; the
// tests check every entry against the exact power computed with integers.

namespace gleichung {

// The index is the exponent itself, so the order of the entries matters.
const std::array<Extended, 32> PowLow = {
    Extended(1e0L),  Extended(1e1L),  Extended(1e2L),  Extended(1e3L),  Extended(1e4L),
    Extended(1e5L),  Extended(1e6L),  Extended(1e7L),  Extended(1e8L),  Extended(1e9L),
    Extended(1e10L), Extended(1e11L), Extended(1e12L), Extended(1e13L), Extended(1e14L),
    Extended(1e15L), Extended(1e16L), Extended(1e17L), Extended(1e18L), Extended(1e19L),
    Extended(1e20L), Extended(1e21L), Extended(1e22L), Extended(1e23L), Extended(1e24L),
    Extended(1e25L), Extended(1e26L), Extended(1e27L), Extended(1e28L), Extended(1e29L),
    Extended(1e30L), Extended(1e31L),
};

// Entry i is 10^(32·i). The L suffix is needed: 1e320 is already too large for a double literal.
const std::array<Extended, 16> PowMiddle = {
    Extended(1e0L),   Extended(1e32L),  Extended(1e64L),  Extended(1e96L),
    Extended(1e128L), Extended(1e160L), Extended(1e192L), Extended(1e224L),
    Extended(1e256L), Extended(1e288L), Extended(1e320L), Extended(1e352L),
    Extended(1e384L), Extended(1e416L), Extended(1e448L), Extended(1e480L),
};

// Entry i is 10^(512·i).
const std::array<Extended, 10> PowHigh = {
    Extended(1e0L),    Extended(1e512L),  Extended(1e1024L), Extended(1e1536L), Extended(1e2048L),
    Extended(1e2560L), Extended(1e3072L), Extended(1e3584L), Extended(1e4096L), Extended(1e4608L),
};

} // namespace gleichung
