/*
 * Computes straight-line distance with three-argument std::hypot, which avoids overflow in the
 * squares.
 */
#include "host/db/KyGe.h"

#include <cmath>

double KyGePoint3d::distanceTo(const KyGePoint3d& p) const { return std::hypot(x - p.x, y - p.y, z - p.z); }
