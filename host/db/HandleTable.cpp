#include "host/db/HandleTable.h"

#include <algorithm>
#include <bit>
#include <new>

#include "host/db/ObjectSlot.h"

namespace ky::db {

namespace {

// At most seven entries in eight are used, so that a probe soon meets a free one.
std::size_t capacityFor(std::size_t count) { return std::bit_ceil(std::max<std::size_t>(count + count / 7 + 1, 16)); }

std::uint32_t lowHalf(std::uint64_t handle) { return static_cast<std::uint32_t>(handle); }

}  // namespace

// Handles are mostly consecutive, and a file is read in their order: each run of sixteen stays
// together, so that looking up one after another mostly stays in memory just read, while the
// run's number, mixed through all its bits, spreads the runs over the whole table: the bits one
// multiplication gives left runs piling up behind each other, 24 steps a lookup in a big drawing.
// Only the low half counts, so that moving an entry never needs its slot.
std::size_t HandleTable::home(std::uint32_t low) const {
  constexpr std::uint64_t kRun = 16;
  std::uint64_t run = low / kRun;
  run = (run ^ (run >> 30)) * 0xBF58476D1CE4E5B9ull;
  run = (run ^ (run >> 27)) * 0x94D049BB133111EBull;
  run ^= run >> 31;
  return static_cast<std::size_t>(run * kRun + low % kRun) & (m_entries.size() - 1);
}

std::size_t HandleTable::position(std::uint64_t handle) const {
  std::uint32_t low = lowHalf(handle);
  for (std::size_t at = home(low);; at = next(at)) {
    const Entry& entry = m_entries[at];
    if (entry.place == kFree) return at;
    if (entry.low != low) continue;
    // While every handle fits in its low half, that half is the whole handle.
    if (m_wide ? m_slots[entry.place].handle.value() == handle : handle == low) return at;
  }
}

ObjectSlot* HandleTable::find(std::uint64_t handle) const {
  if (m_entries.empty() || handle == 0) return nullptr;
  const Entry& entry = m_entries[position(handle)];
  return entry.place == kFree ? nullptr : &m_slots[entry.place];
}

void HandleTable::insert(std::size_t place) {
  // A place must fit an entry, with room left for the mark of a free one.
  if (place >= kFree) throw std::bad_alloc();
  // Growing by twice what is needed keeps rebuilds few.
  if (std::size_t needed = capacityFor(m_count + 1); m_entries.size() < needed) rebuild(needed * 2);
  std::uint64_t handle = m_slots[place].handle.value();
  m_wide = m_wide || handle != lowHalf(handle);
  std::uint32_t low = lowHalf(handle);
  std::size_t at = home(low);
  while (m_entries[at].place != kFree) at = next(at);
  m_entries[at] = Entry{static_cast<std::uint32_t>(place), low};
  ++m_count;
}

// The entries after the erased one move back where their probe would stop short of them.
void HandleTable::erase(std::uint64_t handle) {
  if (m_entries.empty() || handle == 0) return;
  std::size_t at = position(handle);
  if (m_entries[at].place == kFree) return;
  for (std::size_t gap = at, probe = next(at);; probe = next(probe)) {
    if (m_entries[probe].place == kFree) {
      m_entries[gap] = Entry{};
      break;
    }
    std::size_t wanted = home(m_entries[probe].low);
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
    if (entry.place == kFree) continue;
    std::size_t at = home(entry.low);
    while (m_entries[at].place != kFree) at = next(at);
    m_entries[at] = entry;
  }
}

}  // namespace ky::db
