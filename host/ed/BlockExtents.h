#pragma once

// The extents of block definitions in their own X and Y, so that a pick can pass over a block
// reference whose geometry is nowhere near the point without looking at each entity of its
// block. Each definition is measured once per cache; a cache lives for one pick.

#include <optional>
#include <unordered_map>

#include "host/db/KyDbObjectId.h"
#include "host/db/KyGe.h"

class KyDbEntity;

namespace ky::ed {

struct Extents2d {
  double minX, minY, maxX, maxY;

  void add(double x, double y);
  void add(const Extents2d& other);
  bool contains(const KyGePoint3d& point, double tolerance) const;
  bool isBounded() const;
};

class BlockExtentsCache {
 public:
  // Null when the block draws nothing measurable; infinite when it may draw anywhere (it holds
  // itself, or nests deeper than it is measured).
  std::optional<Extents2d> ofBlock(KyDbObjectId blockId, int depth = 0);

 private:
  std::optional<Extents2d> ofEntity(const KyDbEntity& entity, int depth);

  std::unordered_map<KyDbObjectId, std::optional<Extents2d>> m_blocks;
};

}  // namespace ky::ed
