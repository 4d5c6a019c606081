#include "host/ed/PickGrid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ky::ed {
namespace {

constexpr int kMaxCellsPerSide = 2048;
// A box over more cells than this is cheaper to test at every pick than to list everywhere.
constexpr long kMaxCellsPerBox = 256;

}  // namespace

PickGrid::PickGrid(const std::vector<std::optional<Extents2d>>& boxes) : m_states(boxes.size(), State::Filed) {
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
  int side = std::clamp(static_cast<int>(std::ceil(std::sqrt(double(boxed)))), 1, kMaxCellsPerSide);
  m_columns = m_rows = side;
  double width = m_bounds.maxX - m_bounds.minX, height = m_bounds.maxY - m_bounds.minY;
  m_cellWidth = width > 0.0 ? width / m_columns : 1.0;
  m_cellHeight = height > 0.0 ? height / m_rows : 1.0;
  fill(boxes);
}

// Clamped before the conversion, so that a far-off coordinate stays a valid cell.
int PickGrid::columnOf(double x) const {
  return static_cast<int>(std::clamp(std::floor((x - m_bounds.minX) / m_cellWidth), 0.0, double(m_columns - 1)));
}

int PickGrid::rowOf(double y) const {
  return static_cast<int>(std::clamp(std::floor((y - m_bounds.minY) / m_cellHeight), 0.0, double(m_rows - 1)));
}

PickGrid::CellRange PickGrid::cellsOf(const Extents2d& box) const {
  return {columnOf(box.minX), columnOf(box.maxX), rowOf(box.minY), rowOf(box.maxY)};
}

void PickGrid::fill(const std::vector<std::optional<Extents2d>>& boxes) {
  std::vector<std::uint32_t> counts(std::size_t(m_columns) * std::size_t(m_rows) + 1, 0);
  std::vector<bool> listed(boxes.size(), false);
  auto forEachCell = [this](const CellRange& range, auto&& visit) {
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
      for (int column = range.firstColumn; column <= range.lastColumn; ++column) visit(row * m_columns + column);
    }
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!boxes[i]) continue;
    CellRange range = cellsOf(*boxes[i]);
    long cells = long(range.lastColumn - range.firstColumn + 1) * long(range.lastRow - range.firstRow + 1);
    if (cells > kMaxCellsPerBox) continue;
    listed[i] = true;
    forEachCell(range, [&counts](int cell) { ++counts[cell + 1]; });
  }
  for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  m_cellStart = counts;
  m_entries.resize(counts.back());
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    if (!listed[i]) {
      m_everywhere.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    forEachCell(cellsOf(*boxes[i]), [&](int cell) { m_entries[counts[cell]++] = static_cast<std::uint32_t>(i); });
  }
}

std::vector<std::uint32_t> PickGrid::candidatesAt(double x, double y) const {
  std::vector<std::uint32_t> found;
  std::copy_if(m_everywhere.begin(), m_everywhere.end(), std::back_inserter(found),
               [this](std::uint32_t entry) { return isFiled(entry); });
  if (m_bounds.contains({x, y, 0.0}, 0.0) && !m_entries.empty()) {
    std::size_t cell = std::size_t(rowOf(y)) * std::size_t(m_columns) + std::size_t(columnOf(x));
    std::copy_if(m_entries.begin() + m_cellStart[cell], m_entries.begin() + m_cellStart[cell + 1],
                 std::back_inserter(found), [this](std::uint32_t entry) { return isFiled(entry); });
  }
  for (const auto& [entry, box] : m_moved) {
    if (!box || box->contains({x, y, 0.0}, 0.0)) found.push_back(entry);
  }
  std::sort(found.begin(), found.end(), std::greater<>());
  return found;
}

void PickGrid::move(std::uint32_t entry, const std::optional<Extents2d>& box) {
  if (entry == m_states.size()) m_states.push_back(State::Moved);
  m_states[entry] = State::Moved;
  m_moved[entry] = box;
}

void PickGrid::remove(std::uint32_t entry) {
  m_states[entry] = State::Removed;
  m_moved.erase(entry);
}

}  // namespace ky::ed
