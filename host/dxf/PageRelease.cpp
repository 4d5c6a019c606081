/*
 * Rounds a byte range inward to page boundaries and drops those pages with madvise.
 */
#include "host/dxf/PageRelease.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace ky::dxf {

const void* releaseWholePages(const void* begin, const void* end) {
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, 5000 to 13000 gives 8192 to 12288.
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
  if (last <= first) return begin;
  ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
  return reinterpret_cast<const void*>(last);
}

}  // namespace ky::dxf
