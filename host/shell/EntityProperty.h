#pragma once

// The entity properties that `expect entity` reads, and how each value is written and compared.

#include <optional>
#include <string>
#include <string_view>

namespace ky::shell {

enum class Property {
  Value,
  Tag,
  Height,
  Rotation,
  Oblique,
  WidthFactor,
  Style,
  Layer,
  Linetype,
  Horizontal,
  Vertical,
  Attachment,
  Position,
  Alignment,
  Backwards,
  UpsideDown,
  Annotative,
  Invisible,
  Constant,
  Color,
  Lineweight,
  PlotStyle,
  MTextWidth,
  Field,
};

// Text compares exactly; Number within 1e-6; Point per coordinate within 1e-6 (X,Y or X,Y,Z);
// YesNo is `yes` or `no`; Color is `bylayer`, `byblock`, an index 1 to 255 or R,G,B.
enum class ValueShape { Text, Number, Point, YesNo, Color };

struct PropertyInfo {
  const char* name;
  Property property;
  ValueShape shape;
};

const PropertyInfo* findProperty(std::string_view name);
const PropertyInfo& propertyInfo(Property property);

// Whether `value` is written as `shape` wants (the parser's check of an expected value).
bool fitsShape(ValueShape shape, const std::string& value);

// Whether an actual and an expected value are the same under the shape's comparison.
bool sameValue(ValueShape shape, std::u16string_view actual, std::u16string_view expected);

}  // namespace ky::shell
