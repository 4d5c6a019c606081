#include "host/ed/HitTest.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/ed/BlockTransform.h"
#include "host/ed/EditorGeometry.h"
#include "host/ed/ReadOpen.h"

namespace ky::ed {
namespace {

// Nested block references deeper than this are not looked into (it also stops a block that
// contains itself).
constexpr int kMaxBlockDepth = 16;

double distanceToSegment(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay;
  double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0.0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / lengthSquared, 0.0, 1.0) : 0.0;
  return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

bool angleWithin(double angle, double start, double end) {
  const double turn = 2.0 * std::numbers::pi;
  auto normal = [turn](double a) { return a - turn * std::floor(a / turn); };
  double sweep = normal(end - start);
  return normal(angle - start) <= (sweep == 0.0 ? turn : sweep);
}

bool hitsCircle(const KyDbCircle& circle, const KyGePoint3d& point, double tolerance) {
  Ecs ecs(circle.normal());
  KyGePoint3d p = ecs.fromWorld(point);
  KyGePoint3d c = ecs.fromWorld(circle.center());
  if (std::abs(std::hypot(p.x - c.x, p.y - c.y) - circle.radius()) > tolerance) return false;
  const KyDbArc* arc = KyDbArc::cast(&circle);
  return arc == nullptr || angleWithin(std::atan2(p.y - c.y, p.x - c.x), arc->startAngle(), arc->endAngle());
}

bool hitsPolyline(const KyDbPolyline& polyline, const KyGePoint3d& point, double tolerance) {
  const auto& v = polyline.vertices();
  std::size_t segments = v.size() < 2 ? 0 : (polyline.isClosed() ? v.size() : v.size() - 1);
  for (std::size_t i = 0; i < segments; ++i) {
    const auto& a = v[i];
    const auto& b = v[(i + 1) % v.size()];
    if (distanceToSegment(point.x, point.y, a.x, a.y, b.x, b.y) <= tolerance) return true;
  }
  return v.size() == 1 && std::hypot(point.x - v[0].x, point.y - v[0].y) <= tolerance;
}

}  // namespace

KyDbObjectId HitTester::topLevelAt(const KyDbDatabase& database, const KyGePoint3d& point) {
  KyDbObjectId found = lastHitIn(database.modelSpaceId(), point);
  return found.isNull() ? lastHitIn(database.paperSpaceId(), point) : found;
}

KyDbObjectId HitTester::lastHitIn(KyDbObjectId spaceId, const KyGePoint3d& point) {
  ReadOpen<KyDbBlockTableRecord> space(spaceId);
  if (!space) return KyDbObjectId::kNull;
  const std::vector<KyDbObjectId>& entities = space->entityIds();
  for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
    if (hits(*it, point, m_tolerance, 0)) return *it;
  }
  return KyDbObjectId::kNull;
}

KyDbObjectId HitTester::innermostAt(KyDbObjectId entityId, const KyGePoint3d& point) {
  ReadOpen<KyDbBlockReference> reference(entityId);
  if (!reference) return entityId;
  KyDbObjectId attribute = attributeAt(*reference, point, m_tolerance);
  return attribute.isNull() ? entityId : attribute;
}

bool HitTester::hits(KyDbObjectId entityId, const KyGePoint3d& point, double tolerance, int depth) {
  if (entityId.isErased()) return false;
  ReadOpen<KyDbEntity> entity(entityId);
  return entity && shown(*entity) && hitsShape(*entity, point, tolerance, depth);
}

bool HitTester::hitsShape(const KyDbEntity& entity, const KyGePoint3d& point, double tolerance, int depth) {
  if (const auto* reference = KyDbBlockReference::cast(&entity)) return hitsReference(*reference, point, tolerance, depth);
  if (const auto* definition = KyDbAttributeDefinition::cast(&entity)) {
    if (depth > 0 && !definition->isConstant()) return false;
    return textQuad(*definition).contains(point, tolerance);
  }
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

bool HitTester::hitsReference(const KyDbBlockReference& reference, const KyGePoint3d& point, double tolerance,
                              int depth) {
  if (!attributeAt(reference, point, tolerance).isNull()) return true;
  if (depth >= kMaxBlockDepth) return false;
  BlockTransform transform(reference);
  for (const KyGePoint3d& local : transform.toBlock(point)) {
    if (hitsBlock(reference.blockTableRecord(), local, transform.toBlockDistance(tolerance), depth + 1)) return true;
  }
  return false;
}

bool HitTester::hitsBlock(KyDbObjectId blockId, const KyGePoint3d& point, double tolerance, int depth) {
  ReadOpen<KyDbBlockTableRecord> block(blockId);
  if (!block) return false;
  const std::vector<KyDbObjectId>& entities = block->entityIds();
  return std::any_of(entities.begin(), entities.end(),
                     [&](KyDbObjectId id) { return hits(id, point, tolerance, depth); });
}

KyDbObjectId HitTester::attributeAt(const KyDbBlockReference& reference, const KyGePoint3d& point,
                                    double tolerance) {
  for (KyDbObjectId id : reference.attributeIds()) {
    if (id.isErased()) continue;
    ReadOpen<KyDbAttribute> attribute(id);
    if (attribute && !attribute->isInvisible() && shown(*attribute) &&
        textQuad(*attribute).contains(point, tolerance))
      return id;
  }
  return KyDbObjectId::kNull;
}

bool HitTester::shown(const KyDbEntity& entity) {
  if (entity.visibility() == KyDb::kInvisible) return false;
  auto [cached, isNew] = m_layerShown.try_emplace(entity.layerId(), true);
  if (isNew) {
    ReadOpen<KyDbLayerTableRecord> layer(entity.layerId());
    cached->second = !layer || (!layer->isOff() && !layer->isFrozen());
  }
  return cached->second;
}

KyGePoint3d pickPointOf(KyDbObjectId entityId) {
  ReadOpen<KyDbEntity> entity(entityId);
  if (!entity) return KyGePoint3d::kOrigin;
  if (const auto* attribute = KyDbAttribute::cast(entity.get())) return textQuad(*attribute).centre();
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
  return KyGePoint3d::kOrigin;
}

}  // namespace ky::ed
