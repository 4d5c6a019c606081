/*
 * Finds the entity under a point. topLevelAt walks the entities of model space, then of paper
 * space, and innermostAt then narrows a block reference down to one of its attributes. Within a
 * reference the search is recursive: hits, hitsShape, hitsReference and hitsBlock call each other,
 * with the point and tolerance converted into each block's coordinates on the way down. A depth
 * limit and a budget of placed blocks bound the work, and block boxes and layer states are cached
 * in the tester.
 */
#include "host/ed/HitTest.h"

#include <algorithm>

#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/ed/BlockTransform.h"
#include "host/ed/EditorGeometry.h"
#include "host/ed/EntityOutline.h"
#include "host/ed/ReadOpen.h"

namespace ky::ed {
namespace {

// Nested block references deeper than this are not looked into (it also stops a block that
// contains itself).
constexpr int kMaxBlockDepth = 16;
// Nor more placed blocks than this within one top-level entity: a block that holds several
// references to another, over and over, would otherwise take time without bound.
constexpr int kMaxNestedBlocks = 20000;

}  // namespace

KyDbObjectId HitTester::topLevelAt(const KyDbDatabase& database, const KyGePoint3d& point) {
  // Paper space is searched only when nothing in model space is hit.
  KyDbObjectId found = lastHitIn(database.modelSpaceId(), point);
  return found.isNull() ? lastHitIn(database.paperSpaceId(), point) : found;
}

KyDbObjectId HitTester::lastHitIn(KyDbObjectId spaceId, const KyGePoint3d& point) {
  ReadOpen<KyDbBlockTableRecord> space(spaceId);
  if (!space) return KyDbObjectId::kNull;
  const std::vector<KyDbObjectId>& entities = space->entityIds();
  // Runs backwards so that, where entities overlap, the one later in the list wins.
  for (auto it = entities.rbegin(); it != entities.rend(); ++it) {
    if (hits(*it, point, m_tolerance, 0)) return *it;
  }
  return KyDbObjectId::kNull;
}

// Returns the entity itself when it is no block reference or when no attribute lies under the
// point. It never returns an entity from inside the block.
KyDbObjectId HitTester::innermostAt(KyDbObjectId entityId, const KyGePoint3d& point) {
  ReadOpen<KyDbBlockReference> reference(entityId);
  if (!reference) return entityId;
  KyDbObjectId attribute = attributeAt(*reference, point, m_tolerance);
  return attribute.isNull() ? entityId : attribute;
}

bool HitTester::hits(KyDbObjectId entityId, const KyGePoint3d& point, double tolerance, int depth) {
  if (entityId.isErased()) return false;
  // Depth 0 marks a new top-level entity, which starts with a full budget. Nested calls must pass
  // a greater depth, or the budget would be refilled and no longer limit anything.
  if (depth == 0) m_nestedBlocksLeft = kMaxNestedBlocks;
  ReadOpen<KyDbEntity> entity(entityId);
  return entity && shown(*entity) && hitsShape(*entity, point, tolerance, depth);
}

bool HitTester::hitsShape(const KyDbEntity& entity, const KyGePoint3d& point, double tolerance, int depth) {
  if (const auto* reference = KyDbBlockReference::cast(&entity))
    return hitsReference(*reference, point, tolerance, depth);
  if (const auto* definition = KyDbAttributeDefinition::cast(&entity)) {
    // Inside a placed block, a definition that isn't constant is not hit, as the reference carries
    // attributes of its own for it. Placed directly in a space, at depth 0, the definition can be
    // picked.
    if (depth > 0 && !definition->isConstant()) return false;
    return textQuad(*definition).contains(point, tolerance);
  }
  return hitsOutline(entity, point, tolerance);
}

bool HitTester::hitsReference(const KyDbBlockReference& reference, const KyGePoint3d& point, double tolerance,
                              int depth) {
  // Attributes lie in the same space as the reference, so they are tested with the unconverted
  // point, before any of the checks on the block's contents.
  if (!attributeAt(reference, point, tolerance).isNull()) return true;
  if (depth >= kMaxBlockDepth) return false;
  std::optional<Extents2d> extents = m_blockExtents.ofBlock(reference.blockTableRecord());
  if (!extents) return false;
  BlockTransform transform(reference);
  double localTolerance = transform.toBlockDistance(tolerance);
  // One local point per array cell. Cells whose box misses the point are skipped without using up
  // the budget, while each one looked into takes one from the total shared by all nesting levels.
  for (const KyGePoint3d& local : transform.toBlock(point)) {
    if (m_nestedBlocksLeft == 0) return false;
    if (!extents->contains(local, localTolerance)) continue;
    --m_nestedBlocksLeft;
    if (hitsBlock(reference.blockTableRecord(), local, localTolerance, depth + 1)) return true;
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

// Returns the first match in the reference's own order. Both the entity's invisible flag and the
// visibility and layer test can rule an attribute out.
KyDbObjectId HitTester::attributeAt(const KyDbBlockReference& reference, const KyGePoint3d& point, double tolerance) {
  for (KyDbObjectId id : reference.attributeIds()) {
    if (id.isErased()) continue;
    ReadOpen<KyDbAttribute> attribute(id);
    if (attribute && !attribute->isInvisible() && shown(*attribute) &&
        attributeQuad(*attribute).contains(point, tolerance))
      return id;
  }
  return KyDbObjectId::kNull;
}

bool HitTester::shown(const KyDbEntity& entity) {
  if (entity.visibility() == KyDb::kInvisible) return false;
  // The first entity on a layer inserts a placeholder and looks the layer up; later ones reuse the
  // result, so a layer changed afterwards is still seen as it was. A layer that can't be opened
  // counts as shown, which keeps its entities pickable.
  auto [cached, isNew] = m_layerShown.try_emplace(entity.layerId(), true);
  if (isNew) {
    ReadOpen<KyDbLayerTableRecord> layer(entity.layerId());
    cached->second = !layer || (!layer->isOff() && !layer->isFrozen());
  }
  return cached->second;
}

}  // namespace ky::ed
