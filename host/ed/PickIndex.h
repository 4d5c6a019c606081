#pragma once

// What a pick by point finds, without walking the drawing: the entities of each space filed
// in a grid by the box a pick can hit them in, built on the first pick and then kept current
// from the objects the database says have changed; only changes it cannot follow (a block
// definition, a table record, more than the database keeps a record of) make it build anew. The
// entities of the point's cell are then tested exactly as the walk tests them, last drawn
// first, so the answer is the walk's.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/db/KyDbObjectId.h"
#include "host/ed/HitTest.h"
#include "host/ed/PickGrid.h"

class KyDbDatabase;

namespace ky::ed {

class PickIndex {
 public:
  explicit PickIndex(const KyDbDatabase& database, double tolerance = kPickTolerance);

  // As HitTester::topLevelAt.
  KyDbObjectId topLevelAt(const KyGePoint3d& point);
  bool isCurrentFor(const KyDbDatabase& database) const;
  // Follows the database's changes since the index was current; false when it cannot, and
  // must be built anew.
  bool catchUp(const KyDbDatabase& database);

  // The model-space entities whose pick box may overlap `box`, in drawing order, each with its
  // box (none for an entity that cannot be bounded), so that a view draws only what it shows.
  struct Placed {
    KyDbObjectId id;
    std::optional<Extents2d> box;
  };
  std::vector<Placed> modelEntitiesIn(const Extents2d& box) const;
  // The union of the model-space boxes; none for an empty model space.
  std::optional<Extents2d> modelExtents() const;

 private:
  struct Space {
    KyDbObjectId id;
    std::vector<KyDbObjectId> entities;  // those not erased when filed, in drawing order
    std::vector<std::optional<Extents2d>> boxes;
    std::unordered_map<KyDbObjectId, std::uint32_t> entries;
    std::size_t filedIds = 0;  // how many of the space's entity ids have been seen
    std::unique_ptr<PickGrid> grid;
  };
  Space indexSpace(KyDbObjectId spaceId);
  void fileAppended(Space& space);
  Space* spaceNamed(KyDbObjectId owner);
  bool follow(KyDbObjectId changed, std::unordered_set<KyDbObjectId>& touched);
  bool refile(KyDbObjectId entity);
  KyDbObjectId lastHitIn(const Space& space, const KyGePoint3d& point);

  const KyDbDatabase* m_database;
  std::uint64_t m_changeCount;
  double m_tolerance;
  HitTester m_tester;
  BlockExtentsCache m_blockExtents;
  Space m_model;
  Space m_paper;
};

// The index of the database as it is now: the one kept from the last pick, brought up to the
// changes made since.
PickIndex& currentPickIndex(const KyDbDatabase& database);

}  // namespace ky::ed
