#include "Utility/Data/LargePages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

void AdviseLargePages(void* memory, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Only the large pages that lie wholly inside the storage: the pages
    // around them stay small, so nothing outside it is provided.
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(memory);
    const std::uintptr_t end = first + bytes;
    const std::uintptr_t alignedFirst = (first + LargePageBytes - 1) & ~std::uintptr_t(LargePageBytes - 1);
    const std::uintptr_t alignedEnd = end & ~std::uintptr_t(LargePageBytes - 1);
    if (memory && alignedEnd > alignedFirst)
        madvise(reinterpret_cast<void*>(alignedFirst), alignedEnd - alignedFirst, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}

void KeepFreedStorage()
{
#if defined(__GLIBC__)
    // Fixed limits also end the allocator's own adjustment of them.
    mallopt(M_MMAP_THRESHOLD, int(KeptBlockBytes));
    mallopt(M_TRIM_THRESHOLD, int(2 * KeptBlockBytes));
#endif
}
