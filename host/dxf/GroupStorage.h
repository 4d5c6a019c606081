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

// A standard allocator over one of the storages above.
template <class T, class Storage>
struct StorageAllocator {
  using value_type = T;

  StorageAllocator() = default;
  template <class U>
  StorageAllocator(const StorageAllocator<U, Storage>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(Storage::allocate(count * sizeof(T))); }
  void deallocate(T* storage, std::size_t count) noexcept { Storage::free(storage, count * sizeof(T)); }

  template <class U>
  bool operator==(const StorageAllocator<U, Storage>&) const noexcept {
    return true;
  }
};

struct ReaderStorage {
  static void* allocate(std::size_t bytes) { return allocateReaderStorage(bytes); }
  static void free(void* storage, std::size_t bytes) noexcept { freeReaderStorage(storage, bytes); }
};

struct GroupStorage {
  static void* allocate(std::size_t bytes) { return allocateGroupStorage(bytes); }
  static void free(void* storage, std::size_t) noexcept { freeGroupStorage(storage); }
};

template <class T>
using ReaderListAllocator = StorageAllocator<T, ReaderStorage>;
template <class T>
using GroupListAllocator = StorageAllocator<T, GroupStorage>;

}  // namespace ky::dxf
