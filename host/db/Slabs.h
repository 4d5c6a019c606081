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

// While one lives, the calling thread's small blocks are cut from slabs: a load makes a million of
// them at once, and they are freed together. Blocks made one at a time, as a drawing is edited,
// take the heap, so that a slab is not held by the few of them that outlive the others.
class SlabScope {
 public:
  SlabScope();
  ~SlabScope();
  SlabScope(const SlabScope&) = delete;
  SlabScope& operator=(const SlabScope&) = delete;
};

// Room for `bytes` in a slab, aligned for four-byte fields; null outside a SlabScope or for a
// block longer than kLongestInSlab, which the caller then takes from the heap.
void* allocateInSlab(std::size_t bytes);
// Frees what allocateInSlab gave.
void freeInSlab(void* storage) noexcept;

}  // namespace ky::db
