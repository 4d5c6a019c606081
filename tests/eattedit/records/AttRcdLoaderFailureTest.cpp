/*
 * Plans one database fault at a time and checks what loading the attribute records of a block
 * reference then gives: the returned status, the records built so far, and no object left open. A
 * table of cases feeds one parameterized test, which builds the same small drawing, turns the
 * case's target into an object id and plans the fault just before the load. Two further tests plan
 * no fault: one takes the working database away, the other asks for a block name the drawing
 * lacks.
 */
#include "eattedit/records/AttRcdLoader.h"

#include <gtest/gtest.h>

#include "host/db/KyDbHostApplicationServices.h"
#include "tests/eattedit/records/AttRcdLoaderFixture.h"

namespace {

using ky::db::HostCall;

// Where a case also expects this as its result, the loader must hand back the failing call's own
// status.
constexpr Qarn::ErrorStatus kFault = Qarn::eWasOpenedForWrite;

enum class Target { Reference, SecondAttribute, BlockTable, BlockDefinition, FirstDefinition, SecondDefinition };

struct FailureCase {
  const char* name;
  HostCall call;
  Target target;
  Qarn::ErrorStatus planned;
  Qarn::ErrorStatus result;
  // Prompts pair by tag and by turn, so the second A takes the second A prompt. With the first
  // definition passed over, only P2 is left for A: the first A gets it and the second gets an
  // empty prompt.
  std::vector<Expected> records;
};

void PrintTo(const FailureCase& value, std::ostream* pStream) { *pStream << value.name; }

// Block "TITLE" holds A:P1, B:PB, A:P2; the reference has A, B, A.
const FailureCase kFailureCases[] = {
    {"ReferenceCannotBeOpened", HostCall::Open, Target::Reference, kFault, kFault, {}},
    {"AttributeCannotBeOpened", HostCall::Open, Target::SecondAttribute, kFault, kFault, {{u"A", u""}}},
    {"ErasedAttributeIsSkipped",
     HostCall::Open,
     Target::SecondAttribute,
     Qarn::eWasErased,
     Qarn::eOk,
     {{u"A", u"P1"}, {u"A", u"P2"}}},
    {"BlockLookupFails", HostCall::GetAt, Target::BlockTable, kFault, kFault, {{u"A", u""}, {u"B", u""}, {u"A", u""}}},
    {"BlockTableCannotBeOpened",
     HostCall::Open,
     Target::BlockTable,
     kFault,
     kFault,
     {{u"A", u""}, {u"B", u""}, {u"A", u""}}},
    {"DefinitionCannotBeOpened",
     HostCall::Open,
     Target::BlockDefinition,
     kFault,
     kFault,
     {{u"A", u""}, {u"B", u""}, {u"A", u""}}},
    {"DefinitionIteratorFails",
     HostCall::NewIterator,
     Target::BlockDefinition,
     kFault,
     kFault,
     {{u"A", u""}, {u"B", u""}, {u"A", u""}}},
    {"DefinitionEntityIsPassedOver",
     HostCall::Open,
     Target::FirstDefinition,
     kFault,
     Qarn::eOk,
     {{u"A", u"P2"}, {u"B", u"PB"}, {u"A", u""}}},
    // The walk stops at an entity whose id cannot be read; the prompts gathered before it are
    // still given out.
    {"DefinitionEntityIdUnreadable",
     HostCall::GetEntityId,
     Target::SecondDefinition,
     kFault,
     kFault,
     {{u"A", u"P1"}, {u"B", u""}, {u"A", u""}}},
};

class AttRcdLoaderFailureTest : public AttRcdLoaderTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  KyDbObjectId TargetId(Target target) const {
    switch (target) {
      case Target::Reference:
        return m_referenceId;
      case Target::SecondAttribute:
        return m_attributeIds[1];
      case Target::BlockTable:
        return m_drawing.Database().blockTableId();
      case Target::BlockDefinition:
        return m_blockId;
      case Target::FirstDefinition:
        return m_definitionIds[0];
      case Target::SecondDefinition:
        return m_definitionIds[1];
    }
    // Reached only by a value outside the enumeration, since the switch covers each enumerator.
    return KyDbObjectId::kNull;
  }

  // Filled in the order A, B, A, so index 1 is the B attribute.
  std::vector<KyDbObjectId> m_attributeIds;
};

TEST_P(AttRcdLoaderFailureTest, FailedStepGivesItsResult) {
  AddBlock({{u"A", u"P1"}, {u"B", u"PB"}, {u"A", u"P2"}});
  for (const KyChar* tag : {u"A", u"B", u"A"}) m_attributeIds.push_back(AddAttribute(tag));
  // A record of an earlier load, whose fields the session has already dealt with, goes first.
  m_records.AddTail(new CAttRcd());
  const FailureCase& failure = GetParam();
  // Planned after the drawing is built, so that the building calls cannot meet the fault.
  ky::db::planFault(failure.call, TargetId(failure.target).handle(), failure.planned);
  EXPECT_EQ(Load(), failure.result);
  // A fault still planned here would mean that the load never made the call the case is about.
  EXPECT_EQ(ky::db::plannedFaultCount(), 0);
  ExpectRecords(failure.records);
  ExpectAllClosed();
}

INSTANTIATE_TEST_SUITE_P(Cases, AttRcdLoaderFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AttRcdLoaderTest, WithoutWorkingDatabaseRecordsGetNoPrompts) {
  AddBlock({{u"A", u"PA"}});
  AddAttribute(u"A");
  kydbHostApplicationServices()->setWorkingDatabase(nullptr);
  Qarn::ErrorStatus status = Load();
  // Put back before the checks, so that they and the teardown find the test drawing as the working
  // database.
  kydbHostApplicationServices()->setWorkingDatabase(&m_drawing.Database());
  EXPECT_EQ(status, Qarn::eNullObjectId);
  ExpectRecords({{u"A", u""}});
}

TEST_F(AttRcdLoaderTest, UnknownBlockNameGivesNoPrompts) {
  AddBlock({{u"A", u"PA"}});
  AddAttribute(u"A");
  EXPECT_NE(Load(CString(u"OTHER")), Qarn::eOk);
  ExpectRecords({{u"A", u""}});
}

}  // namespace
