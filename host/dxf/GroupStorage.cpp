#include "host/dxf/GroupStorage.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace ky::dxf {

namespace {

constexpr std::size_t kMappedFrom = std::size_t{1} << 20;

void* mapZeroed(std::size_t bytes) {
  void* storage = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (storage == MAP_FAILED) throw std::bad_alloc();
  return storage;
}

// Small lists take the heap, zeroed where their groups are left unwritten.
void* allocateStorage(std::size_t bytes, bool zeroed) {
  if (bytes >= kMappedFrom) return mapZeroed(bytes);
  void* storage = ::operator new(bytes);
  if (zeroed) std::memset(storage, 0, bytes);
  return storage;
}

void freeStorage(void* storage, std::size_t bytes) noexcept {
  if (bytes >= kMappedFrom)
    ::munmap(storage, bytes);
  else
    ::operator delete(storage);
}

}  // namespace

void* allocateGroupStorage(std::size_t bytes) { return allocateStorage(bytes, ZeroedGroupLists::active()); }
void freeGroupStorage(void* storage, std::size_t bytes) noexcept { freeStorage(storage, bytes); }

void* allocateReaderStorage(std::size_t bytes) { return allocateStorage(bytes, false); }
void freeReaderStorage(void* storage, std::size_t bytes) noexcept { freeStorage(storage, bytes); }

}  // namespace ky::dxf
