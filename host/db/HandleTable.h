#pragma once

// The slots of a database by handle: a drawing's objects, every one looked up by handle as the
// file is read. Open addressing with linear probing and no allocation per object. An entry is 8
// bytes: the slot's place among the database's slots, which never move, and the low half of its
// handle, which places the entry and decides a lookup alone while every handle fits in it, as a
// drawing's handles nearly always do; after a wider one, it tells an entry from nearly every other
// without reading the slot, and the slot's own handle decides.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace ky::db {

struct ObjectSlot;

class HandleTable {
 public:
  // Over the slots of one database, which outlive the table.
  explicit HandleTable(std::deque<ObjectSlot>& slots) : m_slots(slots) {}

  ObjectSlot* find(std::uint64_t handle) const;
  // The slot at `place` among the slots; its handle is not null and not in the table.
  void insert(std::size_t place);
  void erase(std::uint64_t handle);
  // Room for `count` handles in all without growing.
  void reserve(std::size_t count);
  std::size_t size() const { return m_count; }

 private:
  static constexpr std::uint32_t kFree = UINT32_MAX;
  struct Entry {
    std::uint32_t place = kFree;
    std::uint32_t low = 0;
  };
  std::size_t home(std::uint32_t low) const;
  std::size_t next(std::size_t at) const { return (at + 1) & (m_entries.size() - 1); }
  // Where the entry of `handle` is, or else the free entry that ends its probe.
  std::size_t position(std::uint64_t handle) const;
  void rebuild(std::size_t capacity);

  std::deque<ObjectSlot>& m_slots;
  std::vector<Entry> m_entries;
  std::size_t m_count = 0;
  // Whether a handle wider than its low half was ever put in the table.
  bool m_wide = false;
};

}  // namespace ky::db
