/*
 * Answers picks and view queries from a grid for model space and one for paper space. An entity's
 * entry number is its position in the space's entities and boxes and its number in the grid, and
 * it follows drawing order, so the highest number is on top. currentPickIndex keeps one index and
 * has catchUp apply the reported changes: appended entities are filed first, follow then sorts out
 * what each change touches, and refile renews those boxes. If any step cannot follow, a new index
 * replaces the old one.
 */
#include "host/ed/PickIndex.h"

#include "host/db/FaultInjection.h"
#include "host/db/Internal.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbEntity.h"
#include "host/db/KyDbSymbolTable.h"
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
  space.id = spaceId;
  std::vector<std::optional<Extents2d>>& boxes = space.boxes;
  ReadOpen<KyDbBlockTableRecord> record(spaceId);
  std::vector<KyDbObjectId> ids = record ? record->entityIds() : std::vector<KyDbObjectId>();
  for (KyDbObjectId id : ids) {
    // Erased ids get no entry but do count in filedIds: five ids with one erased give entries 0 to
    // 3 and filedIds 5, where fileAppended resumes.
    if (id.isErased()) continue;
    ReadOpen<KyDbEntity> entity(id);
    space.entries.emplace(id, static_cast<std::uint32_t>(space.entities.size()));
    space.entities.push_back(id);
    // An entity that cannot be opened still gets an entry, without a box, so the three numberings
    // stay in step.
    boxes.push_back(entity ? pickExtents(*entity, m_tolerance, m_blockExtents) : std::nullopt);
  }
  space.filedIds = ids.size();
  space.grid = std::make_unique<PickGrid>(boxes);
  return space;
}

bool PickIndex::catchUp(const KyDbDatabase& database) {
  std::optional<std::vector<KyDbObjectId>> changed =
      m_database == &database ? database.changedSince(m_changeCount) : std::nullopt;
  if (!changed) return false;
  ky::db::HostWorkScope hostWork;
  // Appending comes before the changes are followed, as refile expects a new entity to have its
  // entry already.
  fileAppended(m_model);
  fileAppended(m_paper);
  // A set, so that a reference with several changed attributes is filed again once.
  std::unordered_set<KyDbObjectId> touched;
  for (KyDbObjectId id : *changed) {
    // Giving up here leaves the index partly updated with its old change count, so after false it
    // must be discarded.
    if (!follow(id, touched)) return false;
  }
  for (KyDbObjectId id : touched) {
    if (!refile(id)) return false;
  }
  m_changeCount = database.changeCount();
  return true;
}

// Entities appended to a space since it was filed join it in drawing order.
void PickIndex::fileAppended(Space& space) {
  ReadOpen<KyDbBlockTableRecord> record(space.id);
  if (!record) return;
  const std::vector<KyDbObjectId>& ids = record->entityIds();
  for (; space.filedIds < ids.size(); ++space.filedIds) {
    KyDbObjectId id = ids[space.filedIds];
    if (id.isErased()) continue;
    ReadOpen<KyDbEntity> entity(id);
    // The number is taken before move adds the entry to the grid, so it equals the position that
    // the two push_back calls fill.
    space.entries.emplace(id, space.grid->entryCount());
    space.entities.push_back(id);
    space.boxes.push_back(entity ? pickExtents(*entity, m_tolerance, m_blockExtents) : std::nullopt);
    space.grid->move(space.grid->entryCount(), space.boxes.back());
  }
}

PickIndex::Space* PickIndex::spaceNamed(KyDbObjectId owner) {
  // A null owner would otherwise match a space whose own id is null.
  if (owner.isNull()) return nullptr;
  if (owner == m_model.id) return &m_model;
  return owner == m_paper.id ? &m_paper : nullptr;
}

// What a changed object means for the boxes: a top-level entity or an attribute of one is
// filed again; an entity of a block definition or a table record (a style, a layer) may change
// every reference, which the index does not follow; other objects draw nothing.
bool PickIndex::follow(KyDbObjectId changed, std::unordered_set<KyDbObjectId>& touched) {
  // The spaces' own records are let through before the table record test below could refuse them;
  // their appended entities are already filed.
  if (changed.isNull() || changed == m_model.id || changed == m_paper.id) return true;
  auto* entity = ky::db::peek<KyDbEntity>(changed);
  if (entity == nullptr) return ky::db::peek<KyDbSymbolTableRecord>(changed) == nullptr;
  if (spaceNamed(entity->ownerId())) {
    touched.insert(changed);
    return true;
  }
  auto* reference = KyDbAttribute::cast(entity) ? ky::db::peek<KyDbEntity>(entity->ownerId()) : nullptr;
  if (reference == nullptr || !spaceNamed(reference->ownerId())) return false;
  // The reference is touched, not the attribute, because only top-level entities have entries and
  // its box includes the attribute's.
  touched.insert(entity->ownerId());
  return true;
}

bool PickIndex::refile(KyDbObjectId id) {
  // Only ids that follow has put in touched may come here: for those the entity and its space are
  // known to exist.
  Space* space = spaceNamed(ky::db::peek<KyDbEntity>(id)->ownerId());
  auto entry = space->entries.find(id);
  // An entity appended and erased between two picks was never filed, which is fine. A live one
  // without an entry would be missing from picks, so the index must be rebuilt.
  if (entry == space->entries.end()) return id.isErased();
  std::optional<Extents2d>& box = space->boxes[entry->second];
  if (id.isErased()) {
    // The entry keeps its number and id, so if the entity comes back it is filed again at its old
    // place in drawing order.
    box.reset();
    space->grid->remove(entry->second);
    return true;
  }
  ReadOpen<KyDbEntity> entity(id);
  box = entity ? pickExtents(*entity, m_tolerance, m_blockExtents) : std::nullopt;
  space->grid->move(entry->second, box);
  return true;
}

KyDbObjectId PickIndex::topLevelAt(const KyGePoint3d& point) {
  KyDbObjectId found = lastHitIn(m_model, point);
  return found.isNull() ? lastHitIn(m_paper, point) : found;
}

KyDbObjectId PickIndex::lastHitIn(const Space& space, const KyGePoint3d& point) {
  for (std::uint32_t entry : space.grid->candidatesAt(point.x, point.y)) {
    // Candidates come highest number first, so the first hit is the one on top.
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
    // Erased entities and those that cannot be bounded have no box, so they do not add to the
    // extents.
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
  // The reference returned holds only until a later call rebuilds the index. One index is kept, so
  // alternating between two databases rebuilds it each time.
  if (!kept || (!kept->isCurrentFor(database) && !kept->catchUp(database)))
    kept = std::make_unique<PickIndex>(database);
  return *kept;
}

}  // namespace ky::ed
