#pragma once

// The entries of the framework's color list, in an order that never changes while the list
// lives: ByLayer, ByBlock, the seven standard index colors and the recently used colors (the
// list itself may add an entry for choosing another color at the end). A recently used color
// keeps its position; when all places are taken, the oldest one is replaced where it stands, so
// that a position noted before a re-fill still names the same kind of entry afterwards.

#include "host/db/KyCmColor.h"

#include <cstddef>
#include <vector>

namespace ky::ui {

enum class ColorEntryKind { ByLayer, ByBlock, Standard, Recent };

struct ColorEntry {
  ColorEntryKind kind = ColorEntryKind::Standard;
  KyCmColor color;
};

class ColorListModel {
 public:
  static constexpr int kByLayerPosition = 0;
  static constexpr int kByBlockPosition = 1;
  static constexpr int kFirstStandardPosition = 2;
  static constexpr int kStandardCount = 7;
  static constexpr int kFirstRecentPosition = kFirstStandardPosition + kStandardCount;
  static constexpr std::size_t kRecentCapacity = 16;

  std::vector<ColorEntry> entries() const;

  // The position of the first entry showing `color`, or -1.
  int positionOf(const KyCmColor& color) const;

  // Makes `color` one of the entries (a recently used one unless a fixed entry shows it already)
  // and answers its position.
  int addRecent(const KyCmColor& color);

 private:
  struct Recent {
    KyCmColor color;
    unsigned long age = 0;
  };

  std::vector<Recent> m_recent;
  unsigned long m_nextAge = 0;
};

}  // namespace ky::ui
