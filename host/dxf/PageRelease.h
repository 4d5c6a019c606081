#pragma once

namespace ky::dxf {

// Gives the memory pages that lie wholly in [begin, end) back to the system; what is read there
// afterwards reads as zero bytes. Answers where the next release should begin: the page that
// `end` falls in, which was kept.
const void* releaseWholePages(const void* begin, const void* end);

}  // namespace ky::dxf
