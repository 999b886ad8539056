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
