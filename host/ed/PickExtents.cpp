/*
 * Bounds the region in which a pick can hit an entity. pickExtents hands the entity to
 * shapeExtents, which chooses by kind: texts go through quadExtents, lines, circles and polylines
 * through pointsExtents, and a block reference joins its attributes' boxes with its placed block
 * extents. A shape that cannot be bounded yields nothing instead of a guess, since too small a box
 * would lose hits while a missing one only costs extra tests.
 */
#include "host/ed/PickExtents.h"

#include <algorithm>
#include <cmath>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbMText.h"
#include "host/ed/BlockTransform.h"
#include "host/ed/EditorGeometry.h"
#include "host/ed/ReadOpen.h"

namespace ky::ed {
namespace {

// Widens every box by a little more than rounding could move a pick's own tests.
constexpr double kRelativeSlack = 1e-9;
// The determinant of two unit sides is the sine of the angle between them. Below this they count
// as parallel, and dividing by it would throw the corners far off.
constexpr double kFlatDeterminant = 1e-9;

double norm(const KyGeVector3d& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// Compared exactly, so even a slight tilt gives up the box; a normal along negative z passes, as
// its plane is the same.
bool inDrawingPlane(const KyGeVector3d& normal) { return normal.x == 0.0 && normal.y == 0.0 && normal.z != 0.0; }

void widen(Extents2d& box, double by) {
  // The slack grows with the coordinates, as rounding does: with 5,000,000 as the largest and a
  // tolerance of 0.001, each side moves out by 0.005 + 0.001 = 0.006. The floor of 1.0 keeps some
  // slack near the origin.
  double magnitude = std::max({1.0, std::abs(box.minX), std::abs(box.minY), std::abs(box.maxX), std::abs(box.maxY)});
  by += magnitude * kRelativeSlack;
  box = {box.minX - by, box.minY - by, box.maxX + by, box.maxY + by};
}

void include(std::optional<Extents2d>& total, const Extents2d& part) {
  if (total) {
    total->add(part);
  } else {
    total = part;
  }
}

// TextQuad::contains bounds the offset's projections on the box's two sides; the region it
// accepts is the parallelogram these bounds cut out, whatever the angle between the sides.
std::optional<Extents2d> quadExtents(const TextQuad& quad, double tolerance) {
  double width = norm(quad.along), height = norm(quad.across);
  if (width <= 0.0 || height <= 0.0 || quad.along.z != 0.0 || quad.across.z != 0.0) return std::nullopt;
  double ax = quad.along.x / width, ay = quad.along.y / width;
  double cx = quad.across.x / height, cy = quad.across.y / height;
  double determinant = ax * cy - ay * cx;
  if (std::abs(determinant) < kFlatDeterminant) return std::nullopt;
  std::optional<Extents2d> box;
  // Each corner is the offset whose projections on the two unit sides are u and v. With along (4,
  // 0), across (1, 1) and no tolerance, u = 4 and v = 0 give (4, -4), while u = 0 and v = 1.414
  // give (0, 2), so the box runs from 0 to 4 in x and from -4 to 2 in y.
  for (double u : {-tolerance, width + tolerance}) {
    for (double v : {-tolerance, height + tolerance}) {
      double x = quad.origin.x + (u * cy - v * ay) / determinant;
      double y = quad.origin.y + (v * ax - u * cx) / determinant;
      include(box, Extents2d{x, y, x, y});
    }
  }
  return box;
}

std::optional<Extents2d> referenceExtents(const KyDbBlockReference& reference, double tolerance,
                                          BlockExtentsCache& blocks) {
  if (!inDrawingPlane(reference.normal())) return std::nullopt;
  std::optional<Extents2d> total;
  for (KyDbObjectId id : reference.attributeIds()) {
    if (id.isErased()) continue;
    ReadOpen<KyDbAttribute> attribute(id);
    // One attribute that cannot be bounded leaves the whole reference without a box, as a box
    // around the rest could miss a hit on it.
    if (!attribute) return std::nullopt;
    if (!inDrawingPlane(attribute->normal())) return std::nullopt;
    std::optional<Extents2d> box = quadExtents(attributeQuad(*attribute), tolerance);
    if (!box) return std::nullopt;
    include(total, *box);
  }
  if (std::optional<Extents2d> block = blocks.ofBlock(reference.blockTableRecord())) {
    if (!block->isBounded()) return std::nullopt;
    BlockTransform transform(reference);
    // The block's extents are in its own coordinates, so the tolerance is converted to them and
    // added before placing.
    double local = transform.toBlockDistance(tolerance);
    include(total, transform.placedExtents(
                       {block->minX - local, block->minY - local, block->maxX + local, block->maxY + local}));
  }
  return total;
}

// Points given as anything with x and y: a pick measures distances in the drawing's plane.
template <class Point>
std::optional<Extents2d> pointsExtents(const std::vector<Point>& points, double tolerance) {
  if (points.empty()) return std::nullopt;
  Extents2d box{points[0].x, points[0].y, points[0].x, points[0].y};
  for (const auto& point : points) box.add(point.x, point.y);
  widen(box, tolerance);
  return box;
}

std::optional<Extents2d> shapeExtents(const KyDbEntity& entity, double tolerance, BlockExtentsCache& blocks) {
  if (const auto* reference = KyDbBlockReference::cast(&entity)) return referenceExtents(*reference, tolerance, blocks);
  if (const auto* text = KyDbText::cast(&entity)) {
    return inDrawingPlane(text->normal()) ? quadExtents(textQuad(*text), tolerance) : std::nullopt;
  }
  if (const auto* mtext = KyDbMText::cast(&entity)) {
    return inDrawingPlane(mtext->normal()) ? quadExtents(mtextQuad(*mtext), tolerance) : std::nullopt;
  }
  if (const auto* line = KyDbLine::cast(&entity)) {
    KyGePoint3d a = line->startPoint(), b = line->endPoint();
    return pointsExtents(std::vector<KyGePoint3d>{a, b}, tolerance);
  }
  if (const auto* circle = KyDbCircle::cast(&entity)) {
    if (!inDrawingPlane(circle->normal())) return std::nullopt;
    KyGePoint3d c = circle->center();
    double r = std::abs(circle->radius());
    return pointsExtents(std::vector<KyGePoint3d>{{c.x - r, c.y - r, 0.0}, {c.x + r, c.y + r, 0.0}}, tolerance);
  }
  if (const auto* polyline = KyDbPolyline::cast(&entity)) return pointsExtents(polyline->vertices(), tolerance);
  return std::nullopt;
}

}  // namespace

std::optional<Extents2d> pickExtents(const KyDbEntity& entity, double tolerance, BlockExtentsCache& blocks) {
  std::optional<Extents2d> box = shapeExtents(entity, tolerance, blocks);
  if (!box || !box->isBounded()) return std::nullopt;
  // Text boxes and reference extents have had no rounding slack of their own until here; the other
  // shapes get it a second time, which only enlarges them.
  widen(*box, 0.0);
  return box;
}

}  // namespace ky::ed
