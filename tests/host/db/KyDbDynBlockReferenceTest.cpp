/*
 * Links an anonymous block to a dynamic definition, then draws references to the anonymous block,
 * the definition itself and an ordinary block, and checks how each is resolved.
 */
#include <gtest/gtest.h>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

using DynBlockReferenceTest = DrawingTest;

TEST_F(DynBlockReferenceTest, AnonymousRepresentationLeadsToTheDynamicDefinition) {
  KyDbObjectId dynamic = addBlock(u"DOOR", {u"WIDTH"});
  KyDbObjectId anonymous = addBlock(u"*U7", {u"WIDTH"});
  KyDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(kydbOpenObject(block, dynamic, KyDb::kForWrite), Qarn::eOk);
  block->setIsDynamicDefinition(true);
  block->close();
  ASSERT_EQ(kydbOpenObject(block, anonymous, KyDb::kForWrite), Qarn::eOk);
  // This link is what leads from *U7 back to DOOR.
  block->setDynamicDefinitionId(dynamic);
  EXPECT_TRUE(block->isAnonymous());
  block->close();

  struct Case {
    KyDbObjectId drawn;
    bool dynamic;
    KyDbObjectId definition;
  };
  // For *U7 the definition is DOOR while the anonymous record stays *U7; for the ordinary block
  // both are the block itself.
  const Case cases[] = {{anonymous, true, dynamic}, {dynamic, true, dynamic}, {m_block, false, m_block}};
  for (const Case& c : cases) {
    KyDbDynBlockReference reference(addReference(c.drawn, {u"WIDTH"}));
    EXPECT_EQ(reference.isDynamicBlock(), c.dynamic);
    EXPECT_EQ(reference.dynamicBlockTableRecord(), c.definition);
    EXPECT_EQ(reference.anonymousBlockTableRecord(), c.drawn);
  }
  // A null id is accepted and counts as not dynamic.
  EXPECT_FALSE(KyDbDynBlockReference(KyDbObjectId::kNull).isDynamicBlock());
}

}  // namespace
}  // namespace ky::db::test
