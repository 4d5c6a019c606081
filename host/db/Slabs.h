#pragma once

// Storage for the small blocks a drawing keeps by the million: the packed groups of its objects
// (see RawTags.h) and the values of its texts. As heap blocks of their own they would spend a
// tenth of their bytes on the heap's headers and rounding, and a load would ask the heap for
// every one. They are cut instead from slabs that each thread fills in turn; a slab goes back to
// the system when the last block in it is freed, on whichever thread.

#include <cstddef>

namespace ky::db {

// The longest block a slab takes; longer ones go to the heap.
constexpr std::size_t kLongestInSlab = 4096;

// Room for `bytes` (at most kLongestInSlab), aligned for four-byte fields.
void* allocateInSlab(std::size_t bytes);
// Frees what allocateInSlab gave.
void freeInSlab(void* storage) noexcept;

}  // namespace ky::db
