#pragma once

// The coordinate system of a planar entity (text, block reference, circle): its plane's X and Y
// axes follow from its normal by the arbitrary-axis rule. Drawings store such an entity's points
// in it; the database keeps text points in the world.

#include "host/db/KyGe.h"

namespace ky::db {

class Ecs {
 public:
  // A null normal means the world's.
  explicit Ecs(const KyGeVector3d& normal);

  KyGePoint3d toWorld(const KyGePoint3d& point) const;
  KyGePoint3d fromWorld(const KyGePoint3d& point) const;
  // The direction at `radians` from the plane's X axis, in world coordinates.
  KyGeVector3d direction(double radians) const;
  const KyGeVector3d& zAxis() const { return m_z; }
  // The world's own plane, in which points need no conversion.
  bool isWorld() const { return m_z == KyGeVector3d::kZAxis; }

 private:
  KyGeVector3d m_x;
  KyGeVector3d m_y;
  KyGeVector3d m_z;
};

}  // namespace ky::db
