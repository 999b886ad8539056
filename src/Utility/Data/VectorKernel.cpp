#include "Utility/Data/VectorKernel.h"

namespace
{
// a b + c as each build contracts it: into one fused multiply-add where the
// build has the instruction (the contraction is allowed for this function
// alone), two roundings where it has not. For a = 1 + 2^-30 and c = -(1 +
// 2^-29) the exact a a + c is 2^-60, which the rounded product loses.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define TREVALO_CONTRACTED __attribute__((optimize("fp-contract=fast"), noinline))
#else
#define TREVALO_CONTRACTED
#endif
} // namespace

TREVALO_VECTOR_KERNEL TREVALO_CONTRACTED double VectorKernelProductPlus(double a, double b, double c)
{
    return a * b + c;
}

TREVALO_NARROW_KERNEL TREVALO_CONTRACTED double NarrowKernelProductPlus(double a, double b, double c)
{
    return a * b + c;
}

namespace
{
// Read through volatile, so that the compiler folds nothing at build time.
volatile double ProbeFactor = 1.0 + 0x1p-30;
volatile double ProbeAddend = -(1.0 + 0x1p-29);
} // namespace

bool VectorKernelsFuse()
{
    static const bool fuses = VectorKernelProductPlus(ProbeFactor, ProbeFactor, ProbeAddend) != 0.0;
    return fuses;
}

bool NarrowKernelsFuse()
{
    static const bool fuses = NarrowKernelProductPlus(ProbeFactor, ProbeFactor, ProbeAddend) != 0.0;
    return fuses;
}
