/*
 * Carries points, boxes and distances between a block's coordinates and those of the space its
 * reference stands in. The constructor copies what it needs from the reference and its block, so
 * later calls open nothing. toReference applies scale, array offset, rotation and position in that
 * order, and toBlock undoes them in reverse; a change to one needs the matching change in the
 * other.
 */
#include "host/ed/BlockTransform.h"

#include <algorithm>
#include <cmath>

#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/ed/ReadOpen.h"

namespace ky::ed {
namespace {

// Scales smaller than this count as zero, since dividing by them would throw the point out to huge
// coordinates.
constexpr double kFlatScale = 1e-12;

KyGePoint3d blockOrigin(KyDbObjectId blockId) {
  ReadOpen<KyDbBlockTableRecord> block(blockId);
  return block ? block->origin() : KyGePoint3d::kOrigin;
}

}  // namespace

BlockTransform::BlockTransform(const KyDbBlockReference& reference)
    : m_ecs(reference.normal()),
      m_position(reference.position()),
      m_origin(blockOrigin(reference.blockTableRecord())),
      m_scale(reference.scaleFactors()),
      m_rotation(reference.rotation()) {
  if (const auto* array = KyDbMInsertBlock::cast(&reference)) {
    // Columns are limited first and rows share what is left: 100 columns by 1000 rows become 100
    // by 40, as 4096 / 100 is 40. Both stay at least 1, so the division and the second clamp's
    // range are valid.
    m_columns = std::clamp(array->columns(), 1, kMostArrayCells);
    m_rows = std::clamp(array->rows(), 1, kMostArrayCells / m_columns);
    m_columnSpacing = array->columnSpacing();
    m_rowSpacing = array->rowSpacing();
  }
}

std::vector<KyGePoint3d> BlockTransform::toBlock(const KyGePoint3d& world) const {
  if (std::abs(m_scale.sx) < kFlatScale || std::abs(m_scale.sy) < kFlatScale || std::abs(m_scale.sz) < kFlatScale)
    return {};
  KyGePoint3d p = m_ecs.fromWorld(world);
  KyGePoint3d at = m_ecs.fromWorld(m_position);
  double dx = p.x - at.x, dy = p.y - at.y;
  double c = std::cos(m_rotation), s = std::sin(m_rotation);
  // Rotates by the negative angle. With scale 2, rotation 90 degrees, position (10, 0) and origin
  // (0, 0), the world point (10, 4) gives dx 0, dy 4, then ux 4, uy 0, and the block point (2, 0).
  double ux = dx * c + dy * s, uy = -dx * s + dy * c, uz = p.z - at.z;
  std::vector<KyGePoint3d> cells;
  cells.reserve(std::size_t(m_columns) * std::size_t(m_rows));
  for (int row = 0; row < m_rows; ++row) {
    for (int column = 0; column < m_columns; ++column) {
      cells.push_back({(ux - column * m_columnSpacing) / m_scale.sx + m_origin.x,
                       (uy - row * m_rowSpacing) / m_scale.sy + m_origin.y, uz / m_scale.sz + m_origin.z});
    }
  }
  return cells;
}

KyGePoint3d BlockTransform::toReference(double x, double y, int column, int row) const {
  // The spacing is added after scaling, so the block's scale does not stretch the array, but
  // before rotation, so the grid turns with the reference.
  double ux = (x - m_origin.x) * m_scale.sx + column * m_columnSpacing;
  double uy = (y - m_origin.y) * m_scale.sy + row * m_rowSpacing;
  double c = std::cos(m_rotation), s = std::sin(m_rotation);
  KyGePoint3d at = m_ecs.fromWorld(m_position);
  return m_ecs.toWorld({at.x + ux * c - uy * s, at.y + ux * s + uy * c, at.z});
}

Extents2d BlockTransform::placedExtents(const Extents2d& block) const {
  // Starts from a real corner, as a box started at zero would also take in the world origin.
  KyGePoint3d first = toReference(block.minX, block.minY, 0, 0);
  Extents2d placed{first.x, first.y, first.x, first.y};
  // The grid's corner cells bound every cell.
  for (int column : {0, m_columns - 1}) {
    for (int row : {0, m_rows - 1}) {
      for (double x : {block.minX, block.maxX}) {
        for (double y : {block.minY, block.maxY}) {
          KyGePoint3d corner = toReference(x, y, column, row);
          placed.add(corner.x, corner.y);
        }
      }
    }
  }
  return placed;
}

// Dividing by the smaller scale never makes the tolerance tighter than asked: with scales 2 and
// 0.5, a distance of 1 becomes 2. For a flat scale the distance comes back unchanged, and toBlock
// gives no points to use it with.
double BlockTransform::toBlockDistance(double distance) const {
  double smaller = std::min(std::abs(m_scale.sx), std::abs(m_scale.sy));
  return smaller < kFlatScale ? distance : distance / smaller;
}

}  // namespace ky::ed
