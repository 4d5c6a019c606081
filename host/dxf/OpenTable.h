#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ky::dxf {

// A hash table in one array with open addressing: a lookup touches one entry instead of a chain
// of nodes spread over memory, which counts when a drawing names thousands of records a million
// times. Entries are never removed. An Entry has a `hash` and is free while `isFree()`.
template <class Entry>
class OpenTable {
 public:
  // The entry of this hash that `same` accepts, or the free entry where such an entry goes.
  template <class Same>
  Entry& find(std::uint64_t hash, Same same) {
    const std::size_t mask = m_entries.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Entry& entry = m_entries[at];
      if (entry.isFree() || (entry.hash == hash && same(entry))) return entry;
    }
  }
  // Puts an entry where find left a free one; the table grows at half full.
  void add(Entry& free, Entry entry) {
    if (2 * (m_count + 1) > m_entries.size()) {
      grow();
      place(std::move(entry));
    } else {
      free = std::move(entry);
    }
    ++m_count;
  }

 private:
  void place(Entry entry) {
    find(entry.hash, [](const Entry&) { return false; }) = std::move(entry);
  }
  void grow() {
    std::vector<Entry> old(2 * m_entries.size());
    old.swap(m_entries);
    for (Entry& entry : old) {
      if (!entry.isFree()) place(std::move(entry));
    }
  }

  std::vector<Entry> m_entries = std::vector<Entry>(256);
  std::size_t m_count = 0;
};

}  // namespace ky::dxf
