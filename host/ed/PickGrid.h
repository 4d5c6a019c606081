#pragma once

// A uniform grid over boxes in the drawing's plane: each box is listed in every cell it
// overlaps, so the boxes that may hold a point are those of the point's one cell. Boxes that
// would cover too many cells, and entries without a box, are candidates everywhere.

#include <cstdint>
#include <optional>
#include <vector>

#include "host/ed/BlockExtents.h"

namespace ky::ed {

class PickGrid {
 public:
  // `boxes[i]` belongs to entry i; entries are reported by index.
  explicit PickGrid(const std::vector<std::optional<Extents2d>>& boxes);

  // The entries whose box may hold the point, last entry first.
  std::vector<std::uint32_t> candidatesAt(double x, double y) const;
  // The entries whose box may overlap `box`, each once, first entry first (drawing order).
  std::vector<std::uint32_t> candidatesIn(const Extents2d& box) const;

 private:
  struct CellRange {
    int firstColumn, lastColumn, firstRow, lastRow;
  };
  CellRange cellsOf(const Extents2d& box) const;
  int columnOf(double x) const;
  int rowOf(double y) const;
  void fill(const std::vector<std::optional<Extents2d>>& boxes);

  Extents2d m_bounds{0.0, 0.0, 0.0, 0.0};
  int m_columns = 1;
  int m_rows = 1;
  double m_cellWidth = 1.0;
  double m_cellHeight = 1.0;
  std::vector<std::uint32_t> m_cellStart;  // entries of cell c: m_entries[m_cellStart[c] .. m_cellStart[c + 1]]
  std::vector<std::uint32_t> m_entries;
  std::vector<std::uint32_t> m_everywhere;
};

}  // namespace ky::ed
