/*
 * Turns a flat list of DXF groups into named sections with UTF-8 text, and writes such a file back
 * as ASCII DXF. Tags from the reader are moved into the file's one list, the section markers in it
 * are located, each section becomes a span between two markers, and text is decoded last, once the
 * header can be looked up. Spans, group positions and record marks all refer to places in that
 * list, so it must not grow or be reordered once sections are cut. The record functions at the end
 * turn file-wide marks into places within one section.
 */
#include "host/dxf/DxfFile.h"

#include "host/dxf/CaretEscapes.h"
#include "host/dxf/DxfStructureCheck.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/Parallel.h"
#include "host/dxf/TagWriter.h"

#include <algorithm>

namespace ky::dxf {

namespace {

std::string describe(const Tag& tag) {
  return "group " + std::to_string(tag.code) + " " + printableQuoted(trimBlanks(tag.value));
}

bool isMarker(const Tag& tag, std::string_view text) { return tag.code == 0 && trimBlanks(tag.value) == text; }

// Text values are held in an ASCII file's form: a binary file's control characters and carets
// become caret escapes (the ASCII reader escapes raw control characters as it reads).
void escapeBinaryControls(TagList& tags) {
  for (Tag& tag : tags) {
    // A handle is text too: a damaged one may hold a control character.
    ValueType type = valueTypeOf(tag.code);
    if (type == ValueType::String || type == ValueType::Handle) tag.value = encodeCarets(tag.value);
  }
}

// A file whose sections are whole can still have lost sections after them.
std::optional<DxfError> missingEnd(bool complete, bool empty) {
  if (complete) return std::nullopt;
  if (empty) return DxfError::general("the file is empty: it holds no DXF groups");
  return DxfError::general("the file ends without its end-of-file group (0/EOF): it was cut short");
}

// Where the groups 0/SECTION and 0/ENDSEC stand, in order: threads look through stretches of a
// long list, since a file's sections are found before anything else is read.
std::vector<std::size_t> sectionMarkers(const TagList& tags) {
  // Each stretch fills its own list, so the threads share no container and need no lock.
  std::size_t threads = threadsFor(tags.size(), kParallelGroups, kGroupsPerThread);
  std::vector<std::vector<std::size_t>> found(threads);
  runOverStretches(tags.size(), threads, [&](std::size_t piece, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      if (isMarker(tags[i], "SECTION") || isMarker(tags[i], "ENDSEC")) found[piece].push_back(i);
    }
  });
  std::vector<std::size_t> markers;
  // Joined in the order of the stretches, the places stay ascending, which the single forward walk
  // in buildDxfFile relies on.
  for (const std::vector<std::size_t>& stretch : found) markers.insert(markers.end(), stretch.begin(), stretch.end());
  return markers;
}

void decodeText(DxfFile& file) {
  std::span<const Tag> version = file.headerVariable("$ACADVER");
  std::span<const Tag> codePage = file.headerVariable("$DWGCODEPAGE");
  file.version = version.empty() ? std::string() : std::string(trimBlanks(version.front().value));
  file.codePage = codePage.empty() ? std::string() : std::string(trimBlanks(codePage.front().value));
  // The codec is chosen from version and codePage, so both must be set before this call. They are
  // copies, so rewriting the header's own values below does not disturb them.
  TextCodec codec = file.codec();
  if (codec.isUtf8()) return;
  // A section's name is a copy of its group 2 value, so decoding the groups alone would leave it
  // in the old encoding.
  for (DxfSection& section : file.sections) section.name = codec.decode(section.name);
  for (Tag& tag : file.groups) {
    if (valueTypeOf(tag.code) == ValueType::String) tag.value = codec.decode(tag.value);
  }
}

}  // namespace

const DxfSection* DxfFile::section(std::string_view name) const {
  for (const DxfSection& candidate : sections) {
    if (candidate.name == name) return &candidate;
  }
  return nullptr;
}

std::span<const Tag> DxfFile::headerVariable(std::string_view name) const {
  const DxfSection* header = section("HEADER");
  if (!header) return {};
  std::span<const Tag> tags = header->tags;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    if (tags[i].code != 9 || trimBlanks(tags[i].value) != name) continue;
    std::size_t end = i + 1;
    while (end < tags.size() && tags[end].code != 9) ++end;
    // With 9/$ACADVER at 0, 1/AC1032 at 1 and another group 9 at 2, end is 2 and the span is the
    // one group at 1. The last variable runs to the end of the section.
    return tags.subspan(i + 1, end - i - 1);
  }
  return {};
}

std::uint64_t DxfFile::positionOf(const Tag& tag) const {
  // The index comes from the tag's address, so the tag must be an element of groups itself, not a
  // copy.
  return groupPosition(encoding, offsets, static_cast<std::size_t>(&tag - groups.data()));
}

TextCodec DxfFile::codec() const { return TextCodec::forFile(version, codePage); }

DxfResult<DxfFile> buildDxfFile(TagSource source) {
  if (source.encoding == Encoding::Binary) escapeBinaryControls(source.tags);
  const bool complete = source.complete;
  // Taken before the tags are moved out below, after which the source's list no longer tells
  // whether anything was read.
  const bool empty = source.tags.empty() && source.encoding == Encoding::Ascii;
  DxfFile file;
  file.encoding = source.encoding;
  file.lineEnding = source.lineEnding;
  file.groups = std::move(source.tags);
  file.offsets = std::move(source.offsets);
  file.handles = std::move(source.handles);
  const TagList& tags = file.groups;
  const std::vector<std::size_t> markers = sectionMarkers(tags);
  auto nextMarker = markers.begin();
  std::size_t i = 0;
  while (i < tags.size() && tags[i].code == 999) ++i;
  file.leading = std::span<const Tag>(tags).first(i);
  while (i < tags.size()) {
    const Tag& start = tags[i];
    if (!isMarker(start, "SECTION"))
      return file.errorAt(start, "expected the start of a section (0/SECTION), found " + describe(start));
    if (i + 1 >= tags.size() || tags[i + 1].code != 2 || trimBlanks(tags[i + 1].value).empty())
      return file.errorAt(start, "a section must begin with its name (group 2)");
    DxfSection section{std::string(trimBlanks(tags[i + 1].value)), file.positionOf(start), {}};
    // Steps over 0/SECTION and its name. For a section starting at 0 with its 0/ENDSEC at 5, begin
    // is 2, the marker at 0 is passed over, the tags are places 2 to 4, and i goes on at 6.
    std::size_t begin = i += 2;
    while (nextMarker != markers.end() && *nextMarker < begin) ++nextMarker;
    if (nextMarker == markers.end())
      return file.errorAt(start, "section " + section.name + " has no end (truncated file)");
    i = *nextMarker;
    if (isMarker(tags[i], "SECTION"))
      return file.errorAt(tags[i], "section " + section.name + " is not closed before the next one");
    section.tags = std::span<const Tag>(tags).subspan(begin, i - begin);
    ++i;
    file.sections.push_back(std::move(section));
  }
  // Checked after the loop, so a fault at a known group is told before the general one about a
  // file cut short.
  if (std::optional<DxfError> error = missingEnd(complete, empty)) return *error;
  decodeText(file);
  return file;
}

DxfResult<DxfFile> parseDxfFile(std::string_view data, AfterReading after) {
  DxfResult<TagSource> source = readTags(data, after);
  if (!source) return source.error();
  return buildDxfFile(std::move(source.value()));
}

DxfResult<DxfFile> readDxfFile(std::string_view data) {
  DxfResult<DxfFile> file = parseDxfFile(data);
  if (!file) return file;
  if (std::optional<DxfError> error = checkStructure(file.value())) return *error;
  return file;
}

std::string writeDxfFile(const DxfFile& file) {
  std::string out;
  TagWriter writer(out, file.codec(), file.lineEnding);
  writer.write(file.leading);
  for (const DxfSection& section : file.sections) {
    writer.write(0, "SECTION");
    writer.write(2, section.name);
    writer.write(section.tags);
    writer.write(0, "ENDSEC");
  }
  // The end-of-file group is not among the groups, where buildDxfFile would reject it as no
  // section start, so it is added here.
  writer.write(0, "EOF");
  return out;
}

std::span<const RecordMarks> recordMarksOf(const DxfFile& file, const DxfSection& section) {
  const RecordMarksList& marks = file.handles.records;
  const std::size_t begin = static_cast<std::size_t>(section.tags.data() - file.groups.data());
  auto byStart = [](const RecordMarks& record, std::size_t index) { return record.start < index; };
  // The marks must ascend by start for these searches. A section of 5 groups from place 10 gets
  // the marks starting at 10 to 14.
  auto first = std::lower_bound(marks.begin(), marks.end(), begin, byStart);
  auto last = std::lower_bound(first, marks.end(), begin + section.tags.size(), byStart);
  return {first, last};
}

// Groups before the first mark count as a record of their own. For 7 groups from place 10, the
// first not a group 0, with marks at 12 and 15, the records are 0 to 2, 2 to 5 and 5 to 7, each
// end exclusive.
RecordStarts::RecordStarts(const DxfFile& file, const DxfSection& section)
    : m_marks(recordMarksOf(file, section)),
      m_first(static_cast<std::size_t>(section.tags.data() - file.groups.data())),
      m_groups(section.tags.size()),
      m_leading(!section.tags.empty() && section.tags.front().code != 0) {}

std::vector<RecordSpan> splitRecords(const DxfFile& file, const DxfSection& section) {
  RecordStarts starts(file, section);
  std::vector<RecordSpan> records(starts.size());
  for (std::size_t i = 0; i < records.size(); ++i) records[i] = starts[i];
  return records;
}

}  // namespace ky::dxf
