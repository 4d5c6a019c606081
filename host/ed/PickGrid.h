#pragma once

// A uniform grid over boxes in the drawing's plane: each box is listed in every cell it
// overlaps, so the boxes that may hold a point are those of the point's one cell. Boxes that
// would cover too many cells, reach outside the grid, or are missing are candidates
// everywhere. An entry is filed again when its box changes, so an edit costs what it changed.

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

  // Files an entry under a new box (none: a candidate everywhere); entryCount() adds an entry.
  void move(std::uint32_t entry, const std::optional<Extents2d>& box);
  void remove(std::uint32_t entry);
  std::uint32_t entryCount() const { return static_cast<std::uint32_t>(m_filings.size()); }

 private:
  struct CellRange {
    int firstColumn, lastColumn, firstRow, lastRow;
  };
  enum class Where : std::uint8_t { Cells, Everywhere, Nowhere };
  struct Filing {
    Where where = Where::Nowhere;
    CellRange cells{0, -1, 0, -1};
  };
  CellRange cellsOf(const Extents2d& box) const;
  int columnOf(double x) const;
  int rowOf(double y) const;
  Filing filingOf(const std::optional<Extents2d>& box) const;
  void file(std::uint32_t entry, const Filing& filing);
  void unfile(std::uint32_t entry, const Filing& filing);
  template <class Visit>
  void forEachCell(const CellRange& range, Visit&& visit);

  Extents2d m_bounds{0.0, 0.0, 0.0, 0.0};
  int m_columns = 1;
  int m_rows = 1;
  double m_cellWidth = 1.0;
  double m_cellHeight = 1.0;
  std::vector<std::vector<std::uint32_t>> m_cells;
  std::vector<std::uint32_t> m_everywhere;
  std::vector<Filing> m_filings;
};

}  // namespace ky::ed
