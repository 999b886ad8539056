#include "Utility/Data/VectorKernel.h"

// a b + c as each build contracts it: into one fused multiply-add where the
// build has the instruction (the contraction is allowed for these functions
// alone), two roundings where it has not. For a = 1 + 2^-30 and c = -(1 +
// 2^-29) the exact a a + c is 2^-60, which the rounded product loses. The
// arguments are read through volatile, so that nothing is folded at build
// time.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define TREVALO_CONTRACTED __attribute__((optimize("fp-contract=fast")))
#else
#define TREVALO_CONTRACTED
#endif

namespace
{
volatile double ProbeFactor = 1.0 + 0x1p-30;
volatile double ProbeAddend = -(1.0 + 0x1p-29);
} // namespace

TREVALO_VECTOR_KERNEL TREVALO_CONTRACTED bool VectorKernelBuildFuses()
{
    const double a = ProbeFactor;
    return a * a + ProbeAddend != 0.0;
}

TREVALO_NARROW_KERNEL TREVALO_CONTRACTED bool NarrowKernelBuildFuses()
{
    const double a = ProbeFactor;
    return a * a + ProbeAddend != 0.0;
}
