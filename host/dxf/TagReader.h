#pragma once

#include "host/dxf/DxfError.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/Tag.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ky::dxf {

enum class LineEnding { Lf, CrLf };
enum class Encoding { Ascii, Binary };

// The line (ASCII) or byte (binary) at which the group at `index` of a file's groups begins.
inline std::uint64_t groupPosition(Encoding encoding, const std::vector<std::uint64_t>& offsets, std::size_t index) {
  return encoding == Encoding::Binary ? offsets[index] : 2 * static_cast<std::uint64_t>(index) + 1;
}

// What a file's groups say of handles, gathered as they are read: the highest handle any group
// names, which the objects the database numbers itself must come after, and how many records
// (groups 0) there are. The header's $HANDSEED names no object: counted, it would push the
// objects made on load past the seed, and a file that cannot keep them (R12) would see its seed
// climb with every save.
struct HandleSurvey {
  std::uint64_t highest = 0;
  std::size_t records = 0;
  bool seedFollows = false;

  void note(int code, ValueType type, std::string_view value) {
    if (code == 0) ++records;
    bool isSeed = seedFollows && code == 5;
    seedFollows = code == 9 && trimBlanks(value) == "$HANDSEED";
    if (type == ValueType::Handle && code != 1005 && !isSeed) {
      std::uint64_t handle = parseHandle(value).value_or(0);
      if (handle > highest) highest = handle;
    }
  }
  void add(const HandleSurvey& other) {
    if (other.highest > highest) highest = other.highest;
    records += other.records;
  }
};

// The groups of a file up to its 0/EOF group (which is not included), values still in the
// file's own code page.
struct TagSource {
  TagList tags;
  // The byte at which each group of a binary file begins; an ASCII file's group i begins on line
  // 2i + 1, since every group takes two lines.
  std::vector<std::uint64_t> offsets;
  // Whether the 0/EOF group was there: without it the file was cut short.
  bool complete = false;
  Encoding encoding = Encoding::Ascii;
  LineEnding lineEnding = LineEnding::CrLf;
  // How many stretches of the file were read side by side (one when it was read in one piece).
  std::size_t piecesRead = 1;
  HandleSurvey handles;

  // The line (ASCII) or byte (binary) at which a group begins.
  std::uint64_t positionOf(std::size_t index) const { return groupPosition(encoding, offsets, index); }
};

// Reads ASCII or binary DXF, whichever the data is. Every group code and every numeric value is
// checked, so that later layers can rely on them; an error names the line (or byte) at fault.
// Raw control characters in an ASCII file's text become caret escapes; a binary file's text is
// given as it is.
DxfResult<TagSource> readTags(std::string_view data);
DxfResult<TagSource> readAsciiTags(std::string_view data);
// The same, with the data split among this many threads (readAsciiTags does so for big files on
// machines with several cores).
DxfResult<TagSource> readAsciiTagsInParallel(std::string_view data, std::size_t threads);
DxfResult<TagSource> readBinaryTags(std::string_view data);

bool isBinaryDxf(std::string_view data);

}  // namespace ky::dxf
