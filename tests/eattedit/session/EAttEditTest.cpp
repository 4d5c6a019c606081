/*
 * Checks the CEAttEdit session without opening its dialog: its defaults, the release of its
 * records, loading through the attribute tab, and the transaction bracket around changes.
 * BeginTransaction stores the transaction in m_pTransaction, writes go through that pointer, and
 * EndTransaction or AbortTransaction sets it back to null. The bracket tests compare the drawing
 * saved as DXF text before and after.
 */
#include "eattedit/session/EAttEdit.h"

#include <gtest/gtest.h>

#include <string>

#include "eattedit/records/AttRcd.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbMText.h"
#include "host/db/KyDbTransactionManager.h"
#include "host/db/OpenObject.h"
#include "host/dxf/DxfDrawing.h"
#include "tests/eattedit/records/RecordsTestDrawing.h"

namespace {

TEST(EAttEditTest, ConstructionGivesTheSessionDefaults) {
  CEAttEdit session;
  EXPECT_TRUE(session.m_blockRefId.isNull());
  EXPECT_TRUE(session.m_blockName.IsEmpty());
  EXPECT_TRUE(session.m_pickedTag.IsEmpty());
  EXPECT_EQ(session.m_pCurrentRecord, nullptr);
  EXPECT_TRUE(session.m_blockColor.isByACI());
  EXPECT_EQ(session.m_blockColor.colorIndex(), 7);
  EXPECT_FALSE(session.m_modified);
  EXPECT_EQ(session.m_liveApply, 0);
  EXPECT_EQ(session.m_textEdits, 0);
  EXPECT_EQ(session.m_activeTab, kApplyValue);
  EXPECT_FALSE(session.m_closing);
  EXPECT_EQ(session.m_pTransaction, nullptr);
  EXPECT_TRUE(session.m_records.IsEmpty());
  // The constructor does not link the tab to its session; a test that loads records has to set
  // this pointer itself.
  EXPECT_EQ(session.m_attTab.m_pMainDialog, nullptr);
}

// The leak check of the sanitizer build shows a record or its text left behind.
TEST(EAttEditTest, DestructionDeletesTheRecords) {
  auto session = std::make_unique<CEAttEdit>();
  for (int i = 0; i < 3; ++i) {
    auto* pRecord = new CAttRcd();
    pRecord->m_index = i;
    pRecord->m_pMText = new KyDbMText();
    session->m_records.AddTail(pRecord);
  }
  // These records hold text but no fields, so the session's destructor alone has to free
  // everything.
  session.reset();
}

TEST(EAttEditTest, LoadRecordsFillsTheSessionsList) {
  RecordsTestDrawing drawing;
  KyDbObjectId blockId = drawing.AddBlock(u"TITLE");
  drawing.AddDefinition(blockId, u"A", u"Prompt A");
  KyDbObjectId referenceId = drawing.AddReference(blockId);
  drawing.AddAttribute(referenceId, u"A", u"Value");
  CEAttEdit session;
  // LoadRecords takes no arguments, so the tab must know its session, and the session its
  // reference and block name, before the call.
  session.m_attTab.m_pMainDialog = &session;
  session.m_blockRefId = referenceId;
  session.m_blockName = u"TITLE";
  EXPECT_EQ(session.m_attTab.LoadRecords(), Qarn::eOk);
  ASSERT_EQ(session.m_records.GetCount(), 1);
  auto* pRecord = static_cast<CAttRcd*>(session.m_records.GetHead());
  // The attribute was given only a tag and a value, so this prompt must come from the block's
  // definition with the same tag.
  EXPECT_EQ(pRecord->m_prompt.str(), u"Prompt A");
  // Empties the list and releases any fields first, so the session's destructor finds no records
  // left.
  ReleaseRecords(session.m_records);
}

class TransactionBracketTest : public ::testing::Test {
 protected:
  TransactionBracketTest() : m_drawing("title_block.dxf") {
    KyDbBlockReference* pReference = nullptr;
    // When the fixture cannot be read, the drawing is empty, the id here is null and the open
    // fails. m_attributeId then stays null, and WriteValue reports the failure.
    if (kydbOpenKyDbObject(pReference, m_drawing.FirstModelSpaceEntity(), KyDb::kForRead) != Qarn::eOk) return;
    m_attributeId = pReference->attributeIds().front();
    pReference->close();
  }
  KyDbTransactionManager& Manager() const { return *m_drawing.Document().transactionManager(); }
  // Writes a new value through the session's transaction, as the change engine does.
  void WriteValue(const KyChar* value) {
    // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
    ASSERT_NE(m_session.m_pTransaction, nullptr);
    KyDbObject* pObject = nullptr;
    // The object is not closed here, because the transaction holds it until it is ended or
    // aborted.
    ASSERT_EQ(m_session.m_pTransaction->getObject(pObject, m_attributeId, KyDb::kForWrite), Qarn::eOk);
    EXPECT_EQ(KyDbAttribute::cast(pObject)->setTextString(value), Qarn::eOk);
  }
  std::string Saved() const { return ky::dxf::writeDxfDrawing(m_drawing.Database()); }

  // The order of the members matters: the drawing comes first, so its document is open before the
  // session is made and is closed only after the session is destroyed.
  RecordsTestDrawing m_drawing;
  KyDbObjectId m_attributeId;
  CEAttEdit m_session;
};

TEST_F(TransactionBracketTest, BeginStartsATransactionOnTheCurrentDocument) {
  EXPECT_EQ(m_session.BeginTransaction(), Qarn::eOk);
  EXPECT_NE(m_session.m_pTransaction, nullptr);
  EXPECT_EQ(m_session.m_pTransaction, Manager().topTransaction());
  EXPECT_EQ(m_session.EndTransaction(), Qarn::eOk);
  EXPECT_EQ(m_session.m_pTransaction, nullptr);
  EXPECT_EQ(Manager().numActiveTransactions(), 0);
}

TEST_F(TransactionBracketTest, EndKeepsWhatWasWritten) {
  std::string before = Saved();
  m_session.BeginTransaction();
  WriteValue(u"After");
  EXPECT_EQ(m_session.EndTransaction(), Qarn::eOk);
  std::string after = Saved();
  EXPECT_NE(after, before);
  // A different text alone could come from some other change; finding the value proves that this
  // write arrived.
  EXPECT_NE(after.find("After"), std::string::npos);
}

TEST_F(TransactionBracketTest, AbortRestoresTheDrawing) {
  std::string before = Saved();
  m_session.BeginTransaction();
  WriteValue(u"After");
  EXPECT_EQ(m_session.AbortTransaction(), Qarn::eOk);
  EXPECT_EQ(m_session.m_pTransaction, nullptr);
  EXPECT_EQ(Saved(), before);
}

// Only what was written since the last end is taken back, as after an Apply.
TEST_F(TransactionBracketTest, AbortAfterARestartTakesBackOnlyTheLaterWrites) {
  m_session.BeginTransaction();
  WriteValue(u"Applied");
  m_session.EndTransaction();
  // Taken between the two brackets: the abort has to come back to this state, with Applied in it,
  // and not to the drawing as it was read.
  std::string applied = Saved();
  m_session.BeginTransaction();
  WriteValue(u"Discarded");
  m_session.AbortTransaction();
  EXPECT_EQ(Saved(), applied);
}

// A second end or abort must not reach a transaction that someone else started.
TEST_F(TransactionBracketTest, SecondEndOrAbortLeavesOtherTransactionsAlone) {
  // The session's transaction starts inside this one. After the first abort pOuter is on top
  // again, so a second abort or end passed on to the manager would hit it; the session has to
  // answer eNoActiveTransactions instead.
  KyDbTransaction* pOuter = Manager().startTransaction();
  m_session.BeginTransaction();
  EXPECT_EQ(m_session.AbortTransaction(), Qarn::eOk);
  EXPECT_EQ(m_session.AbortTransaction(), Qarn::eNoActiveTransactions);
  EXPECT_EQ(m_session.EndTransaction(), Qarn::eNoActiveTransactions);
  EXPECT_EQ(Manager().topTransaction(), pOuter);
  EXPECT_EQ(Manager().endTransaction(), Qarn::eOk);
}

TEST(EAttEditTransactionTest, WithoutDocumentNoTransactionIsBegun) {
  // A document left open by an earlier test would let BeginTransaction succeed, so its absence is
  // checked first.
  ASSERT_EQ(kyDocManagerPtr()->curDocument(), nullptr);
  CEAttEdit session;
  EXPECT_EQ(session.BeginTransaction(), Qarn::eNoDocument);
  EXPECT_EQ(session.m_pTransaction, nullptr);
  EXPECT_EQ(session.EndTransaction(), Qarn::eNoActiveTransactions);
  EXPECT_EQ(session.AbortTransaction(), Qarn::eNoActiveTransactions);
}

}  // namespace
