#pragma once

#include "host/dxf/Tag.h"

namespace ky::dxf {

// Gives the memory pages that groups in [begin, end) wholly fill back to the system, once the
// groups are no longer read: their values are cleared first, which frees those held on the heap,
// and the pages then read as empty groups (all-zero bytes). Answers where the next release should
// begin: the first group of the page that was kept.
Tag* releaseGroups(Tag* begin, Tag* end);

// Gives the memory pages wholly inside [begin, end) back to the system: they read as all-zero
// bytes afterwards, so only memory no one reads again, or reads as zeros, may go.
void releasePages(const void* begin, const void* end);

// Empties every group of the list, on several threads for a long one, so that what the groups
// hold on the heap is freed side by side, and freeing the list is then a pass over empty groups.
// Groups already empty are only read: released pages stay released.
void clearGroups(TagList& groups);

}  // namespace ky::dxf
