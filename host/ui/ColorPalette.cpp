/*
 * Computes the screen color of a color index: a table for 0 to 9, hue arithmetic for 10 to 249 and
 * grays for 250 to 255.
 */
#include "host/ui/ColorPalette.h"

#include <array>

namespace ky::ui {
namespace {

// Indexes 10 to 249 come in groups of ten per hue (24 hues, 15 degrees apart): five brightness
// steps, each once full and once half saturated.
constexpr std::array<int, 5> kBrightness = {255, 204, 153, 127, 76};
constexpr std::array<int, 6> kGrays = {51, 91, 132, 173, 214, 255};

// Hue 30 at value 255 gives change 7650, so rising is 127 and falling is 255 - 128 = 127. Adding
// 59 rounds the subtracted part up, so both channels round down alike. Pastel lifts low to 127,
// and rising becomes 191.
std::uint32_t fromHue(int hueDegrees, int value, bool pastel) {
  int low = pastel ? value / 2 : 0;
  int sector = hueDegrees / 60;
  int change = (value - low) * (hueDegrees % 60);
  int rising = low + change / 60;
  int falling = value - (change + 59) / 60;
  switch (sector) {
    case 0:
      return screenColor(value, rising, low);
    case 1:
      return screenColor(falling, value, low);
    case 2:
      return screenColor(low, value, rising);
    case 3:
      return screenColor(low, falling, value);
    case 4:
      return screenColor(rising, low, value);
    default:
      return screenColor(value, low, falling);
  }
}

}  // namespace

std::uint32_t indexColorToScreen(int colorIndex) {
  static constexpr std::array<std::uint32_t, 10> kFirst = {
      screenColor(0, 0, 0),       screenColor(255, 0, 0),    screenColor(255, 255, 0), screenColor(0, 255, 0),
      screenColor(0, 255, 255),   screenColor(0, 0, 255),    screenColor(255, 0, 255), screenColor(255, 255, 255),
      screenColor(128, 128, 128), screenColor(192, 192, 192)};
  // Index 256, which the color list uses for ByLayer, also ends up here as white.
  if (colorIndex < 0 || colorIndex > 255) return screenColor(255, 255, 255);
  if (colorIndex < 10) return kFirst[static_cast<std::size_t>(colorIndex)];
  if (colorIndex >= 250)
    return screenColor(kGrays[colorIndex - 250], kGrays[colorIndex - 250], kGrays[colorIndex - 250]);
  int step = colorIndex % 10;
  // Index 31 has hue (3 - 1) * 15 = 30, brightness entry 0 and an odd step, hence pastel.
  return fromHue((colorIndex / 10 - 1) * 15, kBrightness[static_cast<std::size_t>(step / 2)], step % 2 == 1);
}

}  // namespace ky::ui
