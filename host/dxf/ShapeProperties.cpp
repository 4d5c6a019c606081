/*
 * Fills an entity's geometry from the fields of its record, with a fixed default where a group is
 * absent. readShapeProperties sends polylines and block references to their own readers and the
 * rest to readCurve, which leaves an entity of another type as it was. polylineVertices stands
 * apart from the single-field lookups because vertices repeat their codes; patchPolyline calls it
 * too, so reading and change detection agree on what the vertices are.
 */
#include "host/dxf/DrawingLoader.h"

#include "host/dxf/GroupCode.h"

namespace ky::dxf {

namespace {

void readCurve(KyDbEntity& entity, const RecordFields& tags) {
  if (auto* line = KyDbLine::cast(&entity)) {
    line->setStartPoint(toPoint(readPoint(tags, Field::Start)));
    line->setEndPoint(toPoint(readPoint(tags, Field::End)));
    return;
  }
  // This branch does not return, so an entity that passes both as circle and as arc gets its
  // center, radius and normal here and its angles below.
  if (auto* circle = KyDbCircle::cast(&entity)) {
    circle->setCenter(toPoint(readPoint(tags, Field::Position)));
    circle->setRadius(readDouble(tags, Field::Radius).value_or(1));
    circle->setNormal(toVector(readPoint(tags, Field::Extrusion), KyGeVector3d::kZAxis));
  }
  if (auto* arc = KyDbArc::cast(&entity)) {
    // The file holds angles in degrees and the entity takes radians: 90 is set as about 1.5708. An
    // absent angle is 0.
    arc->setStartAngle(radiansOf(readDouble(tags, Field::StartAngle).value_or(0)));
    arc->setEndAngle(radiansOf(readDouble(tags, Field::EndAngle).value_or(0)));
  }
}

void readPolyline(KyDbPolyline& polyline, const RecordFields& tags) {
  polyline.setVertices(polylineVertices(tags.tags()));
  // Bit 1 is the closed flag, so 129 is closed and 128 is open. The other bits are not kept in the
  // entity; patchPolyline takes them from the record when it writes.
  polyline.setClosed((readInteger(tags, Field::PolylineFlags).value_or(0) & 1) != 0);
  polyline.setElevation(readDouble(tags, Field::Elevation).value_or(0));
}

void readReference(KyDbBlockReference& reference, const RecordFields& tags) {
  reference.setPosition(toPoint(readPoint(tags, Field::Position)));
  // An absent scale is 1, not 0, which would flatten the block.
  reference.setScaleFactors({readDouble(tags, Field::ScaleX).value_or(1), readDouble(tags, Field::ScaleY).value_or(1),
                             readDouble(tags, Field::ScaleZ).value_or(1)});
  reference.setRotation(radiansOf(readDouble(tags, Field::Rotation).value_or(0)));
  reference.setNormal(toVector(readPoint(tags, Field::Extrusion), KyGeVector3d::kZAxis));
  if (auto* array = KyDbMInsertBlock::cast(&reference)) {
    array->setArray(static_cast<int>(readInteger(tags, Field::Columns).value_or(1)),
                    static_cast<int>(readInteger(tags, Field::Rows).value_or(1)),
                    readDouble(tags, Field::ColumnSpacing).value_or(0),
                    readDouble(tags, Field::RowSpacing).value_or(0));
  }
}

}  // namespace

// Splits a flat run of groups into vertices: a 10 begins one, and the codes after it fill in the
// latest. The groups 10=1, 20=2, 42=1, 10=5 give a vertex at (1, 2) with bulge 1 and one at (5, 0)
// with none. Groups ahead of the first 10 belong to no vertex and are skipped.
std::vector<KyDbPolyline::Vertex> polylineVertices(std::span<const Tag> tags) {
  std::vector<KyDbPolyline::Vertex> vertices;
  for (const Tag& tag : tags) {
    // Parsed ahead of the code test, so text values pass through here too; what is no number
    // counts as 0 and is ignored unless its code is a vertex code.
    double value = parseDouble(tag.value).value_or(0);
    if (tag.code == 10)
      vertices.push_back({value, 0, 0, 0, 0});
    else if (vertices.empty())
      continue;
    else if (tag.code == 20)
      vertices.back().y = value;
    else if (tag.code == 40)
      vertices.back().startWidth = value;
    else if (tag.code == 41)
      vertices.back().endWidth = value;
    else if (tag.code == 42)
      vertices.back().bulge = value;
  }
  return vertices;
}

void readShapeProperties(KyDbEntity& entity, const RecordFields& tags) {
  if (auto* polyline = KyDbPolyline::cast(&entity))
    readPolyline(*polyline, tags);
  else if (auto* reference = KyDbBlockReference::cast(&entity))
    readReference(*reference, tags);
  else
    readCurve(entity, tags);
}

}  // namespace ky::dxf
