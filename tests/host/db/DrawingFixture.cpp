/*
 * Gives each test a new document holding a layer, a block with two attribute definitions and a
 * reference to that block. The helpers share one pattern: open the owner for write, add the new
 * object, close both and return the id. They check with EXPECT because ASSERT cannot be used in a
 * function that returns a value.
 */
#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {

// Faults are cleared first, so a plan left by an earlier test cannot hit the calls below. The
// block comes before the reference, which needs its id.
void DrawingTest::SetUp() {
  clearFaults();
  m_document = kyDocManagerPtr()->addDocument(std::make_unique<KyDbDatabase>());
  addLayer(u"Notes");
  m_block = addBlock(u"TITLE", {u"NAME", u"DATE"});
  m_reference = addReference(m_block, {u"NAME", u"DATE"});
}

// Clears the faults before closing, so an unused plan cannot disturb the close or the next test.
void DrawingTest::TearDown() {
  clearFaults();
  kyDocManagerPtr()->closeDocument(m_document);
}

KyDbObjectId DrawingTest::addLayer(const KyChar* name, bool locked) {
  KyDbLayerTable* table = nullptr;
  EXPECT_EQ(db().getSymbolTable(table, KyDb::kForWrite), Qarn::eOk);
  auto* layer = new KyDbLayerTableRecord();
  layer->setName(name);
  layer->setIsLocked(locked);
  KyDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Qarn::eOk);
  layer->close();
  table->close();
  return id;
}

KyDbObjectId DrawingTest::addStyle(const KyChar* name, double textSize) {
  KyDbTextStyleTable* table = nullptr;
  EXPECT_EQ(db().getSymbolTable(table, KyDb::kForWrite), Qarn::eOk);
  auto* style = new KyDbTextStyleTableRecord();
  style->setName(name);
  style->setTextSize(textSize);
  KyDbObjectId id;
  EXPECT_EQ(table->add(id, style), Qarn::eOk);
  style->close();
  table->close();
  return id;
}

KyDbObjectId DrawingTest::addBlock(const KyChar* name, const std::vector<std::u16string>& tags) {
  KyDbBlockTable* table = nullptr;
  EXPECT_EQ(db().getSymbolTable(table, KyDb::kForWrite), Qarn::eOk);
  auto* block = new KyDbBlockTableRecord();
  block->setName(name);
  KyDbObjectId id;
  EXPECT_EQ(table->add(id, block), Qarn::eOk);
  table->close();
  // Gives the block one entity that is not an attribute definition, so a block with two tags holds
  // three entities, the line first.
  auto* line = new KyDbLine({0, 0, 0}, {100, 0, 0});
  EXPECT_EQ(block->appendKyDbEntity(line), Qarn::eOk);
  line->close();
  for (const std::u16string& tag : tags) {
    auto* definition = new KyDbAttributeDefinition();
    definition->setTag(tag.c_str());
    definition->setPrompt((u"Prompt " + tag).c_str());
    KyDbObjectId definitionId;
    EXPECT_EQ(block->appendKyDbEntity(definitionId, definition), Qarn::eOk);
    definition->close();
  }
  block->close();
  return id;
}

// The reference is appended first, which closes it, and is then opened again by its id to take the
// attributes.
KyDbObjectId DrawingTest::addReference(KyDbObjectId block, const std::vector<std::u16string>& tags) {
  KyDbObjectId id = appendToModelSpace(new KyDbBlockReference({10, 20, 0}, block));
  KyDbBlockReference* reference = nullptr;
  EXPECT_EQ(kydbOpenObject(reference, id, KyDb::kForWrite), Qarn::eOk);
  double y = 0.0;
  for (const std::u16string& tag : tags) {
    auto* attribute = new KyDbAttribute();
    attribute->setTag(tag.c_str());
    attribute->setTextString((u"value " + tag).c_str());
    // The attributes are stacked 5 units apart: the first is at (10, 20), the second at (10, 25).
    attribute->setPosition({10, 20 + y, 0});
    y += 5.0;
    KyDbObjectId attributeId;
    EXPECT_EQ(reference->appendAttribute(attributeId, attribute), Qarn::eOk);
    attribute->close();
    // The list grows with every call. Entries 0 and 1 are NAME and DATE from SetUp, and those of a
    // reference added later follow them.
    m_attributes.push_back(attributeId);
  }
  reference->close();
  return id;
}

// Closes the entity it is given, so the caller must open it again through the returned id before
// using it.
KyDbObjectId DrawingTest::appendToModelSpace(KyDbEntity* entity) {
  KyDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(kydbOpenObject(space, db().modelSpaceId(), KyDb::kForWrite), Qarn::eOk);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, entity), Qarn::eOk);
  entity->close();
  space->close();
  return id;
}

}  // namespace ky::db::test
