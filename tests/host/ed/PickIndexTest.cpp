/*
 * Checks that the pick index and a plain walk of the drawing name the same top-level entity at
 * each point of a grid. SetUp fills the shared drawing with awkward shapes, and
 * expectIndexAgreesWithWalk then puts both searches to the same points. The tests change the
 * drawing between comparisons: by an addition, by edits in a transaction and their rollback, by a
 * new circle in the block definition and by thousands of small edits. One test looks at the index
 * object itself, to see that it survives a single edit. Each comparison fetches the index through
 * currentPickIndex after the change, since an index held from before is stale until then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EditorTestDrawing.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbCurves.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/OpenObject.h"
#include "host/ed/HitTest.h"
#include "host/ed/PickIndex.h"

namespace {

// The test drawing, and around it references turned, scaled, mirrored and squashed, circles
// flat and tilted, and texts, so that the index's boxes meet every shape a pick measures.
class PickIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 24; ++i) addReference(i);
    KyDbObjectId space = drawing.database().modelSpaceId();
    // The radii grow from 3 to 8 while the centres stay 9 apart, so the later circles overlap: the
    // one at x = 58 reaches 63 and the next begins at 61. Points near there have more than one
    // candidate, and index and walk must settle on the same one.
    for (int i = 0; i < 6; ++i) EditorTestDrawing::append(space, new KyDbCircle({40.0 + 9 * i, 60.0, 0}, 3.0 + i));
    auto* tilted = new KyDbCircle({80, 20, 5}, 6);
    // The normal has length 1 (0.36 + 0.64) and leans towards y, so seen from above the circle is
    // an ellipse with half axes 6 along x and 6 * 0.8 = 4.8 along y.
    tilted->setNormal({0.0, 0.6, 0.8});
    EditorTestDrawing::append(space, tilted);
    auto* text = new KyDbText;
    text->setTextString(u"Section A-A");
    text->setHeight(2.5);
    text->setPosition({20, 160, 0});
    text->setRotation(0.7);
    EditorTestDrawing::append(space, text);
  }

  void addReference(int i) {
    // Six references to a row, 17 apart, and rows 23 apart: i = 0 stands at (30,30), i = 5 at
    // (115,30) and i = 6 at (30,53).
    auto* reference = new KyDbBlockReference({30.0 + 17 * (i % 6), 30.0 + 23 * (i / 6), 0}, drawing.block);
    reference->setRotation(0.4 * i);
    double scale = 0.5 + 0.25 * (i % 5);
    // The scale runs through 0.5 to 1.5 in steps of 0.25. References 3, 10 and 17 are mirrored in
    // x and each fourth one from 1 on is stretched in y; 17 is both, with factors (-1, 2, 1).
    reference->setScaleFactors({i % 7 == 3 ? -scale : scale, i % 4 == 1 ? 2 * scale : scale, 1.0});
    // This replaces the factors just set. An x scale of zero flattens the block onto a line and
    // gives a transform with no inverse, so a search cannot simply carry the point back into the
    // block.
    if (i == 11) reference->setScaleFactors({0.0, 1.0, 1.0});
    KyDbObjectId id = EditorTestDrawing::append(drawing.database().modelSpaceId(), reference);
    KyDbBlockReference* owner = nullptr;
    ASSERT_EQ(kydbOpenObject(owner, id, KyDb::kForWrite), Qarn::eOk);
    auto* attribute = new KyDbAttribute;
    attribute->setTag(u"SHEET");
    // Short and long texts give the attributes boxes of different widths.
    attribute->setTextString(i % 3 == 0 ? u"A1" : u"Revision B");
    attribute->setHeight(1.5);
    attribute->setRotation(0.4 * i);
    KyGePoint3d at{32.0 + 17 * (i % 6), 33.0 + 23 * (i / 6), 0};
    // The attribute is placed in drawing coordinates, 2 right and 3 up from the reference's
    // insertion point. It shares the reference's angle, but this offset is not turned or scaled
    // with it.
    attribute->setPosition(at);
    attribute->setAlignmentPoint(at);
    owner->appendAttribute(attribute);
    attribute->close();
    owner->close();
    references.push_back(id);
  }

  // Compares the index with the walk over a grid of points, with a step that puts points on
  // the lines at whole coordinates; returns how many points hit something.
  int expectIndexAgreesWithWalk(const char* when) {
    // The index is fetched anew for each comparison, which is what brings it up to date with the
    // changes made since the last one.
    ky::ed::PickIndex& index = ky::ed::currentPickIndex(drawing.database());
    EXPECT_TRUE(index.isCurrentFor(drawing.database())) << when;
    int hits = 0;
    // The range gives 137 values per axis, 18769 points in all. 1.25 is exact in binary, so each
    // fourth step lands exactly on a multiple of 5, such as y = 0.
    for (double x = -5.0; x <= 165.0; x += 1.25) {
      for (double y = -5.0; y <= 165.0; y += 1.25) {
        KyGePoint3d point{x, y, 0.0};
        KyDbObjectId walked = ky::ed::HitTester().topLevelAt(drawing.database(), point);
        KyDbObjectId indexed = index.topLevelAt(point);
        if (walked != indexed) {
          ADD_FAILURE() << when << ": at (" << x << ", " << y << ") the walk finds " << walked.handle().text()
                        << ", the index " << indexed.handle().text();
          // Stopping at the first difference keeps one wrong box from reporting thousands of
          // failures. The count returned is then partial.
          return hits;
        }
        hits += walked.isNull() ? 0 : 1;
      }
    }
    return hits;
  }

  EditorTestDrawing drawing;
  // Ids in the order of i, so a test can pick out a reference by its number.
  std::vector<KyDbObjectId> references;
};

TEST_F(PickIndexTest, FindsWhatTheWalkFindsAfterAnAdditionAnEditAndARollback) {
  EXPECT_GT(expectIndexAgreesWithWalk("as built"), 200) << "the points must hit enough to compare";
  EditorTestDrawing::append(drawing.database().modelSpaceId(), new KyDbLine({0, 140, 0}, {160, 10, 0}));
  // Counted after the line is added and before the transaction starts: the abort takes back what
  // the transaction did, not this line, so this is the count to return to.
  int before = expectIndexAgreesWithWalk("after an addition");

  KyDbTransactionManager& transactions = *drawing.database().transactionManager();
  transactions.startTransaction();
  KyDbObject* object = nullptr;
  ASSERT_EQ(transactions.getObject(object, references[5], KyDb::kForWrite), Qarn::eOk);
  // Reference 5 goes from (115,30) to (150,150), still inside the grid, so that both the place it
  // left and the place it reaches are compared.
  KyDbBlockReference::cast(object)->setPosition({150, 150, 0});
  ASSERT_EQ(transactions.getObject(object, drawing.nameAttribute, KyDb::kForWrite), Qarn::eOk);
  KyDbAttribute::cast(object)->setTextString(u"A much longer pump name");
  ASSERT_EQ(transactions.getObject(object, drawing.line, KyDb::kForWrite), Qarn::eOk);
  object->erase();
  // The transaction is still open here, so the index has to show edits that are not committed.
  expectIndexAgreesWithWalk("after an edit");

  transactions.abortTransaction();
  EXPECT_EQ(expectIndexAgreesWithWalk("after the rollback"), before);
}

TEST_F(PickIndexTest, FollowsAnEditWithoutBuildingAnew) {
  ky::ed::PickIndex* first = &ky::ed::currentPickIndex(drawing.database());
  // The address stands for the index's identity: without a change in between, a second request
  // returns the same object.
  EXPECT_EQ(&ky::ed::currentPickIndex(drawing.database()), first);
  std::uint64_t count = drawing.database().changeCount();
  KyDbLine* line = nullptr;
  ASSERT_EQ(kydbOpenObject(line, drawing.line, KyDb::kForWrite), Qarn::eOk);
  line->setEndPoint({10, 50, 0});
  line->close();
  EXPECT_NE(drawing.database().changeCount(), count);
  // The edit alone does not update the index. It stays out of date until currentPickIndex is
  // called again, which is why the next check makes that call before topLevelAt is used.
  EXPECT_FALSE(first->isCurrentFor(drawing.database()));
  EXPECT_EQ(&ky::ed::currentPickIndex(drawing.database()), first) << "an edit of one entity is followed";
  EXPECT_EQ(first->topLevelAt({10, 50, 0}), drawing.line);
}

// What the index does not follow, it builds anew: a block definition every reference draws, and
// more changes than the database keeps a record of.
TEST_F(PickIndexTest, FindsWhatTheWalkFindsAfterChangesItCannotFollow) {
  ky::ed::currentPickIndex(drawing.database());
  // The circle goes into the block itself, so one append changes the extents of all the references
  // that draw it.
  EditorTestDrawing::append(drawing.block, new KyDbCircle({0, 0, 0}, 8.0));
  expectIndexAgreesWithWalk("after a change of the block definition");

  for (int i = 0; i < 5000; ++i) {
    KyDbLine* line = nullptr;
    ASSERT_EQ(kydbOpenObject(line, drawing.line, KyDb::kForWrite), Qarn::eOk);
    // The end point's x runs from 10 to 99 and starts over, so successive edits differ. The last,
    // i = 4999, leaves the line ending at (59,50).
    line->setEndPoint({10.0 + i % 90, 50, 0});
    line->close();
  }
  expectIndexAgreesWithWalk("after many changes");
}

}  // namespace
