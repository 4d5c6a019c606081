#include "host/db/HandleTable.h"

#include <algorithm>
#include <bit>

namespace ky::db {

namespace {

// At most seven entries in eight are used, so that a probe soon meets a free one.
std::size_t capacityFor(std::size_t count) { return std::bit_ceil(std::max<std::size_t>(count + count / 7 + 1, 16)); }

}  // namespace

// Handles are mostly consecutive, and a file is read in their order: each run of sixteen stays
// together, so that looking up one after another mostly stays in memory just read, while the
// run's number, mixed through all its bits, spreads the runs over the whole table: the bits one
// multiplication gives left runs piling up behind each other, 24 steps a lookup in a big drawing.
std::size_t HandleTable::home(std::uint64_t handle) const {
  constexpr std::uint64_t kRun = 16;
  std::uint64_t run = handle / kRun;
  run = (run ^ (run >> 30)) * 0xBF58476D1CE4E5B9ull;
  run = (run ^ (run >> 27)) * 0x94D049BB133111EBull;
  run ^= run >> 31;
  return static_cast<std::size_t>(run * kRun + handle % kRun) & (m_entries.size() - 1);
}

ObjectSlot* HandleTable::find(std::uint64_t handle) const {
  if (m_entries.empty() || handle == 0) return nullptr;
  for (std::size_t at = home(handle);; at = next(at)) {
    const Entry& entry = m_entries[at];
    if (entry.handle == handle) return entry.slot;
    if (entry.handle == 0) return nullptr;
  }
}

void HandleTable::insert(std::uint64_t handle, ObjectSlot* slot) {
  // Growing by twice what is needed keeps rebuilds few.
  if (std::size_t needed = capacityFor(m_count + 1); m_entries.size() < needed) rebuild(needed * 2);
  std::size_t at = home(handle);
  while (m_entries[at].handle != 0) at = next(at);
  m_entries[at] = Entry{handle, slot};
  ++m_count;
}

// The entries after the erased one move back where their probe would stop short of them.
void HandleTable::erase(std::uint64_t handle) {
  if (m_entries.empty() || handle == 0) return;
  std::size_t at = home(handle);
  while (m_entries[at].handle != handle) {
    if (m_entries[at].handle == 0) return;
    at = next(at);
  }
  for (std::size_t gap = at, probe = next(at);; probe = next(probe)) {
    if (m_entries[probe].handle == 0) {
      m_entries[gap] = Entry{};
      break;
    }
    std::size_t wanted = home(m_entries[probe].handle);
    // The entry may fill the gap when its home does not lie between the gap and where it is.
    bool reachesGap = gap <= probe ? (wanted <= gap || wanted > probe) : (wanted <= gap && wanted > probe);
    if (reachesGap) {
      m_entries[gap] = m_entries[probe];
      gap = probe;
    }
  }
  --m_count;
}

void HandleTable::reserve(std::size_t count) {
  if (m_entries.size() < capacityFor(count)) rebuild(capacityFor(count));
}

void HandleTable::rebuild(std::size_t capacity) {
  std::vector<Entry> old = std::move(m_entries);
  m_entries.assign(capacity, Entry{});
  for (const Entry& entry : old) {
    if (entry.handle == 0) continue;
    std::size_t at = home(entry.handle);
    while (m_entries[at].handle != 0) at = next(at);
    m_entries[at] = entry;
  }
}

}  // namespace ky::db
