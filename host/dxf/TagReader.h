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

// Where a record lies among a file's groups: its group 0, and the first handle group (5, or 105
// for a DIMSTYLE) and owner group (330 outside a 102 group) before its first subclass marker,
// which is where the structure check and the load take them from; kNone where there is none.
// The handle and owner groups are kept as how far they lie after the group 0, in 16 bytes a
// record: a big file has a million. No record head comes near 2^32 groups; one past it would keep
// no mark, and the load reads the record's own groups for its handle.
struct RecordMarks {
  static constexpr std::size_t kNone = SIZE_MAX;
  std::size_t start = 0;

  RecordMarks() = default;
  explicit RecordMarks(std::size_t start) : start(start) {}

  std::size_t handle() const { return m_handleAfter ? start + m_handleAfter : kNone; }
  std::size_t owner() const { return m_ownerAfter ? start + m_ownerAfter : kNone; }
  void markHandle(std::size_t index) { m_handleAfter = offsetOf(index); }
  void markOwner(std::size_t index) { m_ownerAfter = offsetOf(index); }

 private:
  std::uint32_t offsetOf(std::size_t index) const {
    return index > start && index - start <= UINT32_MAX ? static_cast<std::uint32_t>(index - start) : 0;
  }

  std::uint32_t m_handleAfter = 0;
  std::uint32_t m_ownerAfter = 0;
};

using RecordMarksList = std::vector<RecordMarks, GroupListAllocator<RecordMarks>>;

// What a file's groups say of handles, gathered as they are read, so that nothing reads all the
// groups again for them: the highest handle any group names, which the objects the database
// numbers itself must come after, and where each record (group 0) and its handle and owner are.
// The header's $HANDSEED names no object: counted, it would push the objects made on load past
// the seed, and a file that cannot keep them (R12) would see its seed climb with every save.
struct HandleSurvey {
  std::uint64_t highest = 0;
  RecordMarksList records;
  bool seedFollows = false;
  // Whether the groups read are still before the first subclass marker of the last record.
  bool inRecordHead = false;
  bool inBraceGroup = false;
  int handleCode = 5;

  // The group at `index` among the groups read.
  void note(std::size_t index, int code, ValueType type, std::string_view value) {
    if (code == 0) {
      records.push_back(RecordMarks(index));
      inRecordHead = true;
      inBraceGroup = false;
      handleCode = trimBlanks(value) == "DIMSTYLE" ? 105 : 5;
    } else if (inRecordHead) {
      RecordMarks& record = records.back();
      if (code == 100)
        inRecordHead = false;
      else if (code == 102)
        inBraceGroup = value.starts_with("{");
      else if (code == handleCode && record.handle() == RecordMarks::kNone)
        record.markHandle(index);
      else if (code == 330 && !inBraceGroup && record.owner() == RecordMarks::kNone)
        record.markOwner(index);
    }
    bool isSeed = seedFollows && code == 5;
    seedFollows = code == 9 && trimBlanks(value) == "$HANDSEED";
    if (type == ValueType::Handle && code != 1005 && !isSeed) {
      std::uint64_t handle = parseHandle(value).value_or(0);
      if (handle > highest) highest = handle;
    }
  }
  // The survey of the groups that follow these, the first of them at `offset`; each begins with a
  // record of its own.
  void add(const HandleSurvey& other, std::size_t offset) {
    if (other.highest > highest) highest = other.highest;
    for (RecordMarks record : other.records) {
      record.start += offset;
      records.push_back(record);
    }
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

// What a read may do with the data's memory once it has read it: a big file's bytes, given back
// piece by piece, are never held beside all of its groups. Given back, they read as zero bytes.
enum class AfterReading { Keep, GiveBack };

// Reads ASCII or binary DXF, whichever the data is. Every group code and every numeric value is
// checked, so that later layers can rely on them; an error names the line (or byte) at fault.
// Raw control characters in an ASCII file's text become caret escapes; a binary file's text is
// given as it is.
DxfResult<TagSource> readTags(std::string_view data, AfterReading after = AfterReading::Keep);
DxfResult<TagSource> readAsciiTags(std::string_view data, AfterReading after = AfterReading::Keep);
// The same, with the data split among this many threads (readAsciiTags does so for big files on
// machines with several cores).
DxfResult<TagSource> readAsciiTagsInParallel(std::string_view data, std::size_t threads,
                                             AfterReading after = AfterReading::Keep);
DxfResult<TagSource> readBinaryTags(std::string_view data);

bool isBinaryDxf(std::string_view data);

}  // namespace ky::dxf
