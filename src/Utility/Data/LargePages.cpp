#include "Utility/Data/LargePages.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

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

bool AllPagesProvided(const void* memory, std::size_t bytes)
{
#if defined(__linux__)
    constexpr std::uintptr_t PageBytes = 4096;
    if (!memory || bytes == 0)
        return true;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(memory) & ~(PageBytes - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(memory) + bytes;
    const std::size_t pages = std::size_t((end - first + PageBytes - 1) / PageBytes);
    std::vector<unsigned char> resident(pages);
    if (mincore(reinterpret_cast<void*>(first), std::size_t(end - first), resident.data()) != 0)
        return false;
    for (const unsigned char page : resident)
        if (!(page & 1))
            return false;
    return true;
#else
    (void)memory;
    (void)bytes;
    return false;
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

void GatherFreedSmallBlocks()
{
#if defined(__GLIBC__)
    // A request above the sizes the thread's cache and the small bins
    // serve has the allocator gather its fast bins first.
    // (Held in a volatile: a compiler may drop an allocation that nothing
    // reads.)
    constexpr std::size_t GatheringBytes = 4096;
    void* volatile probe = std::malloc(GatheringBytes);
    std::free(probe);
#endif
}
