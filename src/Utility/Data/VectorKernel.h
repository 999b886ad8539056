#pragma once

// Marks a function whose loops the compiler vectorises: on x86-64 with GCC
// it is built three times, for the baseline, for x86-64-v3 (AVX2 with its
// fused multiply-adds) and for AVX-512, and the loader picks the widest
// build the machine has. The code is built without contraction into fused
// multiply-adds (-ffp-contract=off), and every lane does the operations of
// the scalar form whatever the vector width, so that each build gives the
// bits of the scalar form built for it. The few steps it fuses it asks for
// (Trigonometry's Detail::MultiplyAdd<true>) and takes them only in the
// builds that have them in hardware: a kernel passes VectorKernelsFuse()
// (NarrowKernelsFuse() for a narrow one) as the template argument of the
// bodies that hold them. The builds with fused steps and the baseline's
// then differ by a rounding in those steps, and each is the same in every
// lane and on every machine that runs it.
//
// TREVALO_NARROW_KERNEL marks a function of the same bodies that runs one
// lane of straight code: built for the baseline and for x86-64-v3 only, since in
// the AVX-512 build its selects become masked moves, which lengthen its
// chain of dependent steps (a single evaluation ran about a sixth slower).
//
// TREVALO_VECTOR_BODY marks a function that such a kernel calls and that
// must be built into each of its builds: it is always inlined.
//
// With TREVALO_KERNELS_WITHOUT_AVX512 defined (the CMake option of that
// name) the AVX-512 builds are left out, so that a machine with AVX-512
// runs what a machine with AVX2 alone runs: for measuring that machine.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#if defined(TREVALO_KERNELS_WITHOUT_AVX512)
#define TREVALO_VECTOR_KERNEL __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define TREVALO_VECTOR_KERNEL __attribute__((target_clones("avx512f", "arch=x86-64-v3", "default")))
#endif
#define TREVALO_NARROW_KERNEL __attribute__((target_clones("arch=x86-64-v3", "default")))
#define TREVALO_VECTOR_BODY __attribute__((always_inline)) inline
#else
#define TREVALO_VECTOR_KERNEL
#define TREVALO_NARROW_KERNEL
#define TREVALO_VECTOR_BODY inline
#endif

// Whether the build of TREVALO_VECTOR_KERNEL (of TREVALO_NARROW_KERNEL) that
// the loader picks on this machine has fused multiply-adds in hardware. A
// build of those attributes answers it for itself (VectorKernelBuildFuses),
// so that the answer is the loader's own choice: no list of processors'
// features to keep in step with the builds. Asked once; the answer is kept
// and read inline, so that a kernel that asks keeps its registers.
bool VectorKernelBuildFuses();
bool NarrowKernelBuildFuses();

inline bool VectorKernelsFuse()
{
    static const bool fuses = VectorKernelBuildFuses();
    return fuses;
}

inline bool NarrowKernelsFuse()
{
    static const bool fuses = NarrowKernelBuildFuses();
    return fuses;
}

// A value that is the same in every lane, read as lane i of an array is: a
// kernel body written over lane accessors (value[i]) serves one parameter
// set for a block of lanes as well as one set per lane (const T*), with the
// very operations in each lane.
template <typename T>
struct EveryLane
{
    T value;
    TREVALO_VECTOR_BODY T operator[](int) const { return value; }
};
