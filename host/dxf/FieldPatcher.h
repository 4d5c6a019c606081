#pragma once

#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/TextCodec.h"

#include <cmath>

namespace ky::dxf {

// Writes the fields of one part of a record from database values; absent groups mean their
// default, so a default value is not added. Reads go through the record's field index, found
// again only after a write, since an unchanged record is the common case.
class FieldPatcher {
 public:
  FieldPatcher(TagList& tags, const PatchContext& context, Part part = Part::Main)
      : context(context), part(part), m_tags(tags), m_fields(tags) {}

  const PatchContext& context;
  const Part part;

  const RecordFields& fields() {
    if (m_stale) m_fields = RecordFields(m_tags);
    m_stale = false;
    return m_fields;
  }
  // The groups, for a change made outside the patcher.
  TagList& edit() {
    m_stale = true;
    return m_tags;
  }

  bool has(Field field) { return fields().find(field, part).has_value(); }

  void number(Field field, double value, double fallback) {
    std::optional<std::size_t> kept = fields().find(field, part);
    if (kept ? parseDouble(m_tags[*kept].value) != value : value != fallback) writeDouble(edit(), field, value, part);
  }
  void integer(Field field, std::int64_t value, std::int64_t fallback) {
    std::optional<std::size_t> kept = fields().find(field, part);
    if (kept ? parseInteger(m_tags[*kept].value) != value : value != fallback) writeInteger(edit(), field, value, part);
  }
  void point(Field field, const KyGePoint3d& value, bool required) {
    std::optional<Point3> kept = readPoint(fields(), field, part);
    Point3 wanted{value.x, value.y, value.z};
    if (kept ? *kept != wanted : required || value != KyGePoint3d::kOrigin) writePoint(edit(), field, wanted, part);
  }
  void vector(Field field, const KyGeVector3d& value, const KyGeVector3d& fallback) {
    std::optional<Point3> kept = readPoint(fields(), field, part);
    Point3 wanted{value.x, value.y, value.z};
    if (kept ? *kept != wanted : value != fallback) writePoint(edit(), field, wanted, part);
  }
  void angle(Field field, double radians) {
    std::optional<double> kept = readDouble(fields(), field, part);
    if (kept && std::fabs(std::remainder(*kept - degreesOf(radians), 360.0)) < 1e-9) return;
    number(field, degreesOf(radians), 0);
  }
  // Text compares with escapes resolved, so that a value kept as \U+XXXX stays as it was.
  void text(Field field, const std::string& value, const char* fallback) {
    std::optional<std::string_view> kept = readText(fields(), field, part);
    bool plain = kept && kept->find('\\') == std::string_view::npos;
    if (kept && (plain ? *kept == value : decodeUnicodeEscapes(*kept) == value)) return;
    if (kept || !fallback || value != fallback) writeText(edit(), field, value, part);
  }
  void name(Field field, KyDbObjectId id, const char* fallback) {
    if (id.isNull()) return;
    std::string value = context.nameOf(id);
    std::optional<std::string_view> kept = readText(fields(), field, part);
    if (kept && (*kept == value || foldCase(textOf(*kept)) == foldCase(textOf(value)))) return;
    if (kept || !fallback || foldCase(textOf(value)) != foldCase(textOf(fallback)))
      writeText(edit(), field, value, part);
  }

 private:
  TagList& m_tags;
  RecordFields m_fields;
  bool m_stale = false;
};

// The geometry of lines, arcs, circles, polylines and block references; false for other kinds.
bool patchShape(FieldPatcher& patch, const KyDbEntity& entity);

}  // namespace ky::dxf
