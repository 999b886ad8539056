#pragma once

// Marks a function whose loops the compiler vectorises: on x86-64 with GCC
// it is built twice, for the baseline and for AVX2, and the loader picks the
// AVX2 build on a machine that has it. Both builds compute the same bits:
// the code is built without contraction into fused multiply-adds
// (-ffp-contract=off), and every lane does the operations of the scalar
// form whatever the vector width.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#define TREVALO_VECTOR_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define TREVALO_VECTOR_KERNEL
#endif
