#pragma once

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

struct FieldCode {
  Field field = Field::Layer;
  std::string_view subclass;
  int code = 0;
};

// The fields of an entity type ("ATTRIB"); the common entity fields for types the database
// does not model.
std::span<const FieldCode> fieldCodesOf(std::string_view type);
// The code and subclass of a field of a type, or nullptr when the type has no such field.
const FieldCode* fieldCode(std::string_view type, Field field);

// Fields of the multi-line text embedded in an ATTRIB or ATTDEF after its 101 marker: they
// reuse codes that mean something else above the marker.
const FieldCode* embeddedFieldCode(Field field);

}  // namespace ky::dxf
