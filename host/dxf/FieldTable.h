#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ky::dxf {

// The properties of the entities the database models, each found at a group code of a
// subclass. Points name the code of their x (y and z follow at +10 and +20); angles are degrees
// in the file.
enum class Field {
  Layer,
  Linetype,
  ColorIndex,
  TrueColor,
  ColorName,
  Lineweight,
  PlotStyle,
  PlotStyleType,
  Visibility,
  PaperSpace,
  Position,
  Alignment,
  Height,
  Text,
  Rotation,
  WidthFactor,
  Oblique,
  Style,
  Generation,
  Horizontal,
  Vertical,
  Tag,
  Prompt,
  AttributeFlags,
  FieldLength,
  AttributesFollow,
  BlockName,
  ScaleX,
  ScaleY,
  ScaleZ,
  Columns,
  Rows,
  ColumnSpacing,
  RowSpacing,
  Width,
  Attachment,
  FlowDirection,
  Direction,
  LineSpacingStyle,
  LineSpacingFactor,
  Start,
  End,
  Radius,
  StartAngle,
  EndAngle,
  Thickness,
  Extrusion,
  PolylineFlags,
  ConstantWidth,
  Elevation,
  VertexCount,
  BlockFlags,
  BlockRecord,
  Description,
};

constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::Description) + 1;

struct FieldCode {
  Field field = Field::Layer;
  std::string_view subclass;
  int code = 0;
};

// A type's fields by group code, so that one pass over a record finds all of them: the fields
// at a code are first(code), then next() of each until kNone.
class FieldCodeIndex {
 public:
  static constexpr std::uint8_t kNone = 0xFF;

  explicit FieldCodeIndex(std::span<const FieldCode> codes);
  std::span<const FieldCode> codes() const { return m_codes; }
  std::uint8_t first(int code) const {
    return code >= 0 && code < kIndexedCodes ? m_first[static_cast<std::size_t>(code)] : kNone;
  }
  std::uint8_t next(std::uint8_t entry) const { return m_next[entry]; }
  // The entry of a field, or kNone when the type lacks it.
  std::uint8_t entryOf(Field field) const { return m_entry[static_cast<std::size_t>(field)]; }

 private:
  static constexpr int kIndexedCodes = 512;
  std::span<const FieldCode> m_codes;
  std::array<std::uint8_t, kIndexedCodes> m_first;
  std::array<std::uint8_t, 64> m_next;
  std::array<std::uint8_t, kFieldCount> m_entry;
};

// The fields of an entity type ("ATTRIB"); the common entity fields for types the database
// does not model.
std::span<const FieldCode> fieldCodesOf(std::string_view type);
// The code and subclass of a field of a type, or nullptr when the type has no such field.
const FieldCode* fieldCode(std::string_view type, Field field);

// Fields of the multi-line text embedded in an ATTRIB or ATTDEF after its 101 marker: they
// reuse codes that mean something else above the marker.
const FieldCode* embeddedFieldCode(Field field);

// The same tables, indexed by group code.
const FieldCodeIndex& fieldIndexOf(std::string_view type);
const FieldCodeIndex& embeddedFieldIndex();

}  // namespace ky::dxf
