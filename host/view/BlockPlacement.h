#pragma once

// Where a block reference puts its block's geometry: one plane map from block coordinates to
// drawing coordinates per cell (a plain reference has one cell, an array reference one per row
// and column), seen along the drawing's Z axis.

#include <vector>

#include "host/view/DrawingView.h"

class KyDbBlockReference;

namespace ky::view {

std::vector<PlaneMap> blockCellMaps(const KyDbBlockReference& reference);

}  // namespace ky::view
