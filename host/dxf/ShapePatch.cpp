/*
 * Carries the geometry of an entity back into the groups of its record through a FieldPatcher, the
 * counterpart of the reading in readShapeProperties. patchShape picks the branch by the entity's
 * type and reports whether it knew the type. Most shapes are a list of single fields, but a
 * polyline's vertices repeat the same codes, so they are compared as a whole and, when they
 * differ, taken out and written anew.
 */
#include "host/dxf/FieldPatcher.h"

#include "host/dxf/DrawingLoader.h"
#include "host/dxf/GroupCode.h"
#include "host/dxf/RecordLayout.h"

#include <algorithm>

namespace ky::dxf {

namespace {

bool isVertexGroup(int code) {
  return code == 10 || code == 20 || code == 40 || code == 41 || code == 42 || code == 91;
}

// Removes the old vertex groups and puts the new ones in as one block. A vertex at (1, 2) with
// bulge 0.5 and no widths becomes the codes 10, 20, 42.
void rewriteVertices(TagList& tags, const std::vector<KyDbPolyline::Vertex>& vertices) {
  std::erase_if(tags, [](const Tag& tag) { return isVertexGroup(tag.code); });
  TagList groups;
  for (const KyDbPolyline::Vertex& vertex : vertices) {
    groups.push_back({10, formatDouble(vertex.x)});
    groups.push_back({20, formatDouble(vertex.y)});
    // Both widths are written when either is nonzero. Leaving them out is the same as zero, since
    // polylineVertices starts a vertex with zeros; the bulge is treated alike.
    if (vertex.startWidth != 0 || vertex.endWidth != 0) {
      groups.push_back({40, formatDouble(vertex.startWidth)});
      groups.push_back({41, formatDouble(vertex.endWidth)});
    }
    if (vertex.bulge != 0) groups.push_back({42, formatDouble(vertex.bulge)});
  }
  // The layout is taken after the erasure, so its index fits the shortened list. mainEnd keeps the
  // vertices ahead of an embedded object and the extension data, whose codes mean other things.
  std::size_t at = RecordLayout(tags).mainEnd();
  tags.insert(tags.begin() + static_cast<std::ptrdiff_t>(at), groups.begin(), groups.end());
}

void patchPolyline(FieldPatcher& patch, const KyDbPolyline& polyline) {
  std::int64_t flags = readInteger(patch.fields(), Field::PolylineFlags).value_or(0);
  // Bit 1 alone follows the entity; the other flags stay as the record has them. Flags of 128
  // become 129 when the polyline is closed, and 129 becomes 128 when it is open.
  patch.integer(Field::PolylineFlags, (flags & ~1) | (polyline.isClosed() ? 1 : 0), 0);
  patch.number(Field::Elevation, polyline.elevation(), 0);
  // The record's own vertices are parsed and compared first, so an unchanged polyline keeps the
  // exact text of its numbers.
  if (polylineVertices(patch.fields().tags()) == polyline.vertices()) return;
  rewriteVertices(patch.edit(), polyline.vertices());
  writeInteger(patch.edit(), Field::VertexCount, polyline.numVerts());
}

void patchReference(FieldPatcher& patch, const KyDbBlockReference& reference) {
  patch.name(Field::BlockName, reference.blockTableRecord(), std::nullopt);
  patch.point(Field::Position, reference.position(), true);
  KyGeScale3d scale = reference.scaleFactors();
  // The 1 given for the scales, like the 1 for columns and rows below, is the value readReference
  // takes when the group is absent.
  patch.number(Field::ScaleX, scale.sx, 1);
  patch.number(Field::ScaleY, scale.sy, 1);
  patch.number(Field::ScaleZ, scale.sz, 1);
  patch.angle(Field::Rotation, reference.rotation());
  patch.vector(Field::Extrusion, reference.normal(), KyGeVector3d::kZAxis);
  patch.integer(Field::AttributesFollow, reference.attributeIds().empty() ? 0 : 1, 0);
  if (auto* array = KyDbMInsertBlock::cast(&reference)) {
    patch.integer(Field::Columns, array->columns(), 1);
    patch.integer(Field::Rows, array->rows(), 1);
    patch.number(Field::ColumnSpacing, array->columnSpacing(), 0);
    patch.number(Field::RowSpacing, array->rowSpacing(), 0);
  }
}

}  // namespace

// False means the type is none of these and nothing was patched. The arc test stands before the
// circle test, so that an arc which also passes as a circle still gets its angles.
bool patchShape(FieldPatcher& patch, const KyDbEntity& entity) {
  if (auto* line = KyDbLine::cast(&entity)) {
    patch.point(Field::Start, line->startPoint(), true);
    patch.point(Field::End, line->endPoint(), true);
  } else if (auto* arc = KyDbArc::cast(&entity)) {
    patch.point(Field::Position, arc->center(), true);
    patch.number(Field::Radius, arc->radius(), -1);
    patch.angle(Field::StartAngle, arc->startAngle());
    patch.angle(Field::EndAngle, arc->endAngle());
    patch.vector(Field::Extrusion, arc->normal(), KyGeVector3d::kZAxis);
  } else if (auto* circle = KyDbCircle::cast(&entity)) {
    patch.point(Field::Position, circle->center(), true);
    patch.number(Field::Radius, circle->radius(), -1);
    patch.vector(Field::Extrusion, circle->normal(), KyGeVector3d::kZAxis);
  } else if (auto* polyline = KyDbPolyline::cast(&entity)) {
    patchPolyline(patch, *polyline);
  } else if (auto* reference = KyDbBlockReference::cast(&entity)) {
    patchReference(patch, *reference);
  } else {
    return false;
  }
  return true;
}

}  // namespace ky::dxf
