#include "host/dxf/DrawingWriter.h"

#include "host/dxf/GroupCode.h"
#include "host/dxf/TextCodec.h"

#include <algorithm>

// A field read from a file keeps its groups while the database holds the field the file had.
// Once its code, children or value change (an edit, a copy into it), the kept groups would name
// children that are gone, so the field's own part is written again from the database.

namespace ky::dxf {

namespace {

constexpr std::string_view kFieldSubclass = "AcDbField";

// What the database models of a field, as its groups say it: read the way the loader reads it.
struct FieldGroups {
  bool textField = false;
  std::string code;
  std::vector<std::string> children;
  std::string value;

  bool operator==(const FieldGroups&) const = default;
};

FieldGroups modelledGroups(std::span<const Tag> groups) {
  FieldGroups field;
  bool evaluatorSeen = false;
  bool childrenEnded = false;
  for (const Tag& tag : groups) {
    if (tag.code == 1 && !evaluatorSeen) {
      evaluatorSeen = true;
      field.textField = trimBlanks(tag.value) == "_text";
    } else if (tag.code == 2 || tag.code == 3) {
      field.code += decodeUnicodeEscapes(tag.value);
    } else if (tag.code == 97) {
      childrenEnded = true;
    } else if (tag.code == 360 && !childrenEnded) {
      field.children.emplace_back(trimBlanks(tag.value));
    } else if (tag.code == 301) {
      field.value = decodeUnicodeEscapes(tag.value);
    }
  }
  return field;
}

// The first group after the field's subclass marker; the end when the record has none.
std::size_t fieldPartBegin(const TagList& tags) {
  auto marker = std::find_if(tags.begin(), tags.end(),
                             [](const Tag& tag) { return tag.code == 100 && trimBlanks(tag.value) == kFieldSubclass; });
  return marker == tags.end() ? tags.size() : static_cast<std::size_t>(marker - tags.begin()) + 1;
}

}  // namespace

void DrawingWriter::writeField(const KyDbField& field, TagList& tags) {
  if (field.rawTags().empty()) {
    writeFieldGroups(field, tags);
    return;
  }
  std::size_t begin = fieldPartBegin(tags);
  if (begin == tags.size()) return;
  TagList current;
  writeFieldGroups(field, current);
  auto kept = std::span<const Tag>(tags).subspan(begin);
  if (modelledGroups(kept) == modelledGroups(current)) return;
  tags.erase(tags.begin() + static_cast<std::ptrdiff_t>(begin), tags.end());
  tags.insert(tags.end(), current.begin(), current.end());
}

}  // namespace ky::dxf
