/*
 * Finds the groups of a record that hold its fields, and reads and writes them as text, numbers or
 * points. Reading goes through an index built in one pass over the record, with separate slots for
 * the main part and the embedded object. Writers first compare with what the record holds and
 * leave it alone when equal; otherwise they look the group up in the record itself and overwrite
 * or insert it. Inserting or erasing shifts later groups, so a RecordFields built earlier no
 * longer matches the record.
 */
#include "host/dxf/RecordFieldLookup.h"

#include "host/dxf/GroupCode.h"

#include <cassert>

namespace ky::dxf {

using fields::codeOf;
using fields::findGroup;
using fields::insertionPoint;

namespace {

// The insertion point is computed right before use because insertionPoint may itself add groups,
// such as a missing subclass marker, and its answer already counts them.
void setGroup(TagList& record, const FieldCode& code, int groupCode, std::string value, Part part) {
  if (std::optional<std::size_t> index = findGroup(record, code, groupCode, part)) {
    record[*index].value = std::move(value);
    return;
  }
  std::size_t at = insertionPoint(record, code, part);
  record.insert(record.begin() + static_cast<std::ptrdiff_t>(at), Tag{groupCode, std::move(value)});
}

}  // namespace

// A derived value carries a spelling that the new number takes over; any other value gets the
// shortest form.
std::string spelledLike(const TagValue& kept, double value) {
  return kept.isDerived() ? spellNumber(value, kept.spelling()) : formatDouble(value);
}

std::string_view recordType(std::span<const Tag> record) {
  return record.empty() ? std::string_view() : trimBlanks(record.front().value);
}

// The embedded part starts out at the record's end, meaning there is none. indexMain moves it when
// it meets a 101, so it has to run before the embedded groups are indexed.
RecordFields::RecordFields(std::span<const Tag> record) : m_tags(record), m_embeddedBegin(record.size()) {
  if (record.empty()) return;
  indexMain(fieldIndexOf(fields::fieldTableOf(record)));
  if (hasEmbeddedObject()) indexEmbedded();
}

// Groups before a record's first subclass marker belong to no subclass, while a record without
// markers (R12) matches any: so what is found is kept until a first marker shows there are some.
void RecordFields::indexMain(const FieldCodeIndex& index) {
  bool hasMarkers = false;
  bool inGroup = false;
  std::string_view subclass;
  for (std::size_t i = 1; i < m_tags.size(); ++i) {
    const Tag& tag = m_tags[i];
    switch (tag.code) {
      // Extended data begins here, where codes no longer stand for the record's own fields.
      case 1001:
        return;
      case 101:
        m_embeddedBegin = i;
        return;
      case 100:
        if (!hasMarkers) m_main.fill(0);
        hasMarkers = true;
        subclass = trimBlanks(tag.value);
        continue;
      // Groups between "{..." and "}" belong to the bracketed list: a 330 inside "{ACAD_REACTORS"
      // is no field of the record.
      case 102:
        inGroup = tag.value.starts_with("{");
        continue;
      default:
        break;
    }
    if (inGroup) continue;
    // One code can serve several fields, told apart by subclass, so every entry of the code is
    // tried.
    for (std::uint8_t entry = index.first(tag.code); entry != FieldCodeIndex::kNone; entry = index.next(entry)) {
      const FieldCode& code = index.codes()[entry];
      std::uint32_t& slot = m_main[static_cast<std::size_t>(code.field)];
      // Slots hold the position plus one, so that 0 can mean absent: a group at index 4 is stored
      // as 5. A filled slot is kept, so the first matching group wins.
      if (slot == 0 && (!hasMarkers || code.subclass == subclass)) slot = static_cast<std::uint32_t>(i + 1);
    }
  }
}

// Fields are matched by code alone here, without subclass markers or 102 groups. The scan starts
// after the 101 itself and ends at the extended data.
void RecordFields::indexEmbedded() {
  const FieldCodeIndex& index = embeddedFieldIndex();
  for (std::size_t i = m_embeddedBegin + 1; i < m_tags.size() && m_tags[i].code != 1001; ++i) {
    for (std::uint8_t entry = index.first(m_tags[i].code); entry != FieldCodeIndex::kNone; entry = index.next(entry)) {
      std::uint32_t& slot = m_embedded[static_cast<std::size_t>(index.codes()[entry].field)];
      if (slot == 0) slot = static_cast<std::uint32_t>(i + 1);
    }
  }
}

// An absent field and a text that is no number both read as nothing.
std::optional<double> readDouble(const RecordFields& record, Field field, Part part) {
  std::optional<std::string_view> text = readText(record, field, part);
  return text ? parseDouble(*text) : std::nullopt;
}

std::optional<std::int64_t> readInteger(const RecordFields& record, Field field, Part part) {
  std::optional<std::string_view> text = readText(record, field, part);
  return text ? parseInteger(*text) : std::nullopt;
}

// Only x is looked up; y and z are expected one and two places after it, with codes 10 and 20
// higher. With x at code 10, groups 10, 20, 40 give z = 0. A coordinate that does not parse also
// reads as 0, but without an x group there is no point.
std::optional<Point3> readPoint(const RecordFields& record, Field field, Part part) {
  std::optional<std::size_t> x = record.find(field, part);
  if (!x) return std::nullopt;
  std::span<const Tag> tags = record.tags();
  int code = tags[*x].code;
  // A derived coordinate has no value to read.
  for (std::size_t axis = 0; axis < 3 && *x + axis < tags.size() && tags[*x + axis].code == code + 10 * int(axis);
       ++axis)
    if (tags[*x + axis].value.isDerived()) return std::nullopt;
  Point3 point{parseDouble(tags[*x].value).value_or(0), 0, 0};
  if (*x + 1 < tags.size() && tags[*x + 1].code == code + 10) point.y = parseDouble(tags[*x + 1].value).value_or(0);
  if (*x + 2 < tags.size() && tags[*x + 2].code == code + 20) point.z = parseDouble(tags[*x + 2].value).value_or(0);
  return point;
}

// Indexes the whole record for a single field; to read several, build one RecordFields and pass
// that instead.
std::optional<std::string_view> readText(std::span<const Tag> record, Field field, Part part) {
  return readText(RecordFields(record), field, part);
}

std::optional<double> readDouble(std::span<const Tag> record, Field field, Part part) {
  return readDouble(RecordFields(record), field, part);
}

std::optional<std::int64_t> readInteger(std::span<const Tag> record, Field field, Part part) {
  return readInteger(RecordFields(record), field, part);
}

std::optional<Point3> readPoint(std::span<const Tag> record, Field field, Part part) {
  return readPoint(RecordFields(record), field, part);
}

// The record's type must have the field. An absent field differs from any value, so even an empty
// text adds its group.
void writeText(TagList& record, Field field, std::string_view value, Part part) {
  const FieldCode* code = codeOf(record, field, part);
  assert(code && "a field the record's type does not have");
  if (readText(record, field, part) == value) return;
  setGroup(record, *code, code->code, std::string(value), part);
}

// Compares numbers, not texts: a group reading "2.50" keeps its spelling when 2.5 is written.
void writeDouble(TagList& record, Field field, double value, Part part) {
  if (readDouble(record, field, part) == value) return;
  writeText(record, field, formatDouble(value), part);
}

void writeInteger(TagList& record, Field field, std::int64_t value, Part part) {
  if (readInteger(record, field, part) == value) return;
  writeText(record, field, std::to_string(value), part);
}

// An equal point changes nothing, so one with only groups 10 and 20 stays that way while z is 0.
// Once a coordinate differs, x, y and z end up as three groups in a row, and that point gains a 30
// even for z = 0.
void writePoint(TagList& record, Field field, const Point3& point, Part part) {
  const FieldCode* code = codeOf(record, field, part);
  assert(code && "a field the record's type does not have");
  if (readPoint(record, field, part) == point) return;
  std::optional<std::size_t> x = findGroup(record, *code, code->code, part);
  if (!x) {
    std::size_t at = insertionPoint(record, *code, part);
    record.insert(record.begin() + static_cast<std::ptrdiff_t>(at), Tag{code->code, {}});
    x = at;
  }
  const double values[] = {point.x, point.y, point.z};
  for (int axis = 0; axis < 3; ++axis) {
    std::size_t index = *x + static_cast<std::size_t>(axis);
    int groupCode = code->code + 10 * axis;
    // A missing coordinate is inserted directly behind the one before it, where readPoint looks
    // for it, pushing later groups back.
    if (index >= record.size() || record[index].code != groupCode)
      record.insert(record.begin() + static_cast<std::ptrdiff_t>(index), Tag{groupCode, {}});
    // Each coordinate is checked by itself, so changing x leaves the text of an unchanged y as it
    // was.
    if (parseDouble(record[index].value) != values[axis])
      record[index].value = spelledLike(record[index].value, values[axis]);
  }
}

// Unlike the writers, this accepts a field the record's type lacks, and does nothing then or when
// the group is absent.
void eraseField(TagList& record, Field field, Part part) {
  const FieldCode* code = codeOf(record, field, part);
  if (!code) return;
  if (std::optional<std::size_t> index = findGroup(record, *code, code->code, part))
    record.erase(record.begin() + static_cast<std::ptrdiff_t>(*index));
}

}  // namespace ky::dxf
