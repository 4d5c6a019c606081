/*
 * Checks the implied selection, the entities picked before a command starts, and the selection
 * sets made from it. setPickfirstByHandles stores the entities or returns an error text, kyedSSGet
 * turns them into a set, and the set is then measured, read by index and freed. The selection is
 * kept outside the drawing, so the tests also cover entities erased, and a drawing closed, after
 * it was made.
 */
#include "host/ed/kyedSelection.h"

#include <gtest/gtest.h>

#include "EditorTestDrawing.h"
#include "host/db/KyDbEntity.h"
#include "host/db/OpenObject.h"
#include "host/ed/kyedEntityName.h"

namespace {

std::u16string handle(KyDbObjectId id) { return ky::toUtf16(EditorTestDrawing::handleOf(id)); }

TEST(kyedSelectionTest, ImpliedSelectionHoldsTheLivePickfirstEntities) {
  EditorTestDrawing drawing;
  ASSERT_EQ(ky::ed::setPickfirstByHandles({handle(drawing.reference), handle(drawing.line)}), "");
  KyDbEntity* line = nullptr;
  ASSERT_EQ(kydbOpenObject(line, drawing.line, KyDb::kForWrite), Qarn::eOk);
  // The erase comes after the line was selected and before the set is made, so the dead entity has
  // to be dropped along the way.
  line->erase();
  line->close();

  ads_name set;
  ASSERT_EQ(kyedSSGet(u"_I", nullptr, nullptr, nullptr, set), RTNORM);
  std::int32_t length = 0;
  ASSERT_EQ(kyedSSLength(set, &length), RTNORM);
  EXPECT_EQ(length, 1) << "the erased line is no longer selected";
  ads_name member;
  ASSERT_EQ(kyedSSName(set, 0, member), RTNORM);
  EXPECT_EQ(ky::ed::idOfName(member), drawing.reference);
  // Valid indexes run from 0 to length - 1, so with one member both 1 and -1 are refused.
  EXPECT_EQ(kyedSSName(set, 1, member), RTERROR);
  EXPECT_EQ(kyedSSName(set, -1, member), RTERROR);
  EXPECT_EQ(kyedSSLength(member, &length), RTERROR) << "an entity name is not a set";
  EXPECT_EQ(kyedSSFree(set), RTNORM);
  // Freeing ends the set's name: a second free and a later length query are errors, and the count
  // shows that no set remains.
  EXPECT_EQ(kyedSSFree(set), RTERROR);
  EXPECT_EQ(kyedSSLength(set, &length), RTERROR);
  EXPECT_EQ(ky::ed::selectionSetCount(), 0u);
}

TEST(kyedSelectionTest, EmptyPickfirstOrAnotherModeGivesNoSet) {
  EditorTestDrawing drawing;
  ads_name set;
  ASSERT_EQ(ky::ed::setPickfirstByHandles({}), "");
  EXPECT_EQ(kyedSSGet(u"_I", nullptr, nullptr, nullptr, set), RTERROR);
  // Something is selected now, so the refusals that follow are due to the mode and not to an empty
  // selection.
  ASSERT_EQ(ky::ed::setPickfirstByHandles({handle(drawing.line)}), "");
  EXPECT_EQ(kyedSSGet(u"_X", nullptr, nullptr, nullptr, set), RTERROR);
  EXPECT_EQ(kyedSSGet(nullptr, nullptr, nullptr, nullptr, set), RTERROR);
  // A refused kyedSSGet leaves no set behind for the caller to free.
  EXPECT_EQ(ky::ed::selectionSetCount(), 0u);
}

TEST(kyedSelectionTest, HandlesThatAreNotEntitiesAreRefusedAndChangeNothing) {
  EditorTestDrawing drawing;
  ASSERT_EQ(ky::ed::setPickfirstByHandles({handle(drawing.line)}), "");
  // The first handle is good, yet nothing is taken from the list: either all handles are entities
  // or the old selection stays.
  EXPECT_EQ(ky::ed::setPickfirstByHandles({handle(drawing.reference), u"FFFFF"}),
            "no entity with handle FFFFF in the drawing");
  EXPECT_EQ(ky::ed::setPickfirstByHandles({u"not hex"}), "no entity with handle not hex in the drawing");
  // The block definition has a real handle in the drawing but is not an entity, so it gets the
  // same message as an unknown one.
  EXPECT_EQ(ky::ed::setPickfirstByHandles({handle(drawing.block)}),
            "no entity with handle " + EditorTestDrawing::handleOf(drawing.block) + " in the drawing");
  EXPECT_EQ(ky::ed::pickfirst(), std::vector<KyDbObjectId>{drawing.line});
}

TEST(kyedSelectionTest, PickfirstOfAClosedDrawingSelectsNothing) {
  {
    EditorTestDrawing drawing;
    ASSERT_EQ(ky::ed::setPickfirstByHandles({handle(drawing.line)}), "");
  }
  ads_name set;
  EXPECT_TRUE(ky::ed::pickfirst().empty());
  EXPECT_EQ(kyedSSGet(u"_I", nullptr, nullptr, nullptr, set), RTERROR);
}

}  // namespace
