/*
 * Builds a color list with fixed entries first and up to 16 recent colors after them, and finds or
 * adds a color by position. Positions follow the order in entries(), which must agree with the
 * constants of the class: 0 and 1, then 2 to 8 for the standard colors, and recent ones from 9.
 */
#include "host/ui/ColorListModel.h"

#include <algorithm>

namespace ky::ui {
namespace {

KyCmColor indexColor(int colorIndex) {
  KyCmColor color;
  color.setColorIndex(colorIndex);
  return color;
}

}  // namespace

std::vector<ColorEntry> ColorListModel::entries() const {
  std::vector<ColorEntry> entries;
  entries.push_back({ColorEntryKind::ByLayer, indexColor(256)});
  entries.push_back({ColorEntryKind::ByBlock, indexColor(0)});
  for (int index = 1; index <= kStandardCount; ++index)
    entries.push_back({ColorEntryKind::Standard, indexColor(index)});
  for (const Recent& recent : m_recent) entries.push_back({ColorEntryKind::Recent, recent.color});
  return entries;
}

int ColorListModel::positionOf(const KyCmColor& color) const {
  std::vector<ColorEntry> all = entries();
  auto found = std::find_if(all.begin(), all.end(), [&](const ColorEntry& entry) { return entry.color == color; });
  return found == all.end() ? -1 : static_cast<int>(found - all.begin());
}

int ColorListModel::addRecent(const KyCmColor& color) {
  if (int position = positionOf(color); position >= 0) {
    // Using a recent color again only renews its age; fixed entries have none.
    if (position >= kFirstRecentPosition)
      m_recent[static_cast<std::size_t>(position - kFirstRecentPosition)].age = m_nextAge++;
    return position;
  }
  if (m_recent.size() < kRecentCapacity) {
    m_recent.push_back({color, m_nextAge++});
    return kFirstRecentPosition + static_cast<int>(m_recent.size()) - 1;
  }
  // The smallest age is the one unused for longest. If it stands at index 3, the new color takes
  // position 12.
  auto oldest = std::min_element(m_recent.begin(), m_recent.end(),
                                 [](const Recent& a, const Recent& b) { return a.age < b.age; });
  *oldest = {color, m_nextAge++};
  return kFirstRecentPosition + static_cast<int>(oldest - m_recent.begin());
}

}  // namespace ky::ui
