#include "host/dxf/RecordFieldLookup.h"

#include "host/dxf/GroupCode.h"
#include "host/dxf/RecordLayout.h"

#include <cassert>

namespace ky::dxf {

using fields::codeOf;
using fields::findGroup;
using fields::insertionPoint;

namespace {

void setGroup(TagList& record, const FieldCode& code, int groupCode, std::string value, Part part) {
  if (std::optional<std::size_t> index = findGroup(record, code, groupCode, part)) {
    record[*index].value = std::move(value);
    return;
  }
  std::size_t at = insertionPoint(record, code, part);
  record.insert(record.begin() + static_cast<std::ptrdiff_t>(at), Tag{groupCode, 0, std::move(value)});
}

}  // namespace

std::string_view recordType(std::span<const Tag> record) {
  return record.empty() ? std::string_view() : trimBlanks(record.front().value);
}

bool hasEmbeddedObject(std::span<const Tag> record) { return RecordLayout(record).embeddedBegin() < record.size(); }

std::optional<std::string_view> readText(std::span<const Tag> record, Field field, Part part) {
  const FieldCode* code = codeOf(record, field, part);
  if (!code) return std::nullopt;
  std::optional<std::size_t> index = findGroup(record, *code, code->code, part);
  if (!index) return std::nullopt;
  return std::string_view(record[*index].value);
}

std::optional<double> readDouble(std::span<const Tag> record, Field field, Part part) {
  std::optional<std::string_view> text = readText(record, field, part);
  return text ? parseDouble(*text) : std::nullopt;
}

std::optional<std::int64_t> readInteger(std::span<const Tag> record, Field field, Part part) {
  std::optional<std::string_view> text = readText(record, field, part);
  return text ? parseInteger(*text) : std::nullopt;
}

std::optional<Point3> readPoint(std::span<const Tag> record, Field field, Part part) {
  const FieldCode* code = codeOf(record, field, part);
  if (!code) return std::nullopt;
  std::optional<std::size_t> x = findGroup(record, *code, code->code, part);
  if (!x) return std::nullopt;
  Point3 point{parseDouble(record[*x].value).value_or(0), 0, 0};
  if (*x + 1 < record.size() && record[*x + 1].code == code->code + 10)
    point.y = parseDouble(record[*x + 1].value).value_or(0);
  if (*x + 2 < record.size() && record[*x + 2].code == code->code + 20)
    point.z = parseDouble(record[*x + 2].value).value_or(0);
  return point;
}

void writeText(TagList& record, Field field, std::string_view value, Part part) {
  const FieldCode* code = codeOf(record, field, part);
  assert(code && "a field the record's type does not have");
  if (readText(record, field, part) == value) return;
  setGroup(record, *code, code->code, std::string(value), part);
}

void writeDouble(TagList& record, Field field, double value, Part part) {
  if (readDouble(record, field, part) == value) return;
  writeText(record, field, formatDouble(value), part);
}

void writeInteger(TagList& record, Field field, std::int64_t value, Part part) {
  if (readInteger(record, field, part) == value) return;
  writeText(record, field, std::to_string(value), part);
}

void writePoint(TagList& record, Field field, const Point3& point, Part part) {
  const FieldCode* code = codeOf(record, field, part);
  assert(code && "a field the record's type does not have");
  if (readPoint(record, field, part) == point) return;
  std::optional<std::size_t> x = findGroup(record, *code, code->code, part);
  if (!x) {
    std::size_t at = insertionPoint(record, *code, part);
    record.insert(record.begin() + static_cast<std::ptrdiff_t>(at), Tag{code->code, 0, {}});
    x = at;
  }
  const double values[] = {point.x, point.y, point.z};
  for (int axis = 0; axis < 3; ++axis) {
    std::size_t index = *x + static_cast<std::size_t>(axis);
    int groupCode = code->code + 10 * axis;
    if (index >= record.size() || record[index].code != groupCode)
      record.insert(record.begin() + static_cast<std::ptrdiff_t>(index), Tag{groupCode, 0, {}});
    if (parseDouble(record[index].value) != values[axis]) record[index].value = formatDouble(values[axis]);
  }
}

void eraseField(TagList& record, Field field, Part part) {
  const FieldCode* code = codeOf(record, field, part);
  if (!code) return;
  if (std::optional<std::size_t> index = findGroup(record, *code, code->code, part))
    record.erase(record.begin() + static_cast<std::ptrdiff_t>(*index));
}

}  // namespace ky::dxf
