/*
 * Decides whether a point touches a simple entity, and gives the point that stands for an entity
 * when it is picked by handle. Both functions try one entity type after another and use the first
 * that fits, so a derived type must come before its base wherever the two differ. Lines and
 * polylines are compared in X and Y only, circles and arcs in their own plane, and texts by their
 * box.
 */
#include "host/ed/EntityOutline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbMText.h"
#include "host/ed/EditorGeometry.h"
#include "host/ed/ReadOpen.h"

namespace ky::ed {
namespace {

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double lengthSquared = dx * dx + dy * dy;
  // t is the position of the nearest point along the segment, held between 0 and 1 so that points
  // beyond an end measure to that end. A segment of no length is treated as its start point.
  double t = lengthSquared > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool angleWithin(double angle, double start, double end) {
  const double turn = 2.0 * std::numbers::pi;
  // Brings an angle into the range from 0 up to one turn, negative angles included, so arcs that
  // pass through zero need no special case. From 350 to 10 degrees the sweep is 20; an angle of 5
  // lies 15 past the start and is inside, while 30 lies 40 past it and is outside.
  auto normal = [turn](double a) { return a - turn * std::floor(a / turn); };
  double sweep = normal(end - start);
  // Equal start and end angles, or ones a whole turn apart, mean a full circle rather than an
  // empty arc.
  return normal(angle - start) <= (sweep == 0.0 ? turn : sweep);
}

bool hitsCircle(const KyDbCircle& circle, const KyGePoint3d& point, double tolerance) {
  Ecs ecs(circle.normal());
  KyGePoint3d p = ecs.fromWorld(point);
  KyGePoint3d c = ecs.fromWorld(circle.center());
  // Only the curve counts, so a point well inside the circle is no hit. The tolerance widens the
  // radius, not the arc's angles.
  if (std::abs(std::hypot(p.x - c.x, p.y - c.y) - circle.radius()) > tolerance) return false;
  const KyDbArc* arc = KyDbArc::cast(&circle);
  return arc == nullptr || angleWithin(std::atan2(p.y - c.y, p.x - c.x), arc->startAngle(), arc->endAngle());
}

bool hitsPolyline(const KyDbPolyline& polyline, const KyGePoint3d& point, double tolerance) {
  const auto& v = polyline.vertices();
  // A closed polyline has one more segment, from the last vertex back to the first: 4 vertices
  // make 4 segments when closed and 3 when open. The size check comes first because size() - 1
  // would wrap around for an empty list.
  std::size_t segments = v.size() < 2 ? 0 : (polyline.isClosed() ? v.size() : v.size() - 1);
  for (std::size_t i = 0; i < segments; ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % v.size()];
    if (distanceToSegment(point.x, point.y, a.x, a.y, b.x, b.y) <= tolerance) return true;
  }
  // A lone vertex has no segment and is hit as a point.
  return v.size() == 1 && std::hypot(point.x - v[0].x, point.y - v[0].y) <= tolerance;
}

}  // namespace

bool hitsOutline(const KyDbEntity& entity, const KyGePoint3d& point, double tolerance) {
  if (const auto* text = KyDbText::cast(&entity)) return textQuad(*text).contains(point, tolerance);
  if (const auto* mtext = KyDbMText::cast(&entity)) return mtextQuad(*mtext).contains(point, tolerance);
  if (const auto* line = KyDbLine::cast(&entity)) {
    KyGePoint3d a = line->startPoint(), b = line->endPoint();
    return distanceToSegment(point.x, point.y, a.x, a.y, b.x, b.y) <= tolerance;
  }
  if (const auto* circle = KyDbCircle::cast(&entity)) return hitsCircle(*circle, point, tolerance);
  if (const auto* polyline = KyDbPolyline::cast(&entity)) return hitsPolyline(*polyline, point, tolerance);
  return false;
}

KyGePoint3d pickPointOf(KyDbObjectId entityId) {
  ReadOpen<KyDbEntity> entity(entityId);
  if (!entity) return KyGePoint3d::kOrigin;
  // Must come before the text case: an attribute is also a text, and would otherwise give its
  // insertion point instead of the centre of its box.
  if (const auto* attribute = KyDbAttribute::cast(entity.get())) return attributeQuad(*attribute).centre();
  if (const auto* text = KyDbText::cast(entity.get())) return text->position();
  if (const auto* reference = KyDbBlockReference::cast(entity.get())) return reference->position();
  if (const auto* mtext = KyDbMText::cast(entity.get())) return mtext->location();
  if (const auto* circle = KyDbCircle::cast(entity.get())) return circle->center();
  if (const auto* line = KyDbLine::cast(entity.get())) {
    KyGePoint3d a = line->startPoint(), b = line->endPoint();
    return {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
  }
  if (const auto* polyline = KyDbPolyline::cast(entity.get()); polyline != nullptr && polyline->numVerts() > 0)
    return {polyline->vertices()[0].x, polyline->vertices()[0].y, polyline->elevation()};
  // An entity that can't be opened, or that has no case above, points at the world origin.
  return KyGePoint3d::kOrigin;
}

}  // namespace ky::ed
