/*
 * Serves group lists from one of two sources picked by byte count alone: an anonymous mapping from
 * 1 MiB up, the heap below. Freeing repeats that test, so it must get the same count the storage
 * was allocated with.
 */
#include "host/dxf/GroupStorage.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace ky::dxf {

namespace {

constexpr std::size_t kMappedFrom = std::size_t{1} << 20;

}  // namespace

// Small lists take the heap, zeroed where their groups are left unwritten.
void* allocateGroupStorage(std::size_t bytes) {
  if (bytes >= kMappedFrom) {
    void* storage = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (storage == MAP_FAILED) throw std::bad_alloc();
    return storage;
  }
  void* storage = ::operator new(bytes);
  // Heap memory may hold leftovers, and the allocator skips constructing empty elements while the
  // flag is set.
  if (ZeroedGroupLists::active()) std::memset(storage, 0, bytes);
  return storage;
}

void freeGroupStorage(void* storage, std::size_t bytes) noexcept {
  if (bytes >= kMappedFrom)
    ::munmap(storage, bytes);
  else
    ::operator delete(storage);
}

}  // namespace ky::dxf
