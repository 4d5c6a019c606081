#include "host/db/Slabs.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <new>

namespace ky::db {

namespace {

// Slabs lie on their own size, so that a block finds its slab from its address.
constexpr std::size_t kSlabBytes = std::size_t{256} << 10;
constexpr std::size_t kAlignment = 4;

// The blocks cut from the slab and not yet freed, and one more while a thread still fills it.
struct Slab {
  std::atomic<std::uint32_t> holders{1};
};
constexpr std::size_t kFirstList = (sizeof(Slab) + 15) / 16 * 16;
static_assert(kFirstList + kLongestInSlab <= kSlabBytes);

// Mapped from the system twice as big as a slab, the ends cut off where they are not aligned.
Slab* newSlab() {
  void* mapped = ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto begin = reinterpret_cast<std::uintptr_t>(mapped);
  std::uintptr_t aligned = (begin + kSlabBytes - 1) / kSlabBytes * kSlabBytes;
  if (aligned > begin) ::munmap(mapped, aligned - begin);
  if (std::uintptr_t end = begin + 2 * kSlabBytes; end > aligned + kSlabBytes)
    ::munmap(reinterpret_cast<void*>(aligned + kSlabBytes), end - aligned - kSlabBytes);
  return ::new (reinterpret_cast<void*>(aligned)) Slab;
}

void release(Slab* slab) noexcept {
  if (slab->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    slab->~Slab();
    ::munmap(slab, kSlabBytes);
  }
}

// The slab a thread cuts blocks from: given up when it is full or the thread ends.
struct Filling {
  Slab* slab = nullptr;
  std::size_t used = 0;

  ~Filling() {
    if (slab) release(slab);
  }
};

thread_local Filling t_filling;
thread_local int t_scopes = 0;

}  // namespace

SlabScope::SlabScope() { ++t_scopes; }
SlabScope::~SlabScope() { --t_scopes; }

void* allocateInSlab(std::size_t bytes) {
  if (t_scopes == 0 || bytes > kLongestInSlab) return nullptr;
  bytes = (bytes + kAlignment - 1) / kAlignment * kAlignment;
  Filling& filling = t_filling;
  if (!filling.slab || filling.used + bytes > kSlabBytes) {
    Slab* slab = newSlab();
    if (filling.slab) release(filling.slab);
    filling.slab = slab;
    filling.used = kFirstList;
  }
  filling.slab->holders.fetch_add(1, std::memory_order_relaxed);
  void* storage = reinterpret_cast<char*>(filling.slab) + filling.used;
  filling.used += bytes;
  return storage;
}

void freeInSlab(void* storage) noexcept {
  auto at = reinterpret_cast<std::uintptr_t>(storage);
  release(reinterpret_cast<Slab*>(at / kSlabBytes * kSlabBytes));
}

}  // namespace ky::db
