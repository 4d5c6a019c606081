#pragma once

#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/TextCodec.h"

#include <algorithm>
#include <cmath>

namespace ky::dxf {

// Writes the fields of one part of a record from database values; absent groups mean their
// default, so a default value is not added. Reads go through the record's field index, made
// again only after a write, since a record the database left unchanged is the common case.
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
  std::optional<std::string_view> kept(Field field) { return readText(fields(), field, part); }

  // A derived group holds no value to keep: it is always written from the database's, in its
  // place, which leaves the index of the record's fields as it was.
  void number(Field field, double value, double fallback) {
    if (Tag* group = derived(field)) {
      put(*group, spellNumber(value, group->value.spelling()));
      return;
    }
    if (context.check) return;
    std::optional<std::string_view> text = kept(field);
    if (text ? parseDouble(*text) != value : value != fallback) writeDouble(edit(), field, value, part);
  }
  void integer(Field field, std::int64_t value, std::int64_t fallback) {
    if (Tag* group = derived(field)) {
      put(*group, std::to_string(value));
      return;
    }
    if (context.check) return;
    std::optional<std::string_view> text = kept(field);
    if (text ? parseInteger(*text) != value : value != fallback) writeInteger(edit(), field, value, part);
  }
  void point(Field field, const KyGePoint3d& value, bool required) {
    Point3 wanted{value.x, value.y, value.z};
    if (derivedPoint(field, wanted) || context.check) return;
    std::optional<Point3> point = readPoint(fields(), field, part);
    if (point ? *point != wanted : required || value != KyGePoint3d::kOrigin) writePoint(edit(), field, wanted, part);
  }
  void vector(Field field, const KyGeVector3d& value, const KyGeVector3d& fallback) {
    Point3 wanted{value.x, value.y, value.z};
    if (derivedPoint(field, wanted) || context.check) return;
    std::optional<Point3> point = readPoint(fields(), field, part);
    if (point ? *point != wanted : value != fallback) writePoint(edit(), field, wanted, part);
  }
  void angle(Field field, double radians) {
    if (context.check && !derived(field)) return;
    std::optional<double> degrees = readDouble(fields(), field, part);
    if (degrees && std::fabs(std::remainder(*degrees - degreesOf(radians), 360.0)) < 1e-9) return;
    number(field, degreesOf(radians), 0);
  }
  // Text compares with escapes resolved, so that a value kept as \U+XXXX or with carets stays
  // as it was.
  void text(Field field, std::u16string_view value) {
    if (Tag* group = derived(field)) {
      putText(*group, value);
      return;
    }
    if (context.check) return;
    std::optional<std::string_view> text = kept(field);
    if (text && sameText(*text, value)) return;
    writeText(edit(), field, fileText(value), part);
  }
  // Names compare without case, as the tables look them up.
  // A derived name has no text to keep: without a record it is left out, which reads as the
  // default.
  void name(Field field, KyDbObjectId id, std::optional<std::string_view> fallback) {
    if (context.check && !derived(field)) return;
    if (id.isNull()) {
      if (Tag* group = derived(field); group && context.check)
        differs(*group);
      else if (group)
        eraseField(edit(), field, part);
      return;
    }
    const std::string& value = context.names.nameOf(id);
    if (Tag* group = derived(field)) {
      put(*group, value);
      return;
    }
    std::optional<std::string_view> text = kept(field);
    if (text && sameName(*text, value)) return;
    if (text || !fallback || !sameName(value, *fallback)) writeText(edit(), field, value, part);
  }

 private:
  Tag* derived(Field field) {
    std::optional<std::size_t> index = fields().find(field, part);
    return index && m_tags[*index].value.isDerived() ? &m_tags[*index] : nullptr;
  }
  // A point with a derived coordinate has its coordinates written in their places; one the file
  // left out (a flat point's z) is added only when it is no longer 0.
  bool derivedPoint(Field field, const Point3& wanted) {
    std::optional<std::size_t> found = fields().find(field, part);
    if (!found) return false;
    const std::size_t index = *found;
    const int code = m_tags[index].code;
    auto hasAxis = [&](std::size_t axis) {
      std::size_t at = index + axis;
      return at < m_tags.size() && m_tags[at].code == code + 10 * static_cast<int>(axis);
    };
    bool anyDerived = false;
    for (std::size_t axis = 0; axis < 3; ++axis)
      anyDerived = anyDerived || (hasAxis(axis) && m_tags[index + axis].value.isDerived());
    if (!anyDerived) return false;
    const double values[] = {wanted.x, wanted.y, wanted.z};
    if (context.check) {
      checkPoint(index, hasAxis, values);
      return true;
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
      if (hasAxis(axis)) {
        Tag& group = m_tags[index + axis];
        if (group.value.isDerived() || parseDouble(group.value) != values[axis])
          group.value = spelledLike(group.value, values[axis]);
      } else if (values[axis] != 0) {
        writePoint(edit(), field, wanted, part);
        return true;
      }
    }
    return true;
  }
  // A point stays derived only when all of it comes back as the file has it; else every
  // coordinate keeps its text. A coordinate kept as text beside derived ones would be written
  // over where it is not the value exactly (a text's own coordinates, taken again from the world
  // point), while the point kept whole is not (see ownPoint).
  template <class HasAxis>
  void checkPoint(std::size_t index, const HasAxis& hasAxis, const double (&values)[3]) {
    bool same = true;
    for (std::size_t axis = 0; axis < 3 && same; ++axis) {
      if (!hasAxis(axis)) {
        same = values[axis] == 0;
        continue;
      }
      const Tag& group = m_tags[index + axis];
      same = group.value.isDerived()
                 ? context.check->file[index + axis].value.view() == spelledLike(group.value, values[axis])
                 : parseDouble(group.value) == values[axis];
    }
    if (same) return;
    for (std::size_t axis = 0; axis < 3; ++axis)
      if (hasAxis(axis) && m_tags[index + axis].value.isDerived()) differs(m_tags[index + axis]);
  }
  // A derived group takes its text, or when checking, is compared with the file's.
  void put(Tag& group, std::string_view text) {
    if (!context.check) {
      group.value = text;
    } else if (context.check->file[index(group)].value.view() != text) {
      differs(group);
    }
  }
  // The same for a text, which when checking is compared without converting it where it is its
  // own file text.
  void putText(Tag& group, std::u16string_view value) {
    if (!context.check) {
      group.value = fileText(value);
      return;
    }
    std::string_view file = context.check->file[index(group)].value.view();
    bool same = isOwnFileText(value) ? std::equal(file.begin(), file.end(), value.begin(), value.end(),
                                                  [](char f, char16_t v) { return static_cast<unsigned char>(f) == v; })
                                     : file == fileText(value);
    if (!same) differs(group);
  }
  std::size_t index(const Tag& group) const { return static_cast<std::size_t>(&group - m_tags.data()); }
  void differs(const Tag& group) { context.check->differing.push_back(index(group)); }
  static bool sameName(std::string_view a, std::string_view b) { return a == b || equalsNoCase(textOf(a), textOf(b)); }
  // A value of printable ASCII without carets or backslashes is its own file text, so a kept
  // group with just its characters is the same without converting either.
  static bool sameText(std::string_view kept, std::u16string_view value) {
    bool plain = std::all_of(value.begin(), value.end(),
                             [](char16_t c) { return c >= 0x20 && c < 0x7F && c != u'^' && c != u'\\'; });
    if (plain && std::equal(kept.begin(), kept.end(), value.begin(), value.end(),
                            [](char k, char16_t v) { return static_cast<unsigned char>(k) == v; }))
      return true;
    std::string file = fileText(value);
    return kept == file || textOf(kept) == textOf(file);
  }

  TagList& m_tags;
  RecordFields m_fields;
  bool m_stale = false;
};

// The geometry of lines, arcs, circles, polylines and block references; false for other kinds.
bool patchShape(FieldPatcher& patch, const KyDbEntity& entity);

}  // namespace ky::dxf
