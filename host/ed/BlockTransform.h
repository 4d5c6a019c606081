#pragma once

// The placement of a block reference: from the block's own coordinates to the world's
// (origin, scale, rotation in the plane of the reference's normal, position; an array
// reference repeats it per cell), and back.

#include <vector>

#include "host/db/KyGe.h"
#include "host/ed/BlockExtents.h"
#include "host/ed/EditorGeometry.h"

class KyDbBlockReference;

namespace ky::ed {

// Arrays larger than this are drawn and picked by their first cells only, so that a damaged
// count cannot hold a pick or the picture up.
inline constexpr int kMostArrayCells = 4096;

class BlockTransform {
 public:
  explicit BlockTransform(const KyDbBlockReference& reference);

  // The point in block coordinates, once per cell of an array (once for a plain reference);
  // none when the reference is squashed flat by a zero scale.
  std::vector<KyGePoint3d> toBlock(const KyGePoint3d& world) const;

  // The extents, in the reference's space, of a block whose own extents are `block`.
  Extents2d placedExtents(const Extents2d& block) const;

  // A world distance in block units (for the smaller of the X and Y scales).
  double toBlockDistance(double distance) const;

 private:
  KyGePoint3d toReference(double x, double y, int column, int row) const;

  Ecs m_ecs;
  KyGePoint3d m_position;
  KyGePoint3d m_origin;
  KyGeScale3d m_scale;
  double m_rotation;
  int m_columns = 1;
  int m_rows = 1;
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
};

}  // namespace ky::ed
