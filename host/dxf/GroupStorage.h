#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace ky::dxf {

// Storage for the lists a reader fills: a file's groups and the marks of its records. A big list
// is mapped from the system on its own, so that its pages, all-zero bytes until written, take
// memory only once the readers fill them, and go back to the system whole when it is freed, where
// a thread's heap would keep them (a heap keeps room to grow).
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

// A standard allocator over the storage above.
template <class T>
struct GroupListAllocator {
  using value_type = T;

  GroupListAllocator() = default;
  template <class U>
  GroupListAllocator(const GroupListAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(allocateGroupStorage(count * sizeof(T))); }
  void deallocate(T* storage, std::size_t count) noexcept { freeGroupStorage(storage, count * sizeof(T)); }

  // An empty element is left unwritten where the storage is known to hold it already.
  template <class U>
  void construct(U* at) {
    if (!ZeroedGroupLists::active()) ::new (static_cast<void*>(at)) U();
  }
  template <class U, class First, class... Rest>
  void construct(U* at, First&& first, Rest&&... rest) {
    ::new (static_cast<void*>(at)) U(std::forward<First>(first), std::forward<Rest>(rest)...);
  }

  template <class U>
  bool operator==(const GroupListAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace ky::dxf
