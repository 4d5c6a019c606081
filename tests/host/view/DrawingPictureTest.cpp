/*
 * Checks the pictures made from the sample drawing, which is opened before each test and then
 * reached as the current document. Most tests render a view to a string with drawingPicture and
 * look for text or leading bytes in it. The far view is painted on a canvas of its own instead,
 * because paintDrawing returns the counts the test needs.
 */
#include <gtest/gtest.h>

#include "host/db/KyApDocManager.h"
#include "host/shell/DrawingFiles.h"
#include "host/view/DrawingPainter.h"
#include "host/view/EntityStyle.h"
#include "host/view/Picture.h"
#include "host/view/SvgCanvas.h"

namespace ky::view {
namespace {

class DrawingPictureTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(ky::shell::openSampleDrawing(), ""); }

  KyDbDatabase& database() { return *kyDocManagerPtr()->curDocument()->database(); }

  std::string svg(const DrawingView& view) { return drawingPicture(database(), view, PictureFormat::Svg); }

  DrawingView fitted() { return *fittedView(database(), 1200, 2000); }
};

TEST_F(DrawingPictureTest, ShowsTheAttributesAndTextsOfTheTitleBlock) {
  std::string picture = svg(fitted());
  for (const char* shown : {">Site plan<", ">J. Smith<", ">issued for review<", ">1:500<"})
    EXPECT_NE(picture.find(shown), std::string::npos) << shown;
}

TEST_F(DrawingPictureTest, AViewAwayFromTheDrawingReadsNothingAndAFarViewDrawsDots) {
  DrawingView away = fitted();
  // Only the centre moves, so the scale still suits the drawing and the missing text can only come
  // from the position.
  away.centreX += 1e6;
  EXPECT_EQ(svg(away).find("<text"), std::string::npos);

  DrawingView far = fitted();
  // At a thousandth of the fitted scale, a drawing that filled up to 1200 by 2000 pixels shrinks
  // to about 1.2 by 2.
  far.pixelsPerUnit /= 1000.0;
  SvgCanvas canvas(far.width, far.height, kDrawingBackground);
  PaintCounts counts = paintDrawing(database(), far, canvas);
  EXPECT_EQ(counts.entities, 0u);
  EXPECT_GT(counts.dots, 0u);
}

TEST_F(DrawingPictureTest, PictureFormatsFollowTheFilesExtension) {
  EXPECT_EQ(formatOfFile("a.SVG"), PictureFormat::Svg);
  EXPECT_EQ(formatOfFile("dir.png/a.png"), PictureFormat::Png);
  EXPECT_EQ(formatOfFile("a.svg.txt"), std::nullopt);
  std::string png = drawingPicture(database(), fitted(), PictureFormat::Png);
  ASSERT_GT(png.size(), 8u);
  // A PNG signature starts with a byte that is not text, so the letters are read from index 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

}  // namespace
}  // namespace ky::view
