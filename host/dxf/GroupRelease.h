#pragma once

#include "host/dxf/Tag.h"

namespace ky::dxf {

// Gives the memory pages that groups in [begin, end) wholly fill back to the system, once the
// groups are no longer read: their values are cleared first, which frees those held on the heap,
// and the pages then read as empty groups (all-zero bytes). Answers where the next release should
// begin: the first group of the page that was kept.
Tag* releaseGroups(Tag* begin, Tag* end);

}  // namespace ky::dxf
