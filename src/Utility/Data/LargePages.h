#pragma once

#include <cstddef>

// Large storage that is written in full soon after it is allocated (the
// quads of a refinement pass's next map): the system is asked to back
// its whole 2 MB parts with large pages where it offers them for memory
// that asks (Linux's transparent huge pages). The first write to such a
// part then provides all of it in one fault rather than one 4 KB page at a
// time, several microseconds a page on a virtual machine. Storage below
// LargePageBytes, or where the system offers no such pages, is left as it
// is; it is a request, never a failure.
constexpr std::size_t LargePageBytes = std::size_t(2) << 20;
void AdviseLargePages(void* memory, std::size_t bytes);

// Whether the system has already provided every page of the storage (a
// block the allocator kept from storage freed before): its first writes
// then cost nothing. False where the system does not tell.
bool AllPagesProvided(const void* memory, std::size_t bytes);

// The C library's allocator keeps freed storage for the next allocations:
// blocks below KeptBlockBytes come from the process's heaps, and up to
// twice that stays free at a heap's end, rather than going back to the
// system at once (its own rule raises its limits to these only after the
// first such blocks were freed, and gives a block back whenever one as
// large as the largest freed so far is freed again). Every refinement pass
// of a map frees and allocates megabytes; storage given back is provided
// anew at its next use, page by page, a microsecond or more a page and one
// thread at a time on a virtual machine, which cost a venue map on eight
// threads a fifth of its time. Larger blocks still go back when freed.
// Called once at start-up, before other threads run; nothing where the C
// library has no such settings.
constexpr std::size_t KeptBlockBytes = std::size_t(32) << 20;
void KeepFreedStorage();

// Joins the small blocks freed so far with their free neighbours now,
// where the C library keeps them apart for reuse (its fast bins) until the
// next large allocation gathers them all: after a dropped step of 10 000
// elements had let go of its snapshots' small blocks, that gathering took
// about 140 ms of the next Select all's turn. Called where many small
// blocks were let go of in a pass of their own, so that their gathering
// is done there. Nothing where the C library has no such bins.
void GatherFreedSmallBlocks();
