/*
 * Computes the plane maps of a block reference by sending three block points through its full
 * placement and reading the map off the results. The reference's data is gathered once in a
 * Placing, and the cells differ only in their column and row offsets.
 */
#include "host/view/BlockPlacement.h"

#include <algorithm>
#include <cmath>

#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/ed/BlockTransform.h"
#include "host/ed/EditorGeometry.h"
#include "host/ed/ReadOpen.h"

namespace ky::view {
namespace {

// The placement in the reference's own plane: `at` is the insertion point in the coordinates of
// ecs, `origin` the block's base point.
struct Placing {
  ky::ed::Ecs ecs;
  KyGePoint3d at;
  KyGePoint3d origin;
  KyGeScale3d scale;
  double cosine;
  double sine;

  Point world(double x, double y, double columnOffset, double rowOffset) const {
    // Offsets are added after scaling but before rotation, so the array spacing is not scaled yet
    // turns with the reference.
    double ux = (x - origin.x) * scale.sx + columnOffset, uy = (y - origin.y) * scale.sy + rowOffset;
    KyGePoint3d p = ecs.toWorld({at.x + ux * cosine - uy * sine, at.y + ux * sine + uy * cosine, at.z});
    return {p.x, p.y};
  }
};

KyGePoint3d blockOrigin(KyDbObjectId blockId) {
  ky::ed::ReadOpen<KyDbBlockTableRecord> block(blockId);
  // A block that cannot be opened counts as having its base point at zero.
  return block ? block->origin() : KyGePoint3d::kOrigin;
}

// The images of (0,0), (1,0) and (0,1) fix the map. With scale 2, no rotation, a base point of
// zero, a normal along Z and position (10,5) they are (10,5), (12,5) and (10,7), giving {2, 0, 0,
// 2, 10, 5}.
PlaneMap cellMap(const Placing& placing, double columnOffset, double rowOffset) {
  Point o = placing.world(0.0, 0.0, columnOffset, rowOffset);
  Point x = placing.world(1.0, 0.0, columnOffset, rowOffset);
  Point y = placing.world(0.0, 1.0, columnOffset, rowOffset);
  return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y};
}

}  // namespace

std::vector<PlaneMap> blockCellMaps(const KyDbBlockReference& reference) {
  ky::ed::Ecs ecs(reference.normal());
  Placing placing{ecs,
                  ecs.fromWorld(reference.position()),
                  blockOrigin(reference.blockTableRecord()),
                  reference.scaleFactors(),
                  std::cos(reference.rotation()),
                  std::sin(reference.rotation())};
  int columns = 1, rows = 1;
  double columnSpacing = 0.0, rowSpacing = 0.0;
  if (const auto* array = KyDbMInsertBlock::cast(&reference)) {
    columns = std::clamp(array->columns(), 1, ky::ed::kMostArrayCells);
    // Columns are limited first and rows share what is left, so the product stays within
    // kMostArrayCells; counts below 1 become 1.
    rows = std::clamp(array->rows(), 1, ky::ed::kMostArrayCells / columns);
    columnSpacing = array->columnSpacing();
    rowSpacing = array->rowSpacing();
  }
  std::vector<PlaneMap> maps;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column)
      maps.push_back(cellMap(placing, column * columnSpacing, row * rowSpacing));
  }
  return maps;
}

}  // namespace ky::view
