#pragma once

#include "host/dxf/FieldTable.h"
#include "host/dxf/Tag.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ky::dxf {

struct Point3 {
  double x = 0;
  double y = 0;
  double z = 0;
  bool operator==(const Point3&) const = default;
};

// The part of a record a field is looked up in: the entity itself, or the multi-line text an
// ATTRIB or ATTDEF embeds after its 101 marker.
enum class Part { Main, Embedded };

// The record's type, its group 0.
std::string_view recordType(std::span<const Tag> record);

// The fields of one record, found in one pass over its groups through its type's field table,
// so that reading a field looks at its slot instead of scanning the record. A field is the first
// group of its code in its subclass (outside 102 groups) or, in the embedded part, after the 101
// marker. The view holds while the record's groups stay where they are.
class RecordFields {
 public:
  explicit RecordFields(std::span<const Tag> record);

  std::span<const Tag> tags() const { return m_tags; }
  bool hasEmbeddedObject() const { return m_embeddedBegin < m_tags.size(); }
  std::optional<std::size_t> find(Field field, Part part) const {
    std::uint32_t slot = (part == Part::Main ? m_main : m_embedded)[static_cast<std::size_t>(field)];
    if (slot == 0) return std::nullopt;
    return slot - 1;
  }

 private:
  void indexMain(const FieldCodeIndex& index);
  void indexEmbedded();

  std::span<const Tag> m_tags;
  std::size_t m_embeddedBegin;
  // The index of each field's group plus one; 0 for a field the record lacks.
  std::array<std::uint32_t, kFieldCount> m_main{};
  std::array<std::uint32_t, kFieldCount> m_embedded{};
};

// Reading a field of a record; nothing when the record lacks it.
inline std::optional<std::string_view> readText(const RecordFields& record, Field field, Part part = Part::Main) {
  std::optional<std::size_t> index = record.find(field, part);
  if (!index) return std::nullopt;
  return std::string_view(record.tags()[*index].value);
}
std::optional<double> readDouble(const RecordFields& record, Field field, Part part = Part::Main);
std::optional<std::int64_t> readInteger(const RecordFields& record, Field field, Part part = Part::Main);
std::optional<Point3> readPoint(const RecordFields& record, Field field, Part part = Part::Main);
// The same for a single field: each call indexes the record anew.
std::optional<std::string_view> readText(std::span<const Tag> record, Field field, Part part = Part::Main);
std::optional<double> readDouble(std::span<const Tag> record, Field field, Part part = Part::Main);
std::optional<std::int64_t> readInteger(std::span<const Tag> record, Field field, Part part = Part::Main);
std::optional<Point3> readPoint(std::span<const Tag> record, Field field, Part part = Part::Main);
// The contents of a multi-line text: its 3 groups of 250 bytes and its final 1 group, joined.
std::string readMTextContents(std::span<const Tag> record, Part part);

// Writing a field: a group whose value already means the same is left as it is, so that a
// record keeps the text it was read with; a missing group is added where its subclass ends.
void writeText(TagList& record, Field field, std::string_view value, Part part = Part::Main);
void writeDouble(TagList& record, Field field, double value, Part part = Part::Main);
void writeInteger(TagList& record, Field field, std::int64_t value, Part part = Part::Main);
void writePoint(TagList& record, Field field, const Point3& point, Part part = Part::Main);
void eraseField(TagList& record, Field field, Part part = Part::Main);
// The text a number is written with in the place of `kept`: a derived group's spelling, else
// formatDouble's.
std::string spelledLike(const TagValue& kept, double value);
void writeMTextContents(TagList& record, std::string_view contents, Part part);

}  // namespace ky::dxf
