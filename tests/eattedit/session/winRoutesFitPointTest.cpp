/*
 * Checks where ComputeFitPoint puts the end of a text attribute's baseline. Each test gets its own
 * document loaded from the fixture drawing, turns an attribute through Rotate where it needs to,
 * and compares the computed point with one known from the geometry. The attribute is closed again
 * before ComputeFitPoint is called with its id.
 */
#include "eattedit/session/winRoutesFitPoint.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

#include "host/db/KyApDocManager.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/OpenObject.h"
#include "host/dxf/DxfDrawing.h"

namespace {

// tests/fixtures/value/values.dxf: CODE (A02) is right-justified on 50,20 and NAME (A01)
// left-justified at 0,10.
class FitPointTest : public testing::Test {
 protected:
  FitPointTest() {
    const char* pSourceDir = std::getenv("KY_SOURCE_DIR");
    std::string path = std::string(pSourceDir != nullptr ? pSourceDir : ".") + "/tests/fixtures/value/values.dxf";
    auto drawing = ky::dxf::openDxfDrawing(path);
    EXPECT_TRUE(static_cast<bool>(drawing)) << "cannot read " << path;
    // A failed read does not leave the constructor, so an empty database stands in and the lines
    // below still have a document to work on.
    m_pDocument =
        kyDocManagerPtr()->addDocument(drawing ? std::move(drawing.value()) : std::make_unique<KyDbDatabase>());
    m_pDocument->database()->getKyDbObjectId(m_nameId, false, KyDbHandle(0xA01));
    m_pDocument->database()->getKyDbObjectId(m_codeId, false, KyDbHandle(0xA02));
  }
  ~FitPointTest() override { kyDocManagerPtr()->closeDocument(m_pDocument); }

  // Sets normal and rotation together, so a call does not inherit either from the one before. The
  // alignment is adjusted last because it depends on both. A failed open returns from this helper
  // only, not from the calling test.
  void Rotate(KyDbObjectId id, double rotation, const KyGeVector3d& normal = KyGeVector3d::kZAxis) {
    KyDbAttribute* pAttribute = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(pAttribute, id, KyDb::kForWrite), Qarn::eOk);
    pAttribute->setNormal(normal);
    pAttribute->setRotation(rotation);
    pAttribute->adjustAlignment(nullptr);
    pAttribute->close();
  }

  KyApDocument* m_pDocument = nullptr;
  KyDbObjectId m_nameId;
  KyDbObjectId m_codeId;
};

void ExpectNear(const KyGePoint3d& actual, const KyGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}

// A right-justified text's baseline ends on its alignment point, whichever way it turns and
// whatever plane it lies in.
TEST_F(FitPointTest, RightJustifiedTextEndsOnItsAlignmentPoint) {
  struct Case {
    double rotation;
    KyGeVector3d normal;
  };
  // The tilted normal has length 1, since 0.36 + 0.64 = 1.
  const Case kCases[] = {{0.0, KyGeVector3d::kZAxis},
                         {std::numbers::pi / 2, KyGeVector3d::kZAxis},
                         {2.5, KyGeVector3d::kZAxis},
                         {0.0, {0.0, 0.0, -1.0}},
                         {2.5, {0.6, 0.0, 0.8}}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.rotation);
    Rotate(m_codeId, c.rotation, c.normal);
    KyGePoint3d point;
    ASSERT_TRUE(ComputeFitPoint(m_codeId, point));
    ExpectNear(point, KyGePoint3d{50.0, 20.0, 0.0});
  }
}

// A left text turned a quarter ends straight above its start, as far as it was long.
TEST_F(FitPointTest, RotationTurnsTheBaselineAboutTheStart) {
  KyGePoint3d unrotated;
  ASSERT_TRUE(ComputeFitPoint(m_nameId, unrotated));
  EXPECT_GT(unrotated.x, 0.0);
  ExpectNear(unrotated, KyGePoint3d{unrotated.x, 10.0, 0.0});
  Rotate(m_nameId, std::numbers::pi / 2);
  KyGePoint3d turned;
  ASSERT_TRUE(ComputeFitPoint(m_nameId, turned));
  // The start is 0,10, so a baseline of length 8 would end at 8,10 before the turn and at 0,18
  // after it.
  ExpectNear(turned, KyGePoint3d{0.0, 10.0 + unrotated.x, 0.0});
}

TEST_F(FitPointTest, UnknownObjectHasNoFitPoint) {
  // Nonzero coordinates show that a refused call leaves the caller's point untouched.
  KyGePoint3d point{1.0, 2.0, 3.0};
  EXPECT_FALSE(ComputeFitPoint(KyDbObjectId::kNull, point));
  ExpectNear(point, KyGePoint3d{1.0, 2.0, 3.0});
}

}  // namespace
