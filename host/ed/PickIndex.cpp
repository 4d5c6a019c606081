#include "host/ed/PickIndex.h"

#include "host/db/FaultInjection.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbEntity.h"
#include "host/ed/PickExtents.h"
#include "host/ed/ReadOpen.h"

namespace ky::ed {

PickIndex::PickIndex(const KyDbDatabase& database, double tolerance)
    : m_database(&database), m_changeCount(database.changeCount()), m_tolerance(tolerance), m_tester(tolerance) {
  // Filing the drawing is the host's own work: it never uses up a fault planned for a call.
  ky::db::HostWorkScope hostWork;
  m_model = indexSpace(database.modelSpaceId());
  m_paper = indexSpace(database.paperSpaceId());
}

bool PickIndex::isCurrentFor(const KyDbDatabase& database) const {
  return m_database == &database && m_changeCount == database.changeCount();
}

PickIndex::Space PickIndex::indexSpace(KyDbObjectId spaceId) {
  Space space;
  std::vector<std::optional<Extents2d>>& boxes = space.boxes;
  ReadOpen<KyDbBlockTableRecord> record(spaceId);
  for (KyDbObjectId id : record ? record->entityIds() : std::vector<KyDbObjectId>()) {
    if (id.isErased()) continue;
    ReadOpen<KyDbEntity> entity(id);
    space.entities.push_back(id);
    boxes.push_back(entity ? pickExtents(*entity, m_tolerance, m_blockExtents) : std::nullopt);
  }
  space.grid = std::make_unique<PickGrid>(boxes);
  return space;
}

KyDbObjectId PickIndex::topLevelAt(const KyGePoint3d& point) {
  KyDbObjectId found = lastHitIn(m_model, point);
  return found.isNull() ? lastHitIn(m_paper, point) : found;
}

KyDbObjectId PickIndex::lastHitIn(const Space& space, const KyGePoint3d& point) {
  for (std::uint32_t entry : space.grid->candidatesAt(point.x, point.y)) {
    if (m_tester.hitsAt(space.entities[entry], point)) return space.entities[entry];
  }
  return KyDbObjectId::kNull;
}

std::vector<PickIndex::Placed> PickIndex::modelEntitiesIn(const Extents2d& box) const {
  std::vector<Placed> placed;
  for (std::uint32_t entry : m_model.grid->candidatesIn(box))
    placed.push_back({m_model.entities[entry], m_model.boxes[entry]});
  return placed;
}

std::optional<Extents2d> PickIndex::modelExtents() const {
  std::optional<Extents2d> all;
  for (const auto& box : m_model.boxes) {
    if (!box) continue;
    if (all) {
      all->add(*box);
    } else {
      all = box;
    }
  }
  return all;
}

PickIndex& currentPickIndex(const KyDbDatabase& database) {
  static std::unique_ptr<PickIndex> kept;
  if (!kept || !kept->isCurrentFor(database)) kept = std::make_unique<PickIndex>(database);
  return *kept;
}

}  // namespace ky::ed
