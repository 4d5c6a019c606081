/*
 * Pins the screen colors of ten sample indexes.
 */
#include "host/ui/ColorPalette.h"

#include <gtest/gtest.h>

namespace ky::ui {
namespace {

TEST(ColorPalette, IndexColorsAsTheyAreShownEverywhere) {
  struct Case {
    int index;
    std::uint32_t screen;
  };
  // Indexes 11 and 141 are lighter forms of 10 and 140, with each channel halfway to 255: 0
  // becomes 127 and 191 becomes 223.
  const Case cases[] = {
      {1, screenColor(255, 0, 0)},       {5, screenColor(0, 0, 255)},       {7, screenColor(255, 255, 255)},
      {10, screenColor(255, 0, 0)},      {11, screenColor(255, 127, 127)},  {20, screenColor(255, 63, 0)},
      {140, screenColor(0, 191, 255)},   {141, screenColor(127, 223, 255)}, {250, screenColor(51, 51, 51)},
      {255, screenColor(255, 255, 255)},
  };
  for (const Case& c : cases) EXPECT_EQ(indexColorToScreen(c.index), c.screen) << c.index;
}

}  // namespace
}  // namespace ky::ui
