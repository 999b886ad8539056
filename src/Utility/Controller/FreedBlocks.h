#pragma once

// The C library keeps the small blocks a program frees in lists of their
// own and merges all of them at once when a larger block is asked for next:
// after many thousands of small releases (the editors of many tables, the
// elements of a large venue) that one request, wherever it comes, took a
// hundred milliseconds and more of a turn that did not free them. A larger
// block asked for and given back right after a share of the releases has
// the library merge that share alone, in the turn that freed it.
namespace FreedBlocks
{
void Merge();

// How often Merge ran since the program started; for tests.
int Merges();
} // namespace FreedBlocks
