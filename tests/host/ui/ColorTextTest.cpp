/*
 * Checks that color text is read leniently in spaces and letter case but strictly in range, and
 * that written text reads back as the same color.
 */
#include "host/ui/ColorText.h"

#include <gtest/gtest.h>

#include "tests/host/ui/UiTestSupport.h"

namespace ky::ui {
namespace {

TEST(ColorText, ReadsWhatItWritesAndRefusesTheRest) {
  KyCmColor orange;
  orange.setRGB(255, 128, 0);
  KyCmColor byBlock;
  byBlock.setByBlock();
  struct Case {
    std::u16string text;
    std::optional<KyCmColor> color;
  };
  // Indexes 0 and 256 are refused; ByBlock and ByLayer are entered by name instead. A default
  // KyCmColor is the ByLayer value.
  const Case cases[] = {
      {u"30", test::indexColor(30)}, {u" 7 ", test::indexColor(7)},  {u"255,128,0", orange}, {u"255, 128 ,0", orange},
      {u"bylayer", KyCmColor()},     {u"ByBlock", byBlock},          {u"0", std::nullopt},   {u"256", std::nullopt},
      {u"255,128", std::nullopt},    {u"255,128,300", std::nullopt}, {u"red", std::nullopt}, {u"", std::nullopt},
      {u"-1,0,0", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseColorText(c.text), c.color) << win::toUtf8(c.text);
  for (const KyCmColor& color : {test::indexColor(30), orange, KyCmColor(), byBlock})
    EXPECT_EQ(parseColorText(colorText(color)), color);
}

}  // namespace
}  // namespace ky::ui
