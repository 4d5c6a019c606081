/*
 * Joins a text kept in code 3 groups and a closing code 1 group, and splits it again on writing.
 * Writing compares with what reading gives; if they differ, it removes the old groups and puts the
 * new ones where the earliest of them stood.
 */
#include "host/dxf/RecordFieldLookup.h"

#include "host/dxf/RecordLayout.h"

#include <algorithm>
#include <cassert>

namespace ky::dxf {

using fields::codeOf;
using fields::findGroup;
using fields::insertionPoint;

namespace {

constexpr std::size_t kChunkSize = 250;

// Splits at most kChunkSize bytes off the front without cutting a UTF-8 sequence in two.
std::size_t chunkLength(std::string_view text) {
  if (text.size() <= kChunkSize) return text.size();
  // text[length] is the first byte left out. A three-byte character at bytes 249 to 251 puts a
  // continuation byte at 250, so the cut moves back to 249.
  std::size_t length = kChunkSize;
  while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  // Continuation bytes alone would bring the length to zero, and the caller's loop would never
  // advance.
  return length > 0 ? length : kChunkSize;
}

}  // namespace

std::string readMTextContents(std::span<const Tag> record, Part part) {
  RecordLayout layout(record);
  std::size_t begin = 1;
  std::size_t end = layout.mainEnd();
  if (part == Part::Embedded) {
    begin = layout.embeddedBegin() + 1;
    end = layout.xdataBegin();
  }
  std::string contents;
  for (std::size_t i = begin; i < end; ++i) {
    if (record[i].code == 3) contents += record[i].value;
    if (record[i].code == 1) return contents.append(record[i].value);
  }
  return contents;
}

void writeMTextContents(TagList& record, std::string_view contents, Part part) {
  if (readMTextContents(record, part) == contents) return;
  const FieldCode* code = codeOf(record, Field::Text, part);
  assert(code && "multi-line contents in a record without them");
  std::optional<std::size_t> at;
  while (std::optional<std::size_t> chunk = findGroup(record, *code, 3, part)) {
    record.erase(record.begin() + static_cast<std::ptrdiff_t>(*chunk));
    at = at ? std::min(*at, *chunk) : *chunk;
  }
  if (std::optional<std::size_t> last = findGroup(record, *code, 1, part)) {
    record.erase(record.begin() + static_cast<std::ptrdiff_t>(*last));
    at = at ? std::min(*at, *last) : *last;
  }
  std::size_t index = at ? *at : insertionPoint(record, *code, part);
  // Exactly 250 bytes fit the closing group alone; 600 ASCII bytes become 250, 250 and 100.
  while (contents.size() > kChunkSize) {
    std::size_t length = chunkLength(contents);
    record.insert(record.begin() + static_cast<std::ptrdiff_t>(index++),
                  Tag{3, std::string(contents.substr(0, length))});
    contents.remove_prefix(length);
  }
  record.insert(record.begin() + static_cast<std::ptrdiff_t>(index), Tag{1, std::string(contents)});
}

}  // namespace ky::dxf
