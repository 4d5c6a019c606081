#pragma once

#include <cstddef>

namespace ky::dxf {

// Storage for lists of groups. A file's list takes hundreds of megabytes, and the first touch of
// each of its pages costs a fault: the pages of a big list are touched on several threads before
// the list is built in them, which then only writes.
void* allocateGroupStorage(std::size_t bytes);
void freeGroupStorage(void* storage) noexcept;

// Storage for the lists a reader fills on its threads and frees soon after, the marks of records
// among them: a big one is mapped from the system on its own and given back whole when freed,
// where a thread's heap would keep its pages (a heap keeps room to grow) while the file's bytes
// and groups are still there too.
void* allocateReaderStorage(std::size_t bytes);
void freeReaderStorage(void* storage, std::size_t bytes) noexcept;

template <class T>
struct ReaderListAllocator {
  using value_type = T;

  ReaderListAllocator() = default;
  template <class U>
  ReaderListAllocator(const ReaderListAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(allocateReaderStorage(count * sizeof(T))); }
  void deallocate(T* storage, std::size_t count) noexcept { freeReaderStorage(storage, count * sizeof(T)); }

  template <class U>
  bool operator==(const ReaderListAllocator<U>&) const noexcept {
    return true;
  }
};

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
