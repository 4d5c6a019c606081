#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace ky::dxf {

// Storage for lists of groups. A file's list takes hundreds of megabytes: a big one is mapped from
// the system on its own, so that its pages, all-zero bytes until written, take memory only once
// the readers fill them (see newGroupList).
void* allocateGroupStorage(std::size_t bytes);
void freeGroupStorage(void* storage, std::size_t bytes) noexcept;

// While one of these lives, the calling thread's new group lists are built on freshly mapped,
// all-zero storage without writing their empty groups, which all-zero bytes already are.
class ZeroedGroupLists {
 public:
  ZeroedGroupLists() { s_active = true; }
  ~ZeroedGroupLists() { s_active = false; }
  ZeroedGroupLists(const ZeroedGroupLists&) = delete;
  ZeroedGroupLists& operator=(const ZeroedGroupLists&) = delete;
  // Asked for every group a list is built with: the library is loaded with the program, so its
  // thread's flag is read at a fixed place, without a call.
  static bool active() noexcept { return s_active; }

 private:
  [[gnu::tls_model("initial-exec")]] static inline thread_local bool s_active = false;
};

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

  // An empty element is left unwritten where the storage is known to hold it already.
  template <class U>
  void construct(U* at) {
    if (!Storage::zeroed()) ::new (static_cast<void*>(at)) U();
  }
  template <class U, class First, class... Rest>
  void construct(U* at, First&& first, Rest&&... rest) {
    ::new (static_cast<void*>(at)) U(std::forward<First>(first), std::forward<Rest>(rest)...);
  }

  template <class U>
  bool operator==(const StorageAllocator<U, Storage>&) const noexcept {
    return true;
  }
};

struct ReaderStorage {
  static void* allocate(std::size_t bytes) { return allocateReaderStorage(bytes); }
  static void free(void* storage, std::size_t bytes) noexcept { freeReaderStorage(storage, bytes); }
  static bool zeroed() noexcept { return false; }
};

struct GroupStorage {
  static void* allocate(std::size_t bytes) { return allocateGroupStorage(bytes); }
  static void free(void* storage, std::size_t bytes) noexcept { freeGroupStorage(storage, bytes); }
  static bool zeroed() noexcept { return ZeroedGroupLists::active(); }
};

template <class T>
using ReaderListAllocator = StorageAllocator<T, ReaderStorage>;
template <class T>
using GroupListAllocator = StorageAllocator<T, GroupStorage>;

}  // namespace ky::dxf
