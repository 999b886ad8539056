#include "Utility/Controller/FreedBlocks.h"

#include <atomic>
#include <cstdlib>

namespace
{
std::atomic<int> merges{0};
} // namespace

namespace FreedBlocks
{
void Merge()
{
    // Above the size the library serves from its lists of small blocks.
    void* volatile block = std::malloc(4096);
    std::free(block);
    ++merges;
}

int Merges()
{
    return merges.load();
}
} // namespace FreedBlocks
