#pragma once

#include <cstddef>

namespace ky::dxf {

// Storage for lists of groups. A file's list takes hundreds of megabytes, and the first touch of
// each of its pages costs a fault: the pages of a big list are touched on several threads before
// the list is built in them, which then only writes.
void* allocateGroupStorage(std::size_t bytes);
void freeGroupStorage(void* storage) noexcept;

template <class T>
struct GroupListAllocator {
  using value_type = T;

  GroupListAllocator() = default;
  template <class U>
  GroupListAllocator(const GroupListAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(allocateGroupStorage(count * sizeof(T))); }
  void deallocate(T* storage, std::size_t) noexcept { freeGroupStorage(storage); }

  template <class U>
  bool operator==(const GroupListAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace ky::dxf
