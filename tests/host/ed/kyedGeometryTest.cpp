/*
 * Checks the measuring of text boxes and the conversion of points between an entity's coordinate
 * system and the world. The first test measures lists built by hand, and the last converts points
 * using bare normals. The middle one joins the two steps as a caller would: it appends a justified
 * text, reads its property list, measures the box, works out the end of the baseline and converts
 * that to world coordinates.
 */
#include "host/ed/kyedGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "EditorTestDrawing.h"
#include "host/db/KyDbBlockTableRecord.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbText.h"
#include "host/db/OpenObject.h"
#include "host/ed/ResbufList.h"
#include "host/ed/kyedEntGet.h"
#include "host/ed/kyedEntityName.h"

namespace {

TEST(kyedGeometryTest, TextBoxFollowsTheDocumentedMetrics) {
  EditorTestDrawing drawing;
  struct Case {
    const char16_t* text;
    double height;
    double widthFactor;
    double right;  // 0.6 per character, times height and width factor
  };
  const Case cases[] = {
      {u"ABC", 1.0, 1.0, 1.8},
      {u"ABC", 2.0, 0.5, 1.8},
      {u"Pump", 2.0, 1.0, 4.8},
      {u"", 3.0, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    ky::ed::ResbufList list;
    list.addText(1, c.text);
    list.addReal(40, c.height);
    list.addReal(41, c.widthFactor);
    resbuf* args = list.release();
    ads_point lowerLeft, upperRight;
    ASSERT_EQ(kyedTextBox(args, lowerLeft, upperRight), RTNORM);
    EXPECT_NEAR(lowerLeft[0], 0.0, 1e-12);
    // The box reaches a fifth of the height below the baseline, and the width factor has no part
    // in it.
    EXPECT_NEAR(lowerLeft[1], -0.2 * c.height, 1e-12);
    EXPECT_NEAR(upperRight[0], c.right, 1e-12);
    EXPECT_NEAR(upperRight[1], c.height, 1e-12);
    kyedRelRb(args);
  }
  ads_point a, b;
  EXPECT_EQ(kyedTextBox(nullptr, a, b), RTERROR);
}

// The end of a justified text's baseline, found as a caller does: the box from the property
// list, its right edge rotated by group 50 about group 10, then to the world.
TEST(kyedGeometryTest, JustifiedTextEndsWhereItsBoxSays) {
  EditorTestDrawing drawing;
  struct Case {
    KyDb::TextHorzMode mode;
    double rotation;
    KyGePoint3d end;  // "ABCD", height 1: 2.4 long, justified at (50,50)
  };
  const Case cases[] = {
      {KyDb::kTextLeft, 0.0, {52.4, 50, 0}},
      {KyDb::kTextCenter, 0.0, {51.2, 50, 0}},
      {KyDb::kTextRight, 0.0, {50, 50, 0}},
      {KyDb::kTextCenter, std::numbers::pi / 2, {50, 51.2, 0}},
  };
  for (const Case& c : cases) {
    auto* text = new KyDbText;
    text->setTextString(u"ABCD");
    text->setHeight(1.0);
    text->setRotation(c.rotation);
    text->setHorizontalMode(c.mode);
    text->setPosition({50, 50, 0});
    text->setAlignmentPoint({50, 50, 0});
    // The insertion point of a centred or right justified text follows from its width, so this
    // comes after the text, height, rotation, mode and points are set. Without it group 10 would
    // not be the start of the baseline.
    ASSERT_EQ(text->adjustAlignment(), Qarn::eOk);
    KyDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(kydbOpenObject(model, drawing.database().modelSpaceId(), KyDb::kForWrite), Qarn::eOk);
    KyDbObjectId id;
    ASSERT_EQ(model->appendKyDbEntity(id, text), Qarn::eOk);
    text->close();
    model->close();

    ads_name name;
    kydbGetAdsName(name, id);
    resbuf* list = kydbEntGet(name);
    ads_point lowerLeft, upperRight;
    ASSERT_EQ(kyedTextBox(list, lowerLeft, upperRight), RTNORM);
    const double* insertion = ky::ed::findGroup(list, 10)->resval.rpoint;
    double rotation = ky::ed::findGroup(list, 50)->resval.rreal;
    // The box is measured from the insertion point along an unturned baseline, so its right edge
    // is a length that the rotation has to be applied to.
    ads_point end = {insertion[0] + upperRight[0] * std::cos(rotation),
                     insertion[1] + upperRight[0] * std::sin(rotation), insertion[2] + upperRight[2]};
    // The insertion pointer looks into this list, so the list is released after the last use of
    // it.
    kyedRelRb(list);
    resbuf from{}, to{};
    from.restype = RTENAME;
    from.resval.rlname[0] = name[0];
    from.resval.rlname[1] = name[1];
    // The value was zeroed by the initializer, and integer code 0 is the world system.
    to.restype = RTSHORT;
    ads_point world;
    ASSERT_EQ(kyedTrans(end, &from, &to, 0, world), RTNORM);
    EXPECT_NEAR(world[0], c.end.x, 1e-9);
    EXPECT_NEAR(world[1], c.end.y, 1e-9);
  }
}

TEST(kyedGeometryTest, TransformsBetweenEntityAndWorldCoordinateSystems) {
  struct Case {
    KyGeVector3d normal;
    KyGePoint3d inEcs;
    KyGePoint3d inWorld;
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 2, 3}, {1, 2, 3}},
      {{0, 0, -1}, {1, 2, 3}, {-1, 2, -3}},
      {{1, 0, 0}, {1, 2, 3}, {3, 1, 2}},
      {{0, 0, 5}, {1, 2, 3}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    resbuf ecs{}, world{};
    ecs.restype = RT3DPOINT;
    ecs.resval.rpoint[0] = c.normal.x, ecs.resval.rpoint[1] = c.normal.y, ecs.resval.rpoint[2] = c.normal.z;
    world.restype = RTSHORT;
    ads_point in = {c.inEcs.x, c.inEcs.y, c.inEcs.z};
    ads_point out, back;
    ASSERT_EQ(kyedTrans(in, &ecs, &world, 0, out), RTNORM);
    EXPECT_NEAR(out[0], c.inWorld.x, 1e-12);
    EXPECT_NEAR(out[1], c.inWorld.y, 1e-12);
    EXPECT_NEAR(out[2], c.inWorld.z, 1e-12);
    // The way back passes 1 as the fourth argument where the way out passed 0. Both systems share
    // one origin, so treating the value as a displacement gives the same numbers.
    ASSERT_EQ(kyedTrans(out, &world, &ecs, 1, back), RTNORM);
    EXPECT_NEAR(back[0], in[0], 1e-12);
    EXPECT_NEAR(back[2], in[2], 1e-12);
  }
  resbuf unknown{};
  unknown.restype = RTSHORT;
  unknown.resval.rint = 9;
  ads_point p = {0, 0, 0};
  EXPECT_EQ(kyedTrans(p, &unknown, &unknown, 0, p), RTERROR);
}

}  // namespace
