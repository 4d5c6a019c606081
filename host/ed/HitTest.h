#pragma once

// Finding what lies at a point of the drawing, as a pick does. topLevelAt walks the spaces'
// entities once (PickIndex finds the same without the walk), and looks into a block's geometry
// only for references whose block extents hold the point. Hidden things are not hit: entities
// that are invisible or on a layer that is
// off or frozen, invisible attributes, and attribute definitions of a block (the references show
// attributes instead; constant definitions are shown and can be hit).

#include <unordered_map>

#include "host/db/KyDbObjectId.h"
#include "host/db/KyGe.h"
#include "host/ed/BlockExtents.h"

class KyDbDatabase;
class KyDbEntity;
class KyDbBlockReference;

namespace ky::ed {

// How far from an entity (in drawing units) a pick still hits it.
inline constexpr double kPickTolerance = 1e-3;

class HitTester {
 public:
  explicit HitTester(double tolerance = kPickTolerance) : m_tolerance(tolerance) {}

  // The entity of model space at `point` (else of paper space) drawn last, so on top; null when
  // there is none.
  KyDbObjectId topLevelAt(const KyDbDatabase& database, const KyGePoint3d& point);

  // The innermost entity at `point` within `entity`: for a block reference, the attribute whose
  // text box holds the point, else the reference itself; any other entity is its own innermost.
  KyDbObjectId innermostAt(KyDbObjectId entity, const KyGePoint3d& point);

  // True when a pick at `point` hits the top-level entity, as topLevelAt tests each one.
  bool hitsAt(KyDbObjectId entity, const KyGePoint3d& point) { return hits(entity, point, m_tolerance, 0); }

 private:
  KyDbObjectId lastHitIn(KyDbObjectId spaceId, const KyGePoint3d& point);
  bool hits(KyDbObjectId entityId, const KyGePoint3d& point, double tolerance, int depth);
  bool hitsShape(const KyDbEntity& entity, const KyGePoint3d& point, double tolerance, int depth);
  bool hitsReference(const KyDbBlockReference& reference, const KyGePoint3d& point, double tolerance, int depth);
  bool hitsBlock(KyDbObjectId blockId, const KyGePoint3d& point, double tolerance, int depth);
  KyDbObjectId attributeAt(const KyDbBlockReference& reference, const KyGePoint3d& point, double tolerance);
  bool shown(const KyDbEntity& entity);

  double m_tolerance;
  int m_nestedBlocksLeft = 0;
  std::unordered_map<KyDbObjectId, bool> m_layerShown;
  BlockExtentsCache m_blockExtents;
};

}  // namespace ky::ed
