#pragma once

#include "host/dxf/GroupStorage.h"
#include "host/dxf/TagValue.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace ky::dxf {

// One group of a DXF file: a group code and its value as text, in 16 bytes, since a file holds
// tens of millions of them. Values keep the exact text of an ASCII file (leading blanks of
// right-aligned integers included), so that what is not changed is written back as it was read;
// binary values are turned into the text an ASCII file holds. Where a group stood in its file
// follows from its place among the file's groups (see DxfFile::positionOf).
struct Tag {
  Tag() = default;
  Tag(int groupCode, TagValue text) : code(static_cast<std::int16_t>(groupCode)), value(std::move(text)) {}

  std::int16_t code = 0;
  TagValue value;
};

using TagList = std::vector<Tag, GroupListAllocator<Tag>>;

}  // namespace ky::dxf
