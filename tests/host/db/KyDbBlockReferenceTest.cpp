/*
 * Checks how block references and block definitions show their contents: which erased entries
 * their iterators still give, how far a property set on a reference reaches, and which objects
 * offer the annotative extension. The tests change the fixture's drawing through opened objects,
 * close them, and then look at the result through a new iterator or by peeking. Iterators belong
 * to the test, which deletes them.
 */
#include <gtest/gtest.h>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

using BlockReferenceTest = DrawingTest;

TEST_F(BlockReferenceTest, AttributeIteratorKeepsTheReferenceOrderAndShowsErasedOnes) {
  KyDbAttribute* erased = nullptr;
  ASSERT_EQ(kydbOpenObject(erased, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  erased->erase();
  erased->close();
  KyDbBlockReference* reference = nullptr;
  ASSERT_EQ(kydbOpenObject(reference, m_reference, KyDb::kForRead), Qarn::eOk);
  // Unlike the block iterator tested below, this one still gives the id of an erased entry, so the
  // failure appears at the open, in first place.
  KyDbObjectIterator* iterator = reference->attributeIterator();
  std::vector<Qarn::ErrorStatus> statuses;
  for (; !iterator->done(); iterator->step()) {
    KyDbAttribute* attribute = nullptr;
    statuses.push_back(kydbOpenObject(attribute, iterator->objectId(), KyDb::kForRead));
    // The open of the erased attribute fails and leaves the pointer null, so there is nothing to
    // close.
    if (attribute != nullptr) attribute->close();
  }
  delete iterator;
  reference->close();
  EXPECT_EQ(statuses, (std::vector<Qarn::ErrorStatus>{Qarn::eWasErased, Qarn::eOk}));
}

TEST_F(BlockReferenceTest, BlockIteratorSkipsErasedEntities) {
  KyDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(kydbOpenObject(block, m_block, KyDb::kForRead), Qarn::eOk);
  KyDbBlockTableRecordIterator* iterator = nullptr;
  ASSERT_EQ(block->newIterator(iterator), Qarn::eOk);
  KyDbObjectId firstDefinition;
  for (; !iterator->done(); iterator->step()) {
    KyDbObjectId id;
    iterator->getEntityId(id);
    // The class is asked of the id, so no entity has to be opened to find the first attribute
    // definition.
    if (id.objectClass()->isDerivedFrom(KyDbAttributeDefinition::desc())) {
      firstDefinition = id;
      break;
    }
  }
  delete iterator;
  block->close();
  KyDbEntity* definition = nullptr;
  ASSERT_EQ(kydbOpenKyDbEntity(definition, firstDefinition, KyDb::kForWrite), Qarn::eOk);
  definition->erase();
  definition->close();

  ASSERT_EQ(kydbOpenObject(block, m_block, KyDb::kForRead), Qarn::eOk);
  ASSERT_EQ(block->newIterator(iterator), Qarn::eOk);
  std::vector<std::u16string> tags;
  for (; !iterator->done(); iterator->step()) {
    KyDbEntity* entity = nullptr;
    // getEntity opens the entity it returns, so each round must close it, whether or not it is an
    // attribute definition.
    ASSERT_EQ(iterator->getEntity(entity, KyDb::kForRead), Qarn::eOk);
    if (auto* attdef = KyDbAttributeDefinition::cast(entity)) tags.push_back(attdef->tagConst());
    entity->close();
  }
  delete iterator;
  EXPECT_EQ(tags, std::vector<std::u16string>{u"DATE"});
  // Still true because the DATE definition remains after the other was erased.
  EXPECT_TRUE(block->hasAttributeDefinitions());
  block->close();
}

// The second argument decides whether attributes follow. Layer, linetype scale and visibility are
// set with true and turn up on the attribute; color index 5 is set with false, so the attribute
// stays by layer.
TEST_F(BlockReferenceTest, PropertiesReachAttributesWithSubentities) {
  KyDbBlockReference* reference = nullptr;
  ASSERT_EQ(kydbOpenObject(reference, m_reference, KyDb::kForWrite), Qarn::eOk);
  EXPECT_EQ(reference->setLayer(u"Notes", true), Qarn::eOk);
  EXPECT_EQ(reference->setColorIndex(5, false), Qarn::eOk);
  EXPECT_EQ(reference->setLinetypeScale(2.0, true), Qarn::eOk);
  EXPECT_EQ(reference->setVisibility(KyDb::kInvisible, true), Qarn::eOk);
  // A refused layer name changes nothing: the attribute is still on Notes when it is read below.
  EXPECT_EQ(reference->setLayer(u"Missing"), Qarn::eKeyNotFound);
  EXPECT_EQ(reference->setLineWeight(static_cast<KyDb::LineWeight>(17)), Qarn::eInvalidInput);
  reference->close();
  auto* attribute = ky::db::peek<KyDbAttribute>(m_attributes[1]);
  // layer() hands out a string that the caller must free, so it is compared first and deleted
  // after.
  KyChar* layer = attribute->layer();
  EXPECT_EQ(std::u16string(layer), u"Notes");
  kyutDelString(layer);
  EXPECT_TRUE(attribute->color().isByLayer());
  EXPECT_EQ(attribute->linetypeScale(), 2.0);
  EXPECT_EQ(attribute->visibility(), KyDb::kInvisible);
}

TEST_F(BlockReferenceTest, AnnotativeExtensionIsOfferedWhereItBelongs) {
  auto* reference = ky::db::peek<KyDbBlockReference>(m_reference);
  auto* extension = KyDbAnnotativeObjectPE::cast(reference->queryX(KyDbAnnotativeObjectPE::desc()));
  ASSERT_NE(extension, nullptr);
  EXPECT_FALSE(extension->annotative(reference));
  // The reference was only peeked at, not opened for write, so the extension can be asked but
  // refuses to set.
  EXPECT_EQ(extension->setAnnotative(reference, true), Qarn::eNotOpenForWrite);
  // The extension depends on the class: the block's first entity gets null from queryX, while the
  // reference above and the text style below get one.
  KyDbObject* line = ky::db::peekObject(ky::db::peek<KyDbBlockTableRecord>(m_block)->entityIds()[0]);
  EXPECT_EQ(line->queryX(KyDbAnnotativeObjectPE::desc()), nullptr);
  EXPECT_NE(ky::db::peekObject(db().textstyle())->queryX(KyDbAnnotativeObjectPE::desc()), nullptr);
}

}  // namespace
}  // namespace ky::db::test
