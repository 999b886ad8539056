// The entries of SceneReferenceKernel.cpp in their build for the processor's
// own level (BENCH_LEVEL_KERNEL), from the very bodies, with the fused
// multiply-adds a compiler forms for that level (see CMakeLists.txt).
#define BENCH_LEVEL_BUILD
#include "SceneReferenceKernel.cpp"
