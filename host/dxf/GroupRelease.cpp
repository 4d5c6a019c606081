#include "host/dxf/GroupRelease.h"

#include "host/dxf/Parallel.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace ky::dxf {

Tag* releaseGroups(Tag* begin, Tag* end) {
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const auto at = reinterpret_cast<std::uintptr_t>(begin);
  // Groups lie on page boundaries only when their list does.
  if (at % sizeof(Tag) != 0 || page % sizeof(Tag) != 0) return begin;
  const std::uintptr_t firstPage = (at + page - 1) / page * page;
  const std::uintptr_t lastPage = reinterpret_cast<std::uintptr_t>(end) / page * page;
  if (lastPage <= firstPage) return begin;
  Tag* first = begin + (firstPage - at) / sizeof(Tag);
  Tag* last = begin + (lastPage - at) / sizeof(Tag);
  // The pages go whole: only values with memory of their own need clearing first.
  for (Tag* tag = first; tag < last; ++tag) {
    if (tag->value.onHeap()) *tag = Tag();
  }
  releasePages(first, last);
  return last;
}

void releasePages(const void* begin, const void* end) {
  static const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
  const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(end) / page * page;
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

void clearGroups(TagList& groups) {
  runOverStretches(groups.size(), threadsFor(groups.size(), kParallelGroups, kGroupsPerThread),
                   [&](std::size_t, std::size_t begin, std::size_t end) {
                     for (std::size_t i = begin; i < end; ++i) {
                       // Given-back pages read as empty groups and stay given back unless written.
                       if (groups[i].code != 0 || !groups[i].value.empty()) groups[i] = Tag();
                     }
                   });
}

}  // namespace ky::dxf
