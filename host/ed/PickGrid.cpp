/*
 * Files numbered boxes in a square grid laid over their common bounds, so that a lookup reads a
 * few cells instead of every box. Each entry's current place is kept in m_filings, and move and
 * remove take it out of exactly that place before filing it anew. The bounds and cell sizes are
 * fixed at construction; a box later moved beyond them goes to m_everywhere, which both lookups
 * start from.
 */
#include "host/ed/PickGrid.h"

#include <algorithm>
#include <cmath>

namespace ky::ed {
namespace {

// Limits the cell array to 2048 x 2048, about 4.2 million cells, however many boxes there are.
constexpr int kMaxCellsPerSide = 2048;
// A box over more cells than this is cheaper to test at every pick than to list everywhere.
constexpr long kMaxCellsPerBox = 256;

}  // namespace

PickGrid::PickGrid(const std::vector<std::optional<Extents2d>>& boxes) {
  std::optional<Extents2d> bounds;
  std::size_t boxed = 0;
  for (const auto& box : boxes) {
    if (!box) continue;
    ++boxed;
    if (bounds) {
      bounds->add(*box);
    } else {
      bounds = box;
    }
  }
  if (bounds) m_bounds = *bounds;
  // Aims at about one cell per box: 10 boxes give a side of ceil(3.16) = 4, so 16 cells. With no
  // boxes the side is 1, so there is still a cell to look up.
  int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(double(boxed)))), 1, kMaxCellsPerSide);
  m_columns = m_rows = side;
  double width = m_bounds.maxX - m_bounds.minX, height = m_bounds.maxY - m_bounds.minY;
  // When all boxes share one x the width is 0; a cell width of 1.0 avoids dividing by zero and
  // puts them in column 0.
  m_cellWidth = width > 0.0 ? width / m_columns : 1.0;
  m_cellHeight = height > 0.0 ? height / m_rows : 1.0;
  m_cells.resize(std::size_t(m_columns) * std::size_t(m_rows));
  m_filings.reserve(boxes.size());
  // entryCount() grows with each move, so box i becomes entry i. This must come last, as filing
  // needs the bounds, cell sizes and cells.
  for (const auto& box : boxes) move(entryCount(), box);
}

// Clamped before the conversion, so that a far-off coordinate stays a valid cell.
int PickGrid::columnOf(double x) const {
  // A coordinate on the upper bound divides to m_columns, one past the end, and the clamp brings
  // it back to the last column.
  return static_cast<int>(std::clamp(std::floor((x - m_bounds.minX) / m_cellWidth), 0.0, double(m_columns - 1)));
}

int PickGrid::rowOf(double y) const {
  return static_cast<int>(std::clamp(std::floor((y - m_bounds.minY) / m_cellHeight), 0.0, double(m_rows - 1)));
}

PickGrid::CellRange PickGrid::cellsOf(const Extents2d& box) const {
  return {columnOf(box.minX), columnOf(box.maxX), rowOf(box.minY), rowOf(box.maxY)};
}

template <class Visit>
void PickGrid::forEachCell(const CellRange& range, Visit&& visit) {
  for (int row = range.firstRow; row <= range.lastRow; ++row) {
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
      visit(m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)]);
  }
}

// A box reaching outside the grid would be missed by a point out there, so it is everywhere.
PickGrid::Filing PickGrid::filingOf(const std::optional<Extents2d>& box) const {
  if (!box || box->minX < m_bounds.minX || box->minY < m_bounds.minY || box->maxX > m_bounds.maxX ||
      box->maxY > m_bounds.maxY)
    return {Where::Everywhere, {}};
  CellRange range = cellsOf(*box);
  // A box over 16 x 16 = 256 cells is still listed in them; one over 16 x 17 = 272 goes
  // everywhere.
  long cells = long(range.lastColumn - range.firstColumn + 1) * long(range.lastRow - range.firstRow + 1);
  return cells > kMaxCellsPerBox ? Filing{Where::Everywhere, {}} : Filing{Where::Cells, range};
}

void PickGrid::file(std::uint32_t entry, const Filing& filing) {
  switch (filing.where) {
    case Where::Cells:
      forEachCell(filing.cells, [entry](std::vector<std::uint32_t>& cell) { cell.push_back(entry); });
      return;
    case Where::Everywhere:
      m_everywhere.push_back(entry);
      return;
    case Where::Nowhere:
      return;
  }
}

void PickGrid::unfile(std::uint32_t entry, const Filing& filing) {
  switch (filing.where) {
    case Where::Cells:
      forEachCell(filing.cells, [entry](std::vector<std::uint32_t>& cell) { std::erase(cell, entry); });
      return;
    case Where::Everywhere:
      std::erase(m_everywhere, entry);
      return;
    case Where::Nowhere:
      return;
  }
}

std::vector<std::uint32_t> PickGrid::candidatesAt(double x, double y) const {
  std::vector<std::uint32_t> found(m_everywhere);
  // Boxes listed in cells lie within the bounds, so outside them only the everywhere entries can
  // match. An entry is in one cell's list or in m_everywhere, not both, so no duplicates arise
  // here.
  if (m_bounds.contains({x, y, 0.0}, 0.0)) {
    const std::vector<std::uint32_t>& cell =
        m_cells[std::size_t(rowOf(y)) * std::size_t(m_columns) + std::size_t(columnOf(x))];
    found.insert(found.end(), cell.begin(), cell.end());
  }
  std::sort(found.begin(), found.end(), std::greater<>());
  return found;
}

void PickGrid::move(std::uint32_t entry, const std::optional<Extents2d>& box) {
  // The entry must be an existing one or exactly the next number. A new one starts as Nowhere, so
  // unfiling it does nothing.
  if (entry == m_filings.size()) m_filings.emplace_back();
  unfile(entry, m_filings[entry]);
  m_filings[entry] = filingOf(box);
  file(entry, m_filings[entry]);
}

void PickGrid::remove(std::uint32_t entry) {
  unfile(entry, m_filings[entry]);
  // The number stays taken, so later entries keep theirs, and a later move can file this one
  // again.
  m_filings[entry] = Filing{};
}

std::vector<std::uint32_t> PickGrid::candidatesIn(const Extents2d& box) const {
  std::vector<std::uint32_t> found(m_everywhere);
  // cellsOf clamps to the grid, so without this test a box far outside would collect the entries
  // of the edge cells.
  bool overlaps =
      box.maxX >= m_bounds.minX && box.minX <= m_bounds.maxX && box.maxY >= m_bounds.minY && box.minY <= m_bounds.maxY;
  if (overlaps) {
    CellRange range = cellsOf(box);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
      for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
        const std::vector<std::uint32_t>& cell =
            m_cells[std::size_t(row) * std::size_t(m_columns) + std::size_t(column)];
        found.insert(found.end(), cell.begin(), cell.end());
      }
    }
  }
  std::sort(found.begin(), found.end());
  // An entry spanning two of the visited cells was gathered twice; sorting puts the copies side by
  // side for unique.
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

}  // namespace ky::ed
