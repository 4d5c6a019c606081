/*
 * Holds the table that ties each property's script name to its enum value and its value shape, and
 * the rules for checking and comparing values of each shape. A name is first looked up in the
 * table, and the shape found there then selects the branch in fitsShape, for a value as written,
 * and in sameValue, for an actual value against it. Numbers, points and R,G,B colors share one
 * comma-separated reader, so they differ only in how many parts they may have and in what range.
 */
#include "host/shell/EntityProperty.h"

#include <cassert>
#include <cmath>
#include <vector>

#include "host/shell/ScriptText.h"
#include "host/shell/TokenCursor.h"

namespace ky::shell {
namespace {

// Each Property needs a row here, because propertyInfo asserts when it finds none. The shape has
// to agree with the text that entityValue writes for that property.
const PropertyInfo kProperties[] = {
    {"value", Property::Value, ValueShape::Text},
    {"tag", Property::Tag, ValueShape::Text},
    {"height", Property::Height, ValueShape::Number},
    {"rotation", Property::Rotation, ValueShape::Number},
    {"oblique", Property::Oblique, ValueShape::Number},
    {"widthfactor", Property::WidthFactor, ValueShape::Number},
    {"style", Property::Style, ValueShape::Text},
    {"layer", Property::Layer, ValueShape::Text},
    {"linetype", Property::Linetype, ValueShape::Text},
    {"horizontal", Property::Horizontal, ValueShape::Number},
    {"vertical", Property::Vertical, ValueShape::Number},
    {"attachment", Property::Attachment, ValueShape::Number},
    {"position", Property::Position, ValueShape::Point},
    {"alignment", Property::Alignment, ValueShape::Point},
    {"backwards", Property::Backwards, ValueShape::YesNo},
    {"upsidedown", Property::UpsideDown, ValueShape::YesNo},
    {"annotative", Property::Annotative, ValueShape::YesNo},
    {"invisible", Property::Invisible, ValueShape::YesNo},
    {"constant", Property::Constant, ValueShape::YesNo},
    {"color", Property::Color, ValueShape::Color},
    {"lineweight", Property::Lineweight, ValueShape::Number},
    {"plotstyle", Property::PlotStyle, ValueShape::Text},
    {"mtextwidth", Property::MTextWidth, ValueShape::Number},
    {"field", Property::Field, ValueShape::Text},
};

// Reads "1,2.5" as {1, 2.5}; one part that is not a number makes the whole text nullopt.
std::optional<std::vector<double>> numbers(const std::string& text) {
  std::vector<double> result;
  size_t begin = 0;
  for (;;) {
    size_t comma = text.find(',', begin);
    // For the last part `comma` is npos, and the huge count that results is cut by substr to the
    // end of the text.
    auto number = parseNumber(text.substr(begin, comma - begin));
    if (!number) return std::nullopt;
    result.push_back(*number);
    if (comma == std::string::npos) return result;
    begin = comma + 1;
  }
}

// With `xyOnly`, a point written as X,Y leaves the Z coordinate out of the comparison; otherwise
// both have as many numbers.
bool sameNumbers(const std::string& actual, const std::string& expected, bool xyOnly) {
  auto a = numbers(actual);
  auto e = numbers(expected);
  if (!a || !e) return false;
  // Only the expected side may be short: expected "1,2" matches actual "1,2,7", while expected
  // "1,2,7" does not match actual "1,2".
  bool comparable = a->size() == e->size() || (xyOnly && e->size() == 2 && a->size() == 3);
  if (!comparable) return false;
  for (size_t i = 0; i < e->size(); ++i) {
    // The loop runs over the expected numbers, so a Z that was left out is not reached.
    if (std::fabs((*a)[i] - (*e)[i]) > 1e-6) return false;
  }
  return true;
}

// Both ends are included: for 1 to 255, the number 255 passes, while 0, 256 and 7.5 do not.
bool isWholeIn(double number, double low, double high) {
  return number >= low && number <= high && number == std::floor(number);
}

bool isColorIndex(const std::string& text) {
  auto index = parseNumber(text);
  return index && isWholeIn(*index, 1, 255);
}

bool isTrueColor(const std::string& text) {
  auto parts = numbers(text);
  if (!parts || parts->size() != 3) return false;
  for (double part : *parts) {
    if (!isWholeIn(part, 0, 255)) return false;
  }
  return true;
}

}  // namespace

// The match is exact, case included. The pointer leads into the static table, so it stays valid
// and the caller does not own it; an unknown name gives null.
const PropertyInfo* findProperty(std::string_view name) {
  for (const PropertyInfo& info : kProperties) {
    if (name == info.name) return &info;
  }
  return nullptr;
}

const PropertyInfo& propertyInfo(Property property) {
  for (const PropertyInfo& info : kProperties) {
    if (info.property == property) return info;
  }
  assert(false && "every property is in the table");
  // A reference has to be returned even where asserts are compiled out, so the first row stands
  // in.
  return kProperties[0];
}

bool fitsShape(ValueShape shape, const std::string& value) {
  switch (shape) {
    case ValueShape::Text:
      return true;
    case ValueShape::Number:
      return parseNumber(value).has_value();
    case ValueShape::Point: {
      auto parts = numbers(value);
      // Two parts are accepted because sameValue lets a point leave out its Z.
      return parts && (parts->size() == 2 || parts->size() == 3);
    }
    case ValueShape::YesNo:
      return value == "yes" || value == "no";
    case ValueShape::Color:
      return value == "bylayer" || value == "byblock" || isColorIndex(value) || isTrueColor(value);
  }
  return false;
}

bool sameValue(ValueShape shape, std::u16string_view actual, std::u16string_view expected) {
  switch (shape) {
    case ValueShape::Text:
    case ValueShape::YesNo:
      return actual == expected;
    case ValueShape::Number:
      return sameNumbers(toUtf8(actual), toUtf8(expected), false);
    case ValueShape::Point:
      return sameNumbers(toUtf8(actual), toUtf8(expected), true);
    case ValueShape::Color:
      // The words bylayer and byblock match as text, and the rest as numbers. An index never
      // equals an R,G,B color, as "1" has one part and "255,0,0" has three.
      return actual == expected || sameNumbers(toUtf8(actual), toUtf8(expected), false);
  }
  return false;
}

}  // namespace ky::shell
