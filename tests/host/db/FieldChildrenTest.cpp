#include <gtest/gtest.h>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

// A field that goes takes the children it owns with it; a rollback brings them all back, so no
// child is ever left whose owner is gone.
class FieldChildrenTest : public DrawingTest {
 protected:
  // Attaches a text field with two children to the first attribute; returns field and children.
  std::vector<KyDbObjectId> attachStamp() {
    KyDbAttribute* attribute = nullptr;
    EXPECT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
    auto* field = new KyDbField(u"%<\\KyVar Filename>% / %<\\KyVar Date>%", true);
    KyDbObjectId fieldId;
    EXPECT_EQ(attribute->setField(u"TEXT", field, fieldId), Qarn::eOk);
    std::vector<KyDbObjectId> ids{fieldId, field->childId(0), field->childId(1)};
    field->close();
    attribute->close();
    return ids;
  }

  static std::vector<bool> erased(const std::vector<KyDbObjectId>& ids) {
    std::vector<bool> states;
    for (KyDbObjectId id : ids) states.push_back(id.isErased());
    return states;
  }
};

TEST_F(FieldChildrenTest, ChildrenGoWithTheirFieldAndComeBackOnRollback) {
  const std::vector<bool> kAll(3, true);
  const std::vector<bool> kNone(3, false);
  const struct {
    const char* name;
    void (*change)(KyDbAttribute& attribute);
  } kCases[] = {
      {"removed", [](KyDbAttribute& attribute) { EXPECT_EQ(attribute.removeField(u"TEXT"), Qarn::eOk); }},
      {"replaced",
       [](KyDbAttribute& attribute) {
         auto* other = new KyDbField(u"\\KyVar Filename");
         EXPECT_EQ(attribute.setField(u"TEXT", other), Qarn::eOk);
         other->close();
       }},
  };
  for (const auto& testCase : kCases) {
    std::vector<KyDbObjectId> stamp = attachStamp();
    ASSERT_EQ(erased(stamp), kNone) << testCase.name;
    KyDbTransaction* transaction = transactions().startTransaction();
    KyDbObject* opened = nullptr;
    ASSERT_EQ(transaction->getObject(opened, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
    testCase.change(*KyDbAttribute::cast(opened));
    EXPECT_EQ(erased(stamp), kAll) << testCase.name;
    ASSERT_EQ(transactions().abortTransaction(), Qarn::eOk);
    EXPECT_EQ(erased(stamp), kNone) << testCase.name;
  }
}

}  // namespace
}  // namespace ky::db::test
