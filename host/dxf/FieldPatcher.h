#pragma once

#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"
#include "host/dxf/TextCodec.h"

#include <cmath>

namespace ky::dxf {

// Writes the fields of one part of a record from database values; absent groups mean their
// default, so a default value is not added.
struct FieldPatcher {
  TagList& tags;
  const PatchContext& context;
  Part part = Part::Main;

  bool has(Field field) const { return readText(tags, field, part).has_value(); }

  void number(Field field, double value, double fallback) {
    if (has(field) || value != fallback) writeDouble(tags, field, value, part);
  }
  void integer(Field field, std::int64_t value, std::int64_t fallback) {
    if (has(field) || value != fallback) writeInteger(tags, field, value, part);
  }
  void point(Field field, const KyGePoint3d& value, bool required) {
    if (required || has(field) || value != KyGePoint3d::kOrigin)
      writePoint(tags, field, {value.x, value.y, value.z}, part);
  }
  void vector(Field field, const KyGeVector3d& value, const KyGeVector3d& fallback) {
    if (has(field) || value != fallback) writePoint(tags, field, {value.x, value.y, value.z}, part);
  }
  void angle(Field field, double radians) {
    std::optional<double> kept = readDouble(tags, field, part);
    if (kept && std::fabs(std::remainder(*kept - degreesOf(radians), 360.0)) < 1e-9) return;
    number(field, degreesOf(radians), 0);
  }
  // Text compares with escapes resolved, so that a value kept as \U+XXXX or with carets stays
  // as it was.
  void text(Field field, const std::string& value, const char* fallback) {
    std::optional<std::string_view> kept = readText(tags, field, part);
    if (kept && textOf(*kept) == textOf(value)) return;
    if (kept || !fallback || value != fallback) writeText(tags, field, value, part);
  }
  void name(Field field, KyDbObjectId id, const char* fallback) {
    if (id.isNull()) return;
    std::string value = context.nameOf(id);
    std::optional<std::string_view> kept = readText(tags, field, part);
    if (kept && foldCase(textOf(*kept)) == foldCase(textOf(value))) return;
    if (kept || !fallback || foldCase(textOf(value)) != foldCase(textOf(fallback))) writeText(tags, field, value, part);
  }
};

// The geometry of lines, arcs, circles, polylines and block references; false for other kinds.
bool patchShape(FieldPatcher& patch, const KyDbEntity& entity);

}  // namespace ky::dxf
