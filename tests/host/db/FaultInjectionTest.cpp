/*
 * Checks that a planned fault makes one chosen host call on one chosen object return a chosen
 * status, and that the same call works again afterwards. Plans outlive the statement that makes
 * them and wait until a matching call takes them, so each test goes on until its own plans are
 * used up. Calls inside a HostWorkScope pass the plans by. The fixture's attributes, block and
 * layer serve as targets.
 */
#include <gtest/gtest.h>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

class FaultInjectionTest : public DrawingTest {};

TEST_F(FaultInjectionTest, PlannedFaultIsTakenOnceByItsCallAndObject) {
  planFault(HostCall::Open, m_attributes[0].handle(), Qarn::eWasErased);
  KyDbAttribute* attribute = nullptr;
  EXPECT_EQ(kydbOpenObject(attribute, m_attributes[1], KyDb::kForRead), Qarn::eOk) << "another object";
  attribute->close();
  EXPECT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForRead), Qarn::eWasErased);
  // The pointer still held the second attribute from the open before, so null here shows that the
  // failed open cleared it.
  EXPECT_EQ(attribute, nullptr);
  EXPECT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForRead), Qarn::eOk) << "only once";
  EXPECT_EQ(plannedFaultCount(), 0);
  attribute->close();
}

TEST_F(FaultInjectionTest, APlanLetsItsFirstCallsThrough) {
  // The last argument counts the matching calls to let through: with 2, the first and second open
  // succeed and the third fails.
  planFault(HostCall::Open, m_attributes[0].handle(), Qarn::eNotOpen, 2);
  KyDbAttribute* attribute = nullptr;
  for (int call = 0; call < 2; ++call) {
    ASSERT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForRead), Qarn::eOk) << "call " << call;
    attribute->close();
  }
  EXPECT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForRead), Qarn::eNotOpen);
  EXPECT_EQ(plannedFaultCount(), 0);
}

TEST_F(FaultInjectionTest, HostWorkNeverUsesUpAPlan) {
  planFault(HostCall::Open, m_attributes[0].handle(), Qarn::eNullObjectId);
  {
    // The scope ends with this block, so the open inside it succeeds and the plan is still there
    // for the one after it.
    HostWorkScope hostWork;
    KyDbAttribute* attribute = nullptr;
    EXPECT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForRead), Qarn::eOk);
    attribute->close();
  }
  EXPECT_EQ(plannedFaultCount(), 1);
  KyDbObject* object = nullptr;
  // The plan names a kind of call, not one function: this untyped open takes the same Open plan as
  // the typed one above.
  EXPECT_EQ(kydbOpenKyDbObject(object, m_attributes[0], KyDb::kForRead), Qarn::eNullObjectId);
}

TEST_F(FaultInjectionTest, EveryNamedCallCanFail) {
  // The layer is looked up by peeking, without an open or close. Each of the four plans below has
  // a different object, so the calls that prepare one check cannot use up the plan of another.
  KyDbObjectId layer = ky::db::peek<KyDbEntity>(m_reference)->layerId();
  // The result is dereferenced unchecked, which is right for known names only; an unknown name
  // gives an empty optional.
  planFault(*hostCallFromName("name"), m_block.handle(), Qarn::eInvalidInput);
  planFault(*hostCallFromName("getObjectForWrite"), m_attributes[0].handle(), Qarn::eWasOpenedForRead);
  planFault(*hostCallFromName("close"), layer.handle(), Qarn::eNotOpen);
  planFault(*hostCallFromName("upgradeOpen"), m_attributes[1].handle(), Qarn::eHadMultipleReaders);
  EXPECT_FALSE(hostCallFromName("unknown").has_value());

  KyDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(kydbOpenObject(block, m_block, KyDb::kForRead), Qarn::eOk);
  const KyChar* name = nullptr;
  EXPECT_EQ(block->getName(name), Qarn::eInvalidInput);
  EXPECT_EQ(block->getName(name), Qarn::eOk);
  block->close();

  transactions().startTransaction();
  KyDbObject* object = nullptr;
  EXPECT_EQ(transactions().getObject(object, m_attributes[0], KyDb::kForRead), Qarn::eOk) << "read is another form";
  EXPECT_EQ(transactions().getObject(object, m_attributes[0], KyDb::kForWrite), Qarn::eWasOpenedForRead);
  EXPECT_EQ(transactions().getObject(object, m_attributes[0], KyDb::kForWrite), Qarn::eOk);
  transactions().abortTransaction();

  KyDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(kydbOpenObject(record, layer, KyDb::kForRead), Qarn::eOk);
  EXPECT_EQ(record->close(), Qarn::eNotOpen);
  EXPECT_EQ(record->close(), Qarn::eOk) << "the failed close left it open";

  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[1], KyDb::kForRead), Qarn::eOk);
  // The failed upgrade leaves the attribute open for read, so the same pointer can be tried again
  // and one close is enough at the end.
  EXPECT_EQ(attribute->upgradeOpen(), Qarn::eHadMultipleReaders);
  EXPECT_EQ(attribute->upgradeOpen(), Qarn::eOk);
  attribute->close();
}

// Returns the ids the iterator gives, stopping at the first failed read with its status.
std::pair<std::vector<KyDbObjectId>, Qarn::ErrorStatus> readEntityIds(const KyDbObjectId& blockId) {
  KyDbBlockTableRecord* block = nullptr;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so works only in
  // functions that return void.
  EXPECT_EQ(kydbOpenObject(block, blockId, KyDb::kForRead), Qarn::eOk);
  KyDbBlockTableRecordIterator* iterator = nullptr;
  EXPECT_EQ(block->newIterator(iterator), Qarn::eOk);
  std::vector<KyDbObjectId> ids;
  Qarn::ErrorStatus status = Qarn::eOk;
  // The step still runs after a failed read, before the status ends the loop. With three entities
  // and a fault on the second, the result holds the first id and the fault's status, and the third
  // is not read.
  for (; !iterator->done() && status == Qarn::eOk; iterator->step()) {
    KyDbObjectId id;
    status = iterator->getEntityId(id);
    if (status == Qarn::eOk)
      ids.push_back(id);
    else
      EXPECT_TRUE(id.isNull()) << "a failed read gives no id";
  }
  delete iterator;
  block->close();
  return {ids, status};
}

TEST_F(FaultInjectionTest, BlockIteratorFailsToReadThePlannedEntityIdOnce) {
  // A pass without a plan gives the full list, which supplies the target handle and is what the
  // last pass must match.
  auto [all, allStatus] = readEntityIds(m_block);
  ASSERT_EQ(allStatus, Qarn::eOk);
  ASSERT_GE(all.size(), 2u);
  ASSERT_EQ(hostCallFromName("getEntityId"), HostCall::GetEntityId);
  planFault(HostCall::GetEntityId, all[1].handle(), Qarn::eInvalidInput);
  {
    HostWorkScope hostWork;
    EXPECT_EQ(readEntityIds(m_block).second, Qarn::eOk) << "host work leaves the plan";
  }
  auto [read, status] = readEntityIds(m_block);
  EXPECT_EQ(status, Qarn::eInvalidInput);
  EXPECT_EQ(read, std::vector<KyDbObjectId>{all[0]});
  EXPECT_EQ(readEntityIds(m_block).first, all) << "only once";
}

}  // namespace
}  // namespace ky::db::test
