/*
 * Checks that an aborted transaction leaves the drawing as it was before and that a committed one
 * keeps its changes. Most tests get objects from a transaction, change them, end or abort it, and
 * compare single values or a whole dump of the drawing with what was noted earlier. Objects got
 * through a transaction are released when it ends, so the tests need not close them, whereas
 * objects opened directly or newly added are closed by hand. Nested transactions form a stack:
 * only the top one hands out objects, and end and abort act on it.
 */
#include <gtest/gtest.h>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

class TransactionTest : public DrawingTest {
 protected:
  // The result stays open for write until the transaction ends, so several setters can be called
  // on it in turn.
  KyDbAttribute* getForWrite(KyDbTransaction* transaction, KyDbObjectId id) {
    KyDbObject* object = nullptr;
    EXPECT_EQ(transaction->getObject(object, id, KyDb::kForWrite), Qarn::eOk);
    return KyDbAttribute::cast(object);
  }

  // Peeking needs no open and no close, so the text can be read even while a transaction holds the
  // attribute for write.
  std::u16string textOf(KyDbObjectId id) { return ky::db::peek<KyDbAttribute>(id)->textStringConst(); }
};

TEST_F(TransactionTest, AbortRestoresTheDrawingExactly) {
  KyDbObjectId notes;
  // Only makes sure the layer exists, since setLayer below refers to it by name.
  ASSERT_EQ(ky::db::peek<KyDbLayerTable>(db().layerTableId())->getAt(u"Notes", notes), Qarn::eOk);
  std::string before = dumpDrawing(db());
  // Compared apart from the dump at the end: the objects created below take handles, and the seed
  // must go back once they are gone.
  KyDbHandle seed = db().handseed();

  KyDbTransaction* transaction = transactions().startTransaction();
  KyDbAttribute* name = getForWrite(transaction, m_attributes[0]);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->setTextString(u"new value"), Qarn::eOk);
  EXPECT_EQ(name->setColorIndex(3), Qarn::eOk);
  EXPECT_EQ(name->setLayer(u"Notes"), Qarn::eOk);
  EXPECT_EQ(name->setHeight(7.5), Qarn::eOk);
  EXPECT_EQ(name->setPlotStyleName(u"Thick"), Qarn::eOk);
  EXPECT_EQ(name->setLinetypeScale(0.5), Qarn::eOk);
  EXPECT_EQ(name->setAlignmentPoint({30.0, 40.0, 0.0}), Qarn::eOk);
  EXPECT_EQ(name->setLineWeight(KyDb::kLnWt050), Qarn::eOk);
  // Attaching a field with a child adds new objects to the drawing, so the abort has to undo
  // creations as well as changed values.
  auto* field = new KyDbField(u"Name: %<\\KyVar Filename>%", true);
  EXPECT_EQ(name->setField(u"TEXT", field), Qarn::eOk);
  field->close();
  KyDbMText mtext;
  mtext.setContents(u"{\\fArial;two}\\Plines");
  EXPECT_EQ(name->setMTextAttribute(&mtext), Qarn::eOk);
  getForWrite(transaction, m_attributes[1])->erase();
  KyDbObject* object = nullptr;
  ASSERT_EQ(transaction->getObject(object, m_reference, KyDb::kForWrite), Qarn::eOk);
  auto* reference = KyDbBlockReference::cast(object);
  EXPECT_EQ(reference->setScaleFactors({2.0, 3.0, 4.0}), Qarn::eOk);
  EXPECT_EQ(reference->setNormal({0.0, 0.0, -1.0}), Qarn::eOk);
  KyDbObject* space = nullptr;
  ASSERT_EQ(transaction->getObject(space, db().modelSpaceId(), KyDb::kForWrite), Qarn::eOk);
  KyDbObjectId created;
  ASSERT_EQ(KyDbBlockTableRecord::cast(space)->appendKyDbEntity(created, new KyDbCircle({1, 1, 0}, 2)), Qarn::eOk);
  // Appending leaves the new circle open. Its pointer was not kept, so it is reached through its
  // id to close it.
  ky::db::peekObject(created)->close();
  // Guards the comparison after the abort: if the changes did not show in the dump, equal dumps
  // would prove nothing.
  ASSERT_NE(dumpDrawing(db()), before);

  ASSERT_EQ(transactions().abortTransaction(), Qarn::eOk);
  EXPECT_EQ(transactions().numActiveTransactions(), 0);
  EXPECT_FALSE(m_attributes[1].isErased()) << "the erased attribute is back under its id";
  EXPECT_TRUE(created.isErased()) << "the created circle is gone again, its id still valid";
  EXPECT_FALSE(ky::db::peek<KyDbAttribute>(m_attributes[0])->hasFields());
  EXPECT_EQ(dumpDrawing(db()), before);
  EXPECT_EQ(db().handseed(), seed) << "the handles of the created objects are free again";
}

TEST_F(TransactionTest, HandlesStayTakenWhenOthersWereCreatedMeanwhile) {
  KyDbTransaction* transaction = transactions().startTransaction();
  KyDbObject* space = nullptr;
  ASSERT_EQ(transaction->getObject(space, db().modelSpaceId(), KyDb::kForWrite), Qarn::eOk);
  KyDbObjectId rolledBack;
  ASSERT_EQ(KyDbBlockTableRecord::cast(space)->appendKyDbEntity(rolledBack, new KyDbLine()), Qarn::eOk);
  ky::db::peekObject(rolledBack)->close();
  // Added outside the transaction and after the line, so it survives the abort and holds a later
  // handle than the one rolled back.
  KyDbObjectId kept = addLayer(u"Direct");
  transactions().abortTransaction();
  KyDbObjectId found;
  EXPECT_EQ(db().getKyDbObjectId(found, false, rolledBack.handle()), Qarn::eOk);
  EXPECT_TRUE(found.isErased());
  EXPECT_FALSE(kept.isErased());
  // The seed may not fall back to the line's handle here, or a later object could be given the
  // handle the layer already has.
  EXPECT_GT(db().handseed().value(), kept.handle().value());
}

TEST_F(TransactionTest, AbortBringsBackAReplacedFieldWithItsChildren) {
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  auto* original = new KyDbField(u"By %<\\KyVar Filename>%", true);
  KyDbObjectId originalId;
  // Attached before the transaction starts, so this field and its child belong to the state the
  // abort must return to.
  ASSERT_EQ(attribute->setField(u"TEXT", original, originalId), Qarn::eOk);
  original->close();
  attribute->close();
  std::string before = dumpDrawing(db());

  KyDbTransaction* transaction = transactions().startTransaction();
  KyDbAttribute* written = getForWrite(transaction, m_attributes[0]);
  auto* replacement = new KyDbField(u"%<\\KyVar Date>% and %<\\KyVar Filename>%", true);
  ASSERT_EQ(written->setField(u"TEXT", replacement), Qarn::eOk);
  replacement->close();
  EXPECT_TRUE(originalId.isErased());
  transactions().abortTransaction();

  KyDbObjectId current;
  ASSERT_EQ(ky::db::peek<KyDbAttribute>(m_attributes[0])->getField(u"TEXT", current), Qarn::eOk);
  EXPECT_EQ(current, originalId);
  // Replacing the field erased its child along with it, so bringing back the parent alone would
  // not be enough.
  EXPECT_FALSE(ky::db::peek<KyDbField>(current)->childId(0).isErased());
  EXPECT_EQ(dumpDrawing(db()), before);
}

// What few objects have (extension data, an extension dictionary) and the erased flag are kept
// apart from the rest of an object; a rollback must bring them back all the same.
TEST_F(TransactionTest, AbortBringsBackTheErasedFlagExtensionDataAndDictionary) {
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[1], KyDb::kForWrite), Qarn::eOk);
  ASSERT_EQ(attribute->setXData({{1001, "APP"}, {1000, "kept"}}), Qarn::eOk);
  auto* field = new KyDbField(u"%<\\KyVar Filename>%", true);
  // Attaching the field also gives the attribute its extension dictionary, whose id is noted
  // below.
  ASSERT_EQ(attribute->setField(u"TEXT", field), Qarn::eOk);
  field->close();
  // Erased before the transaction, so here being erased is the state to restore, and the abort has
  // to undo an unerase.
  ASSERT_EQ(attribute->erase(), Qarn::eOk);
  KyDbObjectId dictionary = attribute->extensionDictionary();
  attribute->close();
  ASSERT_FALSE(dictionary.isNull());
  std::string before = dumpDrawing(db());

  KyDbTransaction* transaction = transactions().startTransaction();
  KyDbObject* object = nullptr;
  // The last argument lets an erased object be opened; the attribute is still erased at this
  // point.
  ASSERT_EQ(transaction->getObject(object, m_attributes[1], KyDb::kForWrite, true), Qarn::eOk);
  EXPECT_EQ(object->erase(false), Qarn::eOk);
  EXPECT_EQ(object->setXData({}), Qarn::eOk);
  EXPECT_EQ(object->setExtensionDictionary(KyDbObjectId::kNull), Qarn::eOk);
  EXPECT_FALSE(object->isErased());
  EXPECT_TRUE(object->xData().empty());
  EXPECT_TRUE(object->extensionDictionary().isNull());

  ASSERT_EQ(transactions().abortTransaction(), Qarn::eOk);
  EXPECT_TRUE(m_attributes[1].isErased());
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[1], KyDb::kForRead, true), Qarn::eOk);
  EXPECT_EQ(attribute->xData(), (RawTags{{1001, "APP"}, {1000, "kept"}}));
  EXPECT_EQ(attribute->extensionDictionary(), dictionary);
  attribute->close();
  EXPECT_EQ(dumpDrawing(db()), before);
}

TEST_F(TransactionTest, NestedTransactionsRollBackTheirOwnChanges) {
  KyDbTransaction* outer = transactions().startTransaction();
  getForWrite(outer, m_attributes[0])->setTextString(u"outer");
  KyDbTransaction* inner = transactions().startTransaction();
  EXPECT_EQ(transactions().numActiveTransactions(), 2);
  EXPECT_EQ(transactions().topTransaction(), inner);
  KyDbObject* object = nullptr;
  // Refused although outer already holds this attribute, because inner is on top.
  EXPECT_EQ(outer->getObject(object, m_attributes[0], KyDb::kForWrite), Qarn::eNotTopTransaction);
  getForWrite(inner, m_attributes[0])->setTextString(u"inner");
  getForWrite(inner, m_attributes[1])->setTextString(u"inner too");

  // Ends only inner. The first attribute returns to "outer", what it held when inner got it; the
  // second, which inner alone had changed, returns to its fixture text.
  ASSERT_EQ(transactions().abortTransaction(), Qarn::eOk);
  EXPECT_EQ(textOf(m_attributes[0]), u"outer");
  EXPECT_EQ(textOf(m_attributes[1]), u"value DATE");
  // The pointer to an ended transaction can still be asked, and answers with a status of its own.
  EXPECT_EQ(inner->getObject(object, m_attributes[0], KyDb::kForRead), Qarn::eTransactionEnded);
  EXPECT_EQ(ky::db::peek<KyDbAttribute>(m_attributes[0])->setHeight(4.0), Qarn::eOk)
      << "the outer transaction still holds it for write";

  KyDbTransaction* committed = transactions().startTransaction();
  getForWrite(committed, m_attributes[1])->setTextString(u"committed inside");
  // Committing hands the change to outer rather than making it final, so the abort on the next
  // line still takes it back.
  ASSERT_EQ(transactions().endTransaction(), Qarn::eOk);
  ASSERT_EQ(transactions().abortTransaction(), Qarn::eOk);
  EXPECT_EQ(textOf(m_attributes[0]), u"value NAME");
  EXPECT_EQ(textOf(m_attributes[1]), u"value DATE") << "aborting the outer one takes back the committed inner one";
  EXPECT_EQ(transactions().endTransaction(), Qarn::eNoActiveTransactions);
  EXPECT_EQ(transactions().abortTransaction(), Qarn::eNoActiveTransactions);
}

TEST_F(TransactionTest, CommittedChangesStayAndTheTransactionIsClosed) {
  KyDbTransaction* transaction = transactions().startTransaction();
  getForWrite(transaction, m_attributes[0])->setTextString(u"kept");
  ASSERT_EQ(transactions().endTransaction(), Qarn::eOk);
  EXPECT_EQ(textOf(m_attributes[0]), u"kept");
  // The setter's refusal shows that the commit closed the attribute.
  EXPECT_EQ(ky::db::peek<KyDbAttribute>(m_attributes[0])->setTextString(u"x"), Qarn::eNotOpenForWrite);
  KyDbObject* object = nullptr;
  EXPECT_EQ(transaction->getObject(object, m_attributes[0], KyDb::kForWrite), Qarn::eTransactionEnded);
  EXPECT_EQ(transactions().getObject(object, m_attributes[0], KyDb::kForRead), Qarn::eNoActiveTransactions);
}

TEST_F(TransactionTest, DirectOpensAreNotPartOfIt) {
  transactions().startTransaction();
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  attribute->setTextString(u"direct");
  KyDbObject* object = nullptr;
  // The direct open already holds the attribute for write, so the transaction cannot have it as
  // well.
  EXPECT_EQ(transactions().getObject(object, m_attributes[0], KyDb::kForWrite), Qarn::eWasOpenedForWrite);
  attribute->close();
  ASSERT_EQ(transactions().abortTransaction(), Qarn::eOk);
  // The transaction never got this attribute, so it has no earlier state to put back and the
  // direct change stays.
  EXPECT_EQ(textOf(m_attributes[0]), u"direct");
}

TEST_F(TransactionTest, UpgradeOfAnObjectGotForReadIsRecorded) {
  KyDbTransaction* transaction = transactions().startTransaction();
  KyDbObject* object = nullptr;
  ASSERT_EQ(transaction->getObject(object, m_attributes[0], KyDb::kForRead), Qarn::eOk);
  auto* attribute = KyDbAttribute::cast(object);
  EXPECT_EQ(attribute->setTextString(u"refused"), Qarn::eNotOpenForWrite);
  // The state to restore has to be recorded at this point, as the object was got for read and is
  // writable only from here.
  ASSERT_EQ(attribute->upgradeOpen(), Qarn::eOk);
  KyDbMText mtext;
  mtext.setContents(u"in place");
  EXPECT_EQ(attribute->setMTextAttribute(&mtext), Qarn::eOk);
  // Giving up write access must not discard what was recorded; the abort below still removes the
  // multi-line text.
  ASSERT_EQ(attribute->downgradeOpen(), Qarn::eOk);
  EXPECT_EQ(attribute->close(), Qarn::eOk) << "closing what a transaction holds is harmless";
  ASSERT_EQ(transactions().abortTransaction(), Qarn::eOk);
  EXPECT_FALSE(ky::db::peek<KyDbAttribute>(m_attributes[0])->isMTextAttribute());
  EXPECT_EQ(textOf(m_attributes[0]), u"value NAME");
}

class RecordingListener : public GraphicsListener {
 public:
  // Each flush replaces the list, so it shows the latest flush and not a sum of them.
  void graphicsFlushed(const std::vector<KyDbObjectId>& modified) override { m_flushed = modified; }
  std::vector<KyDbObjectId> m_flushed;
};

TEST_F(TransactionTest, FlushHandsChangedGraphicsToTheDisplay) {
  RecordingListener listener;
  db().setGraphicsListener(&listener);
  // A flush with no transaction running and nothing changed has to pass without trouble.
  transactions().queueForGraphicsFlush();
  transactions().flushGraphics();
  KyDbTransaction* transaction = transactions().startTransaction();
  getForWrite(transaction, m_attributes[1])->setRotation(1.0);
  transactions().queueForGraphicsFlush();
  transactions().flushGraphics();
  EXPECT_EQ(listener.m_flushed, std::vector<KyDbObjectId>{m_attributes[1]});
  transactions().abortTransaction();
  // The listener is a local of this test, so the database must let go of it before it is
  // destroyed.
  db().setGraphicsListener(nullptr);
}

}  // namespace
}  // namespace ky::db::test
