#pragma once

namespace TestSupport
{
// Whether the builds of the vector kernels that the loader picks on this
// processor have fused multiply-adds in hardware, read from the
// processor's own features rather than from what the program says of
// itself: the AVX-512 build where the processor has AVX-512 F (unless the
// builds leave it out) and the x86-64-v3 build where it has that level
// both fuse; the baseline does not. The narrow kernels have no AVX-512
// build.
struct KernelBuildsFuse
{
    bool vector = false;
    bool narrow = false;
};

inline KernelBuildsFuse ProcessorsKernelBuildsFuse()
{
    KernelBuildsFuse fuse;
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
    __builtin_cpu_init();
    fuse.narrow = __builtin_cpu_supports("x86-64-v3");
#if defined(TREVALO_KERNELS_WITHOUT_AVX512)
    fuse.vector = fuse.narrow;
#else
    fuse.vector = fuse.narrow || __builtin_cpu_supports("avx512f");
#endif
#endif
    return fuse;
}
} // namespace TestSupport
