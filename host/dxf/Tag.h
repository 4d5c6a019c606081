#pragma once

#include "host/dxf/TagValue.h"

#include <cstdint>
#include <vector>

namespace ky::dxf {

// One group of a DXF file: a group code and its value as text. Values keep the exact text of
// an ASCII file (leading blanks of right-aligned integers included), so that what is not changed
// is written back as it was read; binary values are turned into the text an ASCII file holds.
struct Tag {
  int code = 0;
  // Line of the group code in an ASCII file, byte offset in a binary one; 0 for made tags.
  std::uint32_t where = 0;
  TagValue value;
};

using TagList = std::vector<Tag>;

// A line number or offset as a tag keeps it; files of more than 4 GiB report the last one.
inline std::uint32_t tagPosition(std::uint64_t where) {
  return where > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(where);
}

}  // namespace ky::dxf
