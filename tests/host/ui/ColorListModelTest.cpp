/*
 * Checks where colors stand in the list: ByLayer at 0, ByBlock at 1, index colors 1 to 7 at 2 to
 * 8, and recent colors from 9 on. addRecent returns a position whether the color is new or already
 * listed, and entries and positionOf must agree with it.
 */
#include "host/ui/ColorListModel.h"

#include <gtest/gtest.h>

#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

using test::indexColor;

// The casts keep only the low byte, so each argument must be from 0 to 255.
KyCmColor trueColor(int red, int green, int blue) {
  KyCmColor color;
  color.setRGB(static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green), static_cast<std::uint8_t>(blue));
  return color;
}

TEST(ColorListModel, RecentColorsFollowTheFixedEntriesAndKeepTheirPlaces) {
  ColorListModel model;
  struct Case {
    const char* what;
    KyCmColor color;
    int position;
  };
  // The cases share one model, so their order matters: the last finds color 30 at 9 because the
  // fifth put it there.
  const Case cases[] = {
      {"ByLayer is a fixed entry", indexColor(256), 0},
      {"ByBlock is a fixed entry", indexColor(0), 1},
      {"red is the first standard color", indexColor(1), 2},
      {"white is the last standard color", indexColor(7), 8},
      {"a new index color comes after them", indexColor(30), 9},
      {"a true color comes next", trueColor(10, 20, 30), 10},
      {"a color already listed keeps its place", indexColor(30), 9},
  };
  for (const Case& c : cases) EXPECT_EQ(model.addRecent(c.color), c.position) << c.what;

  std::vector<ColorEntry> entries = model.entries();
  // Nine fixed entries and two recent ones; the repeated colors added nothing.
  ASSERT_EQ(entries.size(), 11u);
  EXPECT_EQ(entries[0].kind, ColorEntryKind::ByLayer);
  EXPECT_EQ(entries[1].kind, ColorEntryKind::ByBlock);
  EXPECT_EQ(entries[8].color, indexColor(7));
  EXPECT_EQ(entries[10].color, trueColor(10, 20, 30));
}

TEST(ColorListModel, AFullListReplacesTheOldestRecentColorWhereItStands) {
  ColorListModel model;
  for (int i = 0; i < static_cast<int>(ColorListModel::kRecentCapacity); ++i)
    ASSERT_EQ(model.addRecent(indexColor(10 + i)), ColorListModel::kFirstRecentPosition + i);
  model.addRecent(indexColor(10));  // used again: no longer the oldest
  // Color 11 is now the oldest, so 200 takes its place, one after the first recent position, and
  // nothing else moves.
  int position = model.addRecent(indexColor(200));
  EXPECT_EQ(position, ColorListModel::kFirstRecentPosition + 1);
  EXPECT_EQ(model.positionOf(indexColor(11)), -1);
  EXPECT_EQ(model.positionOf(indexColor(10)), ColorListModel::kFirstRecentPosition);
  EXPECT_EQ(model.entries().size(), ColorListModel::kFirstRecentPosition + ColorListModel::kRecentCapacity);
}

}  // namespace
}  // namespace ky::ui
