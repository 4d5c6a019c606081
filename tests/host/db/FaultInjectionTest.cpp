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
  EXPECT_EQ(attribute, nullptr);
  EXPECT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForRead), Qarn::eOk) << "only once";
  EXPECT_EQ(plannedFaultCount(), 0);
  attribute->close();
}

TEST_F(FaultInjectionTest, HostWorkNeverUsesUpAPlan) {
  planFault(HostCall::Open, m_attributes[0].handle(), Qarn::eNullObjectId);
  {
    HostWorkScope hostWork;
    KyDbAttribute* attribute = nullptr;
    EXPECT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForRead), Qarn::eOk);
    attribute->close();
  }
  EXPECT_EQ(plannedFaultCount(), 1);
  KyDbObject* object = nullptr;
  EXPECT_EQ(kydbOpenKyDbObject(object, m_attributes[0], KyDb::kForRead), Qarn::eNullObjectId);
}

TEST_F(FaultInjectionTest, EveryNamedCallCanFail) {
  KyDbObjectId layer = ky::db::peek<KyDbEntity>(m_reference)->layerId();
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
  EXPECT_EQ(attribute->upgradeOpen(), Qarn::eHadMultipleReaders);
  EXPECT_EQ(attribute->upgradeOpen(), Qarn::eOk);
  attribute->close();
}

}  // namespace
}  // namespace ky::db::test
