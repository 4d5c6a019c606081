/*
 * Checks the property lists that kydbEntGet builds for an entity name, and the status codes of the
 * conversions between names and object ids. The first test goes from id to name to list and
 * compares the groups with what the test drawing holds. The second feeds in names that stand for
 * no live entity and expects a null list. A list belongs to the caller, who releases it with
 * kyedRelRb.
 */
#include "host/ed/kyedEntGet.h"

#include <gtest/gtest.h>

#include <numbers>

#include "EditorTestDrawing.h"
#include "host/db/KyDbAttribute.h"
#include "host/db/OpenObject.h"
#include "host/ed/ResbufList.h"
#include "host/ed/kyedEntityName.h"

namespace {

using ky::ed::findGroup;

TEST(kyedEntGetTest, ListsCarryTypeNameInsertionPointAndRotation) {
  EditorTestDrawing drawing;
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, drawing.numberAttribute, KyDb::kForWrite), Qarn::eOk);
  // A quarter turn on one attribute makes its group 50 differ from the zeros of the others, so a
  // rotation that was never read from the entity would show.
  attribute->setRotation(std::numbers::pi / 2);
  attribute->close();

  struct Case {
    KyDbObjectId entity;
    const char16_t* type;
    const char16_t* name;  // group 2, or null when there is none
    KyGePoint3d insertion;
    double rotation;  // group 50, or -1 when there is none
  };
  const Case cases[] = {
      {drawing.nameAttribute, u"ATTRIB", u"NAME", {100, 110, 0}, 0.0},
      {drawing.numberAttribute, u"ATTRIB", u"NUMBER", {100, 120, 0}, std::numbers::pi / 2},
      {drawing.reference, u"INSERT", u"TITLE", {100, 100, 0}, 0.0},
      {drawing.line, u"LINE", nullptr, {0, 0, 0}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ky::toUtf8(c.type));
    ads_name name;
    ASSERT_EQ(kydbGetAdsName(name, c.entity), Qarn::eOk);
    resbuf* list = kydbEntGet(name);
    ASSERT_NE(list, nullptr);
    // The list begins with the entity's own name under code -1, and that name must lead back to
    // the id it was made from.
    EXPECT_EQ(list->restype, -1);
    EXPECT_EQ(ky::ed::idOfName(list->resval.rlname), c.entity);
    ASSERT_NE(findGroup(list, 0), nullptr);
    EXPECT_EQ(std::u16string(findGroup(list, 0)->resval.rstring), c.type);
    // Group 2 is the tag for an attribute and the block name for a reference. A line has neither,
    // so the group must be absent, not empty.
    const resbuf* group2 = findGroup(list, 2);
    EXPECT_EQ(group2 != nullptr, c.name != nullptr);
    if (group2 != nullptr && c.name != nullptr) {
      EXPECT_EQ(std::u16string(group2->resval.rstring), c.name);
    }
    // For the line this is its start point. The coordinates are whole numbers that pass through
    // without arithmetic, so exact comparison is sound.
    ASSERT_NE(findGroup(list, 10), nullptr);
    EXPECT_EQ(findGroup(list, 10)->resval.rpoint[0], c.insertion.x);
    EXPECT_EQ(findGroup(list, 10)->resval.rpoint[1], c.insertion.y);
    const resbuf* group50 = findGroup(list, 50);
    // A rotation of -1 in the table marks an entity without group 50, so presence is tested by the
    // sign; zero still means the group is there.
    EXPECT_EQ(group50 != nullptr, c.rotation >= 0);
    if (group50 != nullptr) {
      EXPECT_DOUBLE_EQ(group50->resval.rreal, c.rotation);
    }
    EXPECT_EQ(std::u16string(findGroup(list, 5)->resval.rstring), ky::toUtf16(EditorTestDrawing::handleOf(c.entity)));
    kyedRelRb(list);
  }
}

TEST(kyedEntGetTest, NamesOfNoLiveEntityGiveNoList) {
  EditorTestDrawing drawing;
  ads_name erased;
  // The name is taken while the line is alive and used after the erase, so what is tested is a
  // name that was once valid.
  ASSERT_EQ(kydbGetAdsName(erased, drawing.line), Qarn::eOk);
  KyDbEntity* line = nullptr;
  ASSERT_EQ(kydbOpenObject(line, drawing.line, KyDb::kForWrite), Qarn::eOk);
  ASSERT_EQ(line->erase(), Qarn::eOk);
  line->close();

  ads_name null = {0, 0};
  ads_name forged = {0x7FFF, 12345};
  EXPECT_EQ(kydbEntGet(erased), nullptr);
  EXPECT_EQ(kydbEntGet(null), nullptr);
  EXPECT_EQ(kydbEntGet(forged), nullptr);
  EXPECT_EQ(kydbEntGet(nullptr), nullptr);
  KyDbObjectId id;
  // The two failures are told apart: a zero name is a null id, while a nonzero name that matches
  // nothing is a key not found.
  EXPECT_EQ(kydbGetObjectId(id, null), Qarn::eNullObjectId);
  EXPECT_EQ(kydbGetObjectId(id, forged), Qarn::eKeyNotFound);
  EXPECT_EQ(kydbGetAdsName(null, KyDbObjectId::kNull), Qarn::eNullObjectId);
}

}  // namespace
