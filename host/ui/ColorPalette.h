#pragma once

// The 255 index colors as screen colors (0x00BBGGRR, as a Windows color value), so that every
// list and swatch of the framework shows an index color the same way.

#include <cstdint>

namespace ky::ui {

std::uint32_t indexColorToScreen(int colorIndex);

constexpr std::uint32_t screenColor(unsigned red, unsigned green, unsigned blue) {
  return (red & 255u) | (green & 255u) << 8 | (blue & 255u) << 16;
}

}  // namespace ky::ui
