/*
 * Builds databases the way a reader does and checks handles, ownership, order and the change
 * count. An object is added under its file handle, stays open for write, is adopted by its owner
 * and is then closed; completeDrawing comes last and fills in what is absent. Further tests cover
 * a handle that is already taken, the change count across writes and rollbacks, and plot style
 * names read from the drawing's dictionaries.
 */
#include <gtest/gtest.h>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

// The way a file reader builds a drawing: objects with their file handles, references read
// before their objects, owners adopting what was added, then what the file lacked.
TEST(DatabaseFromFile, KeepsFileHandlesAndCompletesTheRest) {
  HostWorkScope hostWork;
  // With false the database starts without its tables, as the null layer table id below shows, so
  // the objects added here can take those places.
  KyDbDatabase database(false);
  EXPECT_TRUE(database.layerTableId().isNull());

  KyDbObjectId forward;
  // Passing true creates an id for a handle that has no object yet. The id is not valid until a
  // record is added under the same handle 0x40, and then both ids are equal.
  ASSERT_EQ(database.getKyDbObjectId(forward, true, KyDbHandle(0x40)), Qarn::eOk);
  EXPECT_FALSE(forward.isValid());

  KyDbObjectId layers;
  ASSERT_EQ(database.addKyDbObject(layers, new KyDbLayerTable(), KyDbHandle(0x2)), Qarn::eOk);
  EXPECT_EQ(database.layerTableId(), layers);
  auto* walls = new KyDbLayerTableRecord();
  walls->setName(u"Walls");
  KyDbObjectId wallsId;
  ASSERT_EQ(database.addKyDbObject(wallsId, walls, KyDbHandle(0x40)), Qarn::eOk);
  EXPECT_EQ(wallsId, forward) << "the forward reference now names the record";
  KyDbLayerTable* table = ky::db::peek<KyDbLayerTable>(layers);
  KyDbObjectId adopted;
  // The record is already in the database, so the table takes it over under its existing id and
  // becomes its owner.
  ASSERT_EQ(table->add(adopted, walls), Qarn::eOk) << "the table is still open for write from its add";
  EXPECT_EQ(adopted, wallsId);
  EXPECT_EQ(walls->ownerId(), layers);
  walls->close();
  table->close();
  // The same call is refused once the table is closed.
  EXPECT_EQ(table->add(walls), Qarn::eNotOpenForWrite);

  auto* other = new KyDbOtherTable();
  other->setTableName("VPORT");
  KyDbObjectId otherId;
  ASSERT_EQ(database.addKyDbObject(otherId, other, KyDbHandle(0x8)), Qarn::eOk);
  other->close();
  KyDbObjectId root;
  ASSERT_EQ(database.addKyDbObject(root, new KyDbDictionary(), KyDbHandle(0xC)), Qarn::eOk);
  ky::db::peekObject(root)->close();

  // Runs after the objects are in. It takes the dictionary added under 0xC as the root, keeps the
  // tables in the order they were added, and supplies the missing layer 0 and model space.
  database.completeDrawing();
  EXPECT_EQ(database.namedObjectsDictionaryId(), root);
  EXPECT_EQ(database.tableOrder().front(), layers);
  EXPECT_EQ(database.tableOrder()[1], otherId);
  EXPECT_TRUE(table->has(u"0"));
  EXPECT_FALSE(database.modelSpaceId().isNull());
  // The next handle to give out has to lie above 0x40, the highest one the test used, or a new
  // object could collide with Walls.
  EXPECT_GT(database.handseed().value(), 0x40u);
  KyDbObjectId found;
  EXPECT_EQ(database.getKyDbObjectId(found, false, KyDbHandle(0x40)), Qarn::eOk);
  EXPECT_EQ(found, wallsId);
}

TEST(DatabaseFromFile, ObjectOrderKeepsWhatIsNotModelled) {
  KyDbDatabase database;
  // A default database already holds objects, so the test measures growth by one and not a fixed
  // count.
  std::size_t before = database.objectOrder().size();
  auto* unknown = new KyDbUnknownObject("XRECORD");
  unknown->setRawTags({{280, "1"}, {1, "kept"}});
  KyDbObjectId id;
  ASSERT_EQ(database.addKyDbObject(id, unknown, KyDbHandle(0x9A)), Qarn::eOk);
  unknown->setOwnerId(database.namedObjectsDictionaryId());
  unknown->close();
  ASSERT_EQ(database.objectOrder().size(), before + 1);
  EXPECT_EQ(database.objectOrder().back(), id);
  auto* copy = ky::db::peek<KyDbUnknownObject>(id);
  EXPECT_EQ(copy->typeName(), "XRECORD");
  // The second tag is the one with group 1, so the raw tags come back in their order.
  EXPECT_EQ((*std::next(copy->rawTags().begin())).value, "kept");
}

TEST(DatabaseFromFile, OwnersTakeObjectsWithTheirFileHandles) {
  HostWorkScope hostWork;
  KyDbDatabase database;
  KyDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(kydbOpenObject(space, database.modelSpaceId(), KyDb::kForWrite), Qarn::eOk);
  auto* reference = new KyDbBlockReference();
  KyDbObjectId referenceId;
  ASSERT_EQ(space->appendKyDbEntity(referenceId, reference, KyDbHandle(0x2A0)), Qarn::eOk);
  auto* attribute = new KyDbAttribute();
  attribute->setTag(u"A");
  KyDbObjectId attributeId;
  // The reference is still open for write from its append, which lets it take the attribute.
  ASSERT_EQ(reference->appendAttribute(attributeId, attribute, KyDbHandle(0x2A1)), Qarn::eOk);
  attribute->close();
  auto* clash = new KyDbLine();
  KyDbObjectId clashId;
  // Handle 0x2A0 already belongs to the reference. The refused line gets no slot, so the test
  // still owns it and deletes it.
  EXPECT_EQ(space->appendKyDbEntity(clashId, clash, KyDbHandle(0x2A0)), Qarn::eDuplicateKey);
  EXPECT_EQ(clash->slot(), nullptr) << "a refused entity stays the caller's";
  delete clash;
  reference->close();
  space->close();
  EXPECT_EQ(referenceId.handle(), KyDbHandle(0x2A0));
  EXPECT_EQ(attributeId.handle(), KyDbHandle(0x2A1));
  EXPECT_EQ(ky::db::peek<KyDbBlockReference>(referenceId)->attributeIds(), std::vector<KyDbObjectId>{attributeId});
  EXPECT_EQ(ky::db::peek<KyDbBlockTableRecord>(database.modelSpaceId())->entityIds().back(), referenceId);
}

using ChangeCountTest = DrawingTest;

TEST_F(ChangeCountTest, MovesOnWritesAdditionsErasesAndRollbacksButNotOnReads) {
  std::uint64_t last = db().changeCount();
  // Compares the count with the one seen at the previous call and remembers the new one, so each
  // call answers for the steps since the last call. It has to be called after every step, or a
  // change would be credited to the next one.
  auto moved = [&] {
    std::uint64_t now = db().changeCount();
    bool changed = now != last;
    last = now;
    return changed;
  };
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForRead), Qarn::eOk);
  EXPECT_FALSE(attribute->isWriteEnabled());
  attribute->close();
  EXPECT_FALSE(moved()) << "a read";

  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  EXPECT_TRUE(attribute->isWriteEnabled());
  attribute->setTextString(u"changed");
  EXPECT_TRUE(moved()) << "a write, before the close";
  attribute->erase();
  EXPECT_TRUE(moved()) << "an erase";
  attribute->close();
  appendToModelSpace(new KyDbLine({0, 0, 0}, {1, 1, 0}));
  EXPECT_TRUE(moved()) << "an addition";

  transactions().startTransaction();
  KyDbObject* object = nullptr;
  ASSERT_EQ(transactions().getObject(object, m_attributes[1], KyDb::kForWrite), Qarn::eOk);
  KyDbAttribute::cast(object)->setTextString(u"in a transaction");
  EXPECT_TRUE(moved()) << "a write through a transaction";
  // Rolling back moves the count on as well and does not return it to the earlier value, so
  // anything remembered by count is seen as outdated.
  transactions().abortTransaction();
  EXPECT_TRUE(moved()) << "a rollback";
  EXPECT_NE(KyDbDatabase().changeCount(), last) << "another database never shares a value";
}

TEST(DatabasePlotStyles, NamesComeFromTheDrawing) {
  KyDbDatabase database;
  // With no plot style dictionary in the drawing the list is just Normal.
  EXPECT_EQ(database.plotStyleNames(), std::vector<KyString>{KyString(u"Normal")});
  KyDbDictionary* root = nullptr;
  ASSERT_EQ(kydbOpenObject(root, database.namedObjectsDictionaryId(), KyDb::kForWrite), Qarn::eOk);
  KyDbObjectId stylesId;
  ASSERT_EQ(root->setAt(kPlotStyleDictionaryKey, new KyDbDictionary(), stylesId), Qarn::eOk);
  root->close();
  // The new dictionary is still open for write from setAt, so entries can be put in through the
  // peeked pointer until it is closed. Each placeholder is left open in the same way and is closed
  // in the loop.
  auto* styles = ky::db::peek<KyDbDictionary>(stylesId);
  for (const KyChar* name : {u"Normal", u"Thick"}) {
    KyDbObjectId id;
    ASSERT_EQ(styles->setAt(name, new KyDbUnknownObject("PLACEHOLDER"), id), Qarn::eOk);
    ky::db::peekObject(id)->close();
  }
  styles->close();
  EXPECT_EQ(database.plotStyleNames(), (std::vector<KyString>{KyString(u"Normal"), KyString(u"Thick")}));
}

}  // namespace
}  // namespace ky::db::test
