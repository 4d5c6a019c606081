#pragma once

// The slots of a database by handle: a drawing's objects, every one looked up by handle as the
// file is read. Open addressing with linear probing, 16 bytes an entry and no allocation per
// object; handle 0, the null handle, marks a free entry.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ky::db {

struct ObjectSlot;

class HandleTable {
 public:
  ObjectSlot* find(std::uint64_t handle) const;
  // `handle` is not null and not in the table.
  void insert(std::uint64_t handle, ObjectSlot* slot);
  void erase(std::uint64_t handle);
  // Room for `count` handles in all without growing.
  void reserve(std::size_t count);
  std::size_t size() const { return m_count; }

 private:
  struct Entry {
    std::uint64_t handle = 0;
    ObjectSlot* slot = nullptr;
  };
  std::size_t home(std::uint64_t handle) const;
  std::size_t next(std::size_t at) const { return (at + 1) & (m_entries.size() - 1); }
  void rebuild(std::size_t capacity);

  std::vector<Entry> m_entries;
  std::size_t m_count = 0;
};

}  // namespace ky::db
