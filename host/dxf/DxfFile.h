#pragma once

#include "host/dxf/DxfError.h"
#include "host/dxf/Tag.h"
#include "host/dxf/TagReader.h"
#include "host/dxf/TextCodec.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ky::dxf {

// One section of a file, every group between its 2/NAME and its 0/ENDSEC, in order.
struct DxfSection {
  std::string name;
  std::uint64_t where = 0;
  std::span<const Tag> tags;
};

// A whole file as sections of groups, text in UTF-8: nothing is interpreted here, so writing it
// back gives the same groups. The sections view the file's one list of groups, so a file is
// moved, never copied.
struct DxfFile {
  DxfFile() = default;
  DxfFile(DxfFile&&) = default;
  DxfFile& operator=(DxfFile&&) = default;
  DxfFile(const DxfFile&) = delete;
  DxfFile& operator=(const DxfFile&) = delete;

  TagList groups;
  // The byte at which each group begins, for a binary file.
  std::vector<std::uint64_t> offsets;
  // The groups' highest handle and their records, as read.
  HandleSurvey handles;
  std::span<const Tag> leading;
  std::vector<DxfSection> sections;
  // $ACADVER, empty for a file without a HEADER section (which is read as R12).
  std::string version;
  std::string codePage;
  Encoding encoding = Encoding::Ascii;
  LineEnding lineEnding = LineEnding::CrLf;

  const DxfSection* section(std::string_view name) const;
  // The value groups of a header variable ("$ACADVER"), empty when the header lacks it.
  std::span<const Tag> headerVariable(std::string_view name) const;
  // The codec this file's text is written with.
  TextCodec codec() const;
  Position positionKind() const { return encoding == Encoding::Binary ? Position::Byte : Position::Line; }
  // The line (ASCII) or byte (binary) at which one of the file's groups begins.
  std::uint64_t positionOf(const Tag& tag) const;
  DxfError errorAt(const Tag& tag, std::string message) const {
    return {positionKind(), positionOf(tag), std::move(message)};
  }
};

constexpr std::string_view kNewDrawingVersion = "AC1032";

// Groups the tags into sections and converts text to UTF-8.
DxfResult<DxfFile> buildDxfFile(TagSource source);
// Reads ASCII or binary DXF data into sections, unchecked: the file holds copies of the data.
DxfResult<DxfFile> parseDxfFile(std::string_view data, AfterReading after = AfterReading::Keep);
// Reads ASCII or binary DXF data into sections and checks its handles and owners.
DxfResult<DxfFile> readDxfFile(std::string_view data);
// ASCII DXF in the file's own version and encoding.
std::string writeDxfFile(const DxfFile& file);

// The records of a section, by their places in it: each begins at a group 0 and runs up to the
// next, the first at the section's first group whatever its code. They are found from the marks
// the reader left (see HandleSurvey), which a load gives back.
struct RecordSpan {
  std::size_t begin;
  std::size_t end;
};
std::vector<RecordSpan> splitRecords(const DxfFile& file, const DxfSection& section);
// The same one at a time, without a list of them: a big file has a million.
class RecordStarts {
 public:
  RecordStarts(const DxfFile& file, const DxfSection& section);
  std::size_t size() const { return m_marks.size() + (m_leading ? 1 : 0); }
  RecordSpan operator[](std::size_t i) const { return {beginOf(i), i + 1 < size() ? beginOf(i + 1) : m_groups}; }

 private:
  std::size_t beginOf(std::size_t i) const {
    if (m_leading) return i == 0 ? 0 : m_marks[i - 1].start - m_first;
    return m_marks[i].start - m_first;
  }

  std::span<const RecordMarks> m_marks;
  std::size_t m_first;
  std::size_t m_groups;
  bool m_leading;
};
// The reader's marks of the records that begin at a group 0 of the section.
std::span<const RecordMarks> recordMarksOf(const DxfFile& file, const DxfSection& section);

}  // namespace ky::dxf
