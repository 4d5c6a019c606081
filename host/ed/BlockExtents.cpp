/*
 * Measures the X and Y box of a block definition by joining the boxes of its entities, so that
 * HitTester can rule out a point before looking inside the block. ofBlock and ofEntity call each
 * other: a block asks for the box of each entity, and a block reference asks for the box of its
 * own block and places it through BlockTransform. Results are kept in m_blocks by block id, empty
 * ones included. Circular or too deep nesting gives an infinite box rather than none, because none
 * means there is nothing to hit.
 */
#include "host/ed/BlockExtents.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbCurves.h"
#include "host/ed/BlockTransform.h"
#include "host/ed/EditorGeometry.h"
#include "host/ed/ReadOpen.h"

namespace ky::ed {
namespace {

// A reference met at this depth gets the infinite box instead of being measured, which also bounds
// the recursion.
constexpr int kMaxBlockDepth = 16;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// What nesting too deep to measure, or a block that holds itself, may draw: anywhere. A box
// that left it out would let a pick pass over geometry it would hit.
constexpr Extents2d kUnbounded{-kInfinity, -kInfinity, kInfinity, kInfinity};

Extents2d around(const KyGePoint3d& p) { return {p.x, p.y, p.x, p.y}; }

Extents2d ofQuad(const TextQuad& quad) {
  Extents2d box = around(quad.origin);
  for (const KyGePoint3d& corner :
       {quad.origin + quad.along, quad.origin + quad.across, quad.origin + quad.along + quad.across})
    box.add(corner.x, corner.y);
  return box;
}

}  // namespace

void Extents2d::add(double x, double y) {
  minX = std::min(minX, x);
  minY = std::min(minY, y);
  maxX = std::max(maxX, x);
  maxY = std::max(maxY, y);
}

void Extents2d::add(const Extents2d& other) {
  add(other.minX, other.minY);
  add(other.maxX, other.maxY);
}

bool Extents2d::isBounded() const {
  return std::isfinite(minX) && std::isfinite(minY) && std::isfinite(maxX) && std::isfinite(maxY);
}

bool Extents2d::contains(const KyGePoint3d& p, double tolerance) const {
  return p.x >= minX - tolerance && p.x <= maxX + tolerance && p.y >= minY - tolerance && p.y <= maxY + tolerance;
}

std::optional<Extents2d> BlockExtentsCache::ofBlock(KyDbObjectId blockId, int depth) {
  if (auto cached = m_blocks.find(blockId); cached != m_blocks.end()) return cached->second;
  m_blocks[blockId] = kUnbounded;  // met again while it is measured: the block holds itself
  std::optional<Extents2d> extents;
  ReadOpen<KyDbBlockTableRecord> block(blockId);
  for (KyDbObjectId id : block ? block->entityIds() : std::vector<KyDbObjectId>()) {
    ReadOpen<KyDbEntity> entity(id);
    std::optional<Extents2d> part = entity && !id.isErased() ? ofEntity(*entity, depth) : std::nullopt;
    if (!part) continue;
    if (extents) {
      extents->add(*part);
    } else {
      extents = part;
    }
  }
  // Replaces the placeholder. If the block reached itself, the placeholder has already been joined
  // into extents, so the result stays infinite.
  return m_blocks[blockId] = extents;
}

// Visibility, layers and attribute definitions get no special treatment here, which can only make
// a box larger than what a pick may hit. Kinds without a case below give none and add nothing to
// their block.
std::optional<Extents2d> BlockExtentsCache::ofEntity(const KyDbEntity& entity, int depth) {
  if (const auto* text = KyDbText::cast(&entity)) return ofQuad(textQuad(*text));
  if (const auto* mtext = KyDbMText::cast(&entity)) return ofQuad(mtextQuad(*mtext));
  if (const auto* line = KyDbLine::cast(&entity)) {
    Extents2d box = around(line->startPoint());
    box.add(line->endPoint().x, line->endPoint().y);
    return box;
  }
  // An arc also casts to a circle and gets the box of its full circle, which is larger but still
  // holds it.
  if (const auto* circle = KyDbCircle::cast(&entity)) {
    KyGePoint3d c = circle->center();
    double r = circle->radius();
    return Extents2d{c.x - r, c.y - r, c.x + r, c.y + r};
  }
  if (const auto* polyline = KyDbPolyline::cast(&entity); polyline != nullptr && polyline->numVerts() > 0) {
    Extents2d box{polyline->vertices()[0].x, polyline->vertices()[0].y, polyline->vertices()[0].x,
                  polyline->vertices()[0].y};
    for (const auto& vertex : polyline->vertices()) box.add(vertex.x, vertex.y);
    return box;
  }
  const auto* reference = KyDbBlockReference::cast(&entity);
  if (reference == nullptr) return std::nullopt;
  if (depth >= kMaxBlockDepth) return kUnbounded;
  std::optional<Extents2d> inner = ofBlock(reference->blockTableRecord(), depth + 1);
  // An infinite box must not go through the transform: infinity times zero, or infinity minus
  // infinity, gives NaN corners that no comparison would accept.
  if (inner && !inner->isBounded()) return kUnbounded;
  std::optional<Extents2d> placed;
  if (inner) placed = BlockTransform(*reference).placedExtents(*inner);
  // Attributes already lie in the space of the reference, so their boxes are added without being
  // placed. They count even when the block itself gave none.
  for (KyDbObjectId id : reference->attributeIds()) {
    ReadOpen<KyDbAttribute> attribute(id);
    if (!attribute) continue;
    Extents2d box = ofQuad(attributeQuad(*attribute));
    if (placed) {
      placed->add(box);
    } else {
      placed = box;
    }
  }
  return placed;
}

}  // namespace ky::ed
