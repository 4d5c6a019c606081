#pragma once

// A uniform grid over boxes in the drawing's plane: each box is listed in every cell it
// overlaps, so the boxes that may hold a point are those of the point's one cell. Boxes that
// would cover too many cells, and entries without a box, are candidates everywhere. Entries
// moved or added since the grid was filled are kept beside it with their new boxes, and their
// old listings passed over, so that an edit costs what it changed.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/ed/BlockExtents.h"

namespace ky::ed {

class PickGrid {
 public:
  // `boxes[i]` belongs to entry i; entries are reported by index.
  explicit PickGrid(const std::vector<std::optional<Extents2d>>& boxes);

  // The entries whose box may hold the point, last entry first.
  std::vector<std::uint32_t> candidatesAt(double x, double y) const;

  // Gives an entry a new box (none: a candidate everywhere); entryCount() adds an entry.
  void move(std::uint32_t entry, const std::optional<Extents2d>& box);
  void remove(std::uint32_t entry);
  std::uint32_t entryCount() const { return static_cast<std::uint32_t>(m_states.size()); }
  std::size_t movedCount() const { return m_moved.size(); }

 private:
  enum class State : std::uint8_t { Filed, Moved, Removed };
  bool isFiled(std::uint32_t entry) const { return m_states[entry] == State::Filed; }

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
  std::vector<State> m_states;
  std::unordered_map<std::uint32_t, std::optional<Extents2d>> m_moved;
};

}  // namespace ky::ed
