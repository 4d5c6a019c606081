/*
 * Checks symbol tables through layers, text styles and linetypes: iteration, lookup by name,
 * renaming and record flags. Records are added by the fixture, erased or renamed while open for
 * write, and then looked up again through the table. Lookups ignore case, and an erased record
 * stays in its table but gives up its name, which most of the lookup checks build on.
 */
#include <gtest/gtest.h>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

// Adds helpers that erase a layer and list the layer names in table order.
class SymbolTableTest : public DrawingTest {
 protected:
  void eraseLayer(KyDbObjectId id) {
    KyDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(kydbOpenObject(layer, id, KyDb::kForWrite), Qarn::eOk);
    layer->erase();
    layer->close();
  }

  // skipDeleted has to go to both newIterator and step, since one settles the first record and the
  // other those that follow.
  std::vector<std::u16string> layerNames(bool skipDeleted) {
    KyDbLayerTable* table = nullptr;
    EXPECT_EQ(db().getSymbolTable(table, KyDb::kForRead), Qarn::eOk);
    KyDbLayerTableIterator* iterator = nullptr;
    EXPECT_EQ(table->newIterator(iterator, true, skipDeleted), Qarn::eOk);
    std::vector<std::u16string> names;
    for (; !iterator->done(); iterator->step(true, skipDeleted)) {
      KyDbLayerTableRecord* layer = nullptr;
      // The last argument lets erased records open as well; without it they would be passed over
      // here and the two listings could not differ.
      if (iterator->getRecord(layer, KyDb::kForRead, true) != Qarn::eOk) continue;
      KyString name;
      layer->getName(name);
      names.push_back(name.str());
      layer->close();
    }
    delete iterator;
    table->close();
    return names;
  }
};

TEST_F(SymbolTableTest, IteratorsSkipErasedRecordsWhenAsked) {
  KyDbObjectId first = addLayer(u"First");
  addLayer(u"Second");
  eraseLayer(first);
  EXPECT_EQ(layerNames(true), (std::vector<std::u16string>{u"0", u"Notes", u"Second"}));
  // The erased layer keeps its place between Notes and Second.
  EXPECT_EQ(layerNames(false), (std::vector<std::u16string>{u"0", u"Notes", u"First", u"Second"}));
}

TEST_F(SymbolTableTest, GetAtIgnoresCaseAndErasedRecords) {
  KyDbObjectId erased = addLayer(u"Gone");
  eraseLayer(erased);
  auto* table = ky::db::peek<KyDbLayerTable>(db().layerTableId());
  KyDbObjectId id;
  EXPECT_EQ(table->getAt(u"notes", id), Qarn::eOk);
  EXPECT_EQ(table->getAt(u"GONE", id), Qarn::eKeyNotFound);
  // Passing true lets the search find erased records, which the plain lookup above treats as
  // absent.
  EXPECT_EQ(table->getAt(u"GONE", id, true), Qarn::eOk);
  EXPECT_EQ(id, erased);
  KyDbObjectId again = addLayer(u"gone");
  EXPECT_EQ(table->getAt(u"Gone", id), Qarn::eOk);
  EXPECT_EQ(id, again) << "a new record may take the name of an erased one";
  // Differs from the fixture's Notes layer in case alone, which is enough to be refused. A refused
  // record still belongs to the test, so it is deleted at the end.
  auto* duplicate = new KyDbLayerTableRecord();
  duplicate->setName(u"NOTES");
  KyDbLayerTable* writable = nullptr;
  ASSERT_EQ(db().getSymbolTable(writable, KyDb::kForWrite), Qarn::eOk);
  EXPECT_EQ(writable->add(duplicate), Qarn::eDuplicateKey);
  // A local record is fine here because a record without a name is refused and the table does not
  // take it.
  KyDbLayerTableRecord unnamed;
  EXPECT_EQ(writable->add(&unnamed), Qarn::eInvalidInput);
  writable->close();
  delete duplicate;
}

TEST_F(SymbolTableTest, RenamedRecordsAreFoundByTheirNewName) {
  KyDbObjectId id = addLayer(u"Old");
  KyDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(kydbOpenObject(layer, id, KyDb::kForWrite), Qarn::eOk);
  // The rename is held to the same rule as an add: Notes is taken, so the call fails and the
  // record can still be given another name.
  EXPECT_EQ(layer->setName(u"Notes"), Qarn::eDuplicateKey);
  EXPECT_EQ(layer->setName(u"New"), Qarn::eOk);
  layer->close();
  auto* table = ky::db::peek<KyDbLayerTable>(db().layerTableId());
  EXPECT_TRUE(table->has(u"new"));
  // The old name must stop matching, not just the new one start.
  EXPECT_FALSE(table->has(u"Old"));
}

TEST_F(SymbolTableTest, NamesRecordsFlagsAndDependence) {
  // The bar in the name is what makes the record dependent; Plain, added below without one, is
  // not.
  KyDbObjectId id = addLayer(u"XREF|Walls");
  auto* layer = ky::db::peek<KyDbLayerTableRecord>(id);
  EXPECT_TRUE(layer->isDependent());
  KyChar* name = nullptr;
  ASSERT_EQ(layer->getName(name), Qarn::eOk);
  EXPECT_EQ(std::u16string(name), u"XREF|Walls");
  kyutDelString(name);
  EXPECT_FALSE(ky::db::peek<KyDbLayerTableRecord>(addLayer(u"Plain"))->isDependent());
  EXPECT_TRUE(ky::db::peek<KyDbLayerTableRecord>(addLayer(u"Locked", true))->isLocked());

  KyDbObjectId style = addStyle(u"Upright", 2.5);
  KyDbTextStyleTableRecord* record = nullptr;
  ASSERT_EQ(kydbOpenObject(record, style, KyDb::kForWrite), Qarn::eOk);
  record->setIsVertical(true);
  // Writing the flag bits must not disturb the vertical setting made just before, nor turn the
  // style into a shape file.
  record->setFlagBits(0x06);
  EXPECT_EQ(record->isVertical(), 1);
  EXPECT_EQ(record->isShapeFile(), 0);
  EXPECT_DOUBLE_EQ(record->textSize(), 2.5);
  record->close();
}

TEST_F(SymbolTableTest, DefaultDrawingHasWhatDrawingsNeed) {
  auto* linetypes = ky::db::peek<KyDbLinetypeTable>(db().linetypeTableId());
  // The lookup ignores case, so these spellings match however the records write their names.
  for (const KyChar* name : {u"BYLAYER", u"BYBLOCK", u"CONTINUOUS"}) EXPECT_TRUE(linetypes->has(name)) << toUtf8(name);
  EXPECT_FALSE(db().textstyle().isNull());
  EXPECT_FALSE(db().modelSpaceId().isNull());
  EXPECT_FALSE(db().paperSpaceId().isNull());
  EXPECT_EQ(std::u16string(kydbGetReservedString(KyDb::kByLayer, false)), u"ByLayer");
  EXPECT_EQ(std::u16string(kydbGetReservedString(KyDb::kContinuous, true)), u"Continuous");
  // The count lies one past the last reserved string, and a value out of range gives an empty
  // string.
  EXPECT_EQ(std::u16string(kydbGetReservedString(KyDb::kReservedStringCount, true)), u"");
}

}  // namespace
}  // namespace ky::db::test
