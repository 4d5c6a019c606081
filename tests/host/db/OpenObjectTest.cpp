/*
 * Checks the open and close rules of drawing objects, along with how ids and handles find them. An
 * object allows several readers or a single writer, and a refused request returns a status and
 * leaves the state unchanged. The rules are written as tables of steps which one loop plays
 * against the same attribute, so a scenario has to leave it closed for the next.
 */
#include <gtest/gtest.h>

#include "tests/host/db/DrawingFixture.h"

namespace ky::db::test {
namespace {

enum class Op { OpenRead, OpenWrite, Close, Upgrade, Downgrade, Write };

// One operation and the status it must return; a refusal is as much an expected result as eOk.
struct Step {
  Op op;
  Qarn::ErrorStatus expected;
};

struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

// In the first scenario the refused write leaves both readers in place, so two closes are needed
// before a writer gets in. In the second, a lone reader may upgrade, but after another read open
// there are two and the upgrade fails with eHadMultipleReaders.
const Scenario kScenarios[] = {
    {"many readers, then one writer",
     {{Op::OpenRead, Qarn::eOk},
      {Op::OpenRead, Qarn::eOk},
      {Op::OpenWrite, Qarn::eWasOpenedForRead},
      {Op::Close, Qarn::eOk},
      {Op::Close, Qarn::eOk},
      {Op::OpenWrite, Qarn::eOk},
      {Op::OpenRead, Qarn::eWasOpenedForWrite},
      {Op::OpenWrite, Qarn::eWasOpenedForWrite},
      {Op::Close, Qarn::eOk},
      {Op::Close, Qarn::eNotOpen}}},
    {"upgrade and downgrade",
     {{Op::OpenRead, Qarn::eOk},
      {Op::Write, Qarn::eNotOpenForWrite},
      {Op::Upgrade, Qarn::eOk},
      {Op::Write, Qarn::eOk},
      {Op::Upgrade, Qarn::eWasOpenedForWrite},
      {Op::Downgrade, Qarn::eOk},
      {Op::Write, Qarn::eNotOpenForWrite},
      {Op::OpenRead, Qarn::eOk},
      {Op::Upgrade, Qarn::eHadMultipleReaders},
      {Op::Close, Qarn::eOk},
      {Op::Close, Qarn::eOk}}},
    {"closed object refuses every change",
     {{Op::Write, Qarn::eNotOpenForWrite},
      {Op::Upgrade, Qarn::eNotOpen},
      {Op::Downgrade, Qarn::eNotOpenForWrite},
      {Op::Close, Qarn::eNotOpen}}},
};

class OpenObjectTest : public DrawingTest {
 protected:
  // Plays one step. The attribute pointer is passed by reference so that it carries over from step
  // to step; a refused open keeps the earlier pointer, because later steps still have to close or
  // write through it.
  Qarn::ErrorStatus run(Op op, KyDbAttribute*& attribute, KyDbObjectId id) {
    KyDbAttribute* opened = nullptr;
    switch (op) {
      case Op::OpenRead: {
        Qarn::ErrorStatus status = kydbOpenObject(opened, id, KyDb::kForRead);
        if (opened != nullptr) attribute = opened;
        return status;
      }
      case Op::OpenWrite: {
        Qarn::ErrorStatus status = kydbOpenObject(opened, id, KyDb::kForWrite);
        if (opened != nullptr) attribute = opened;
        return status;
      }
      case Op::Close:
        return attribute->close();
      case Op::Upgrade:
        return attribute->upgradeOpen();
      case Op::Downgrade:
        return attribute->downgradeOpen();
      case Op::Write:
        return attribute->setTextString(u"changed");
    }
    // Reached only by a value outside the enumeration, since each case above returns.
    return Qarn::eInvalidInput;
  }
};

TEST_F(OpenObjectTest, FollowsReadWriteRules) {
  for (const Scenario& scenario : kScenarios) {
    // Starting from peek gives the steps a pointer while the object is closed, which the last
    // scenario needs for its first write.
    KyDbAttribute* attribute = ky::db::peek<KyDbAttribute>(m_attributes[0]);
    for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
      EXPECT_EQ(run(scenario.steps[i].op, attribute, m_attributes[0]), scenario.steps[i].expected)
          << scenario.name << ", step " << i;
    }
  }
}

TEST_F(OpenObjectTest, ReportsMissingErasedAndWrongClass) {
  KyDbObject* object = nullptr;
  EXPECT_EQ(kydbOpenKyDbObject(object, KyDbObjectId::kNull, KyDb::kForRead), Qarn::eNullObjectId);
  KyDbObjectId unfilled;
  // Passing true makes an id for a handle that has no object yet. Opening such an id fails just
  // like opening the null id.
  ASSERT_EQ(db().getKyDbObjectId(unfilled, true, KyDbHandle(0xFFFF)), Qarn::eOk);
  EXPECT_EQ(kydbOpenKyDbObject(object, unfilled, KyDb::kForRead), Qarn::eNullObjectId);

  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, m_attributes[1], KyDb::kForWrite), Qarn::eOk);
  ASSERT_EQ(attribute->erase(), Qarn::eOk);
  EXPECT_EQ(attribute->erase(), Qarn::eWasErased);
  ASSERT_EQ(attribute->close(), Qarn::eOk);
  EXPECT_TRUE(m_attributes[1].isErased());
  EXPECT_EQ(kydbOpenObject(attribute, m_attributes[1], KyDb::kForRead), Qarn::eWasErased);
  // The fourth argument lets an erased object be opened; without it the same call has just failed
  // with eWasErased.
  EXPECT_EQ(kydbOpenObject(attribute, m_attributes[1], KyDb::kForRead, true), Qarn::eOk);
  attribute->close();

  KyDbBlockReference* reference = nullptr;
  // The class is checked as part of the open. A mismatch must also release the object again, which
  // the write open below proves: a leftover reader would make it fail.
  EXPECT_EQ(kydbOpenObject(reference, m_attributes[0], KyDb::kForRead), Qarn::eNotThatKindOfClass);
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(kydbOpenObject(attribute, m_attributes[0], KyDb::kForWrite), Qarn::eOk)
      << "the refused open left nothing open";
  attribute->close();
}

// An id knows its object's class without an open, and the null id has none. A handle survives the
// trip through its text form, while "12G" gives no handle because G is not a hexadecimal digit.
TEST_F(OpenObjectTest, ObjectClassAndHandles) {
  EXPECT_TRUE(m_attributes[0].objectClass()->isDerivedFrom(KyDbText::desc()));
  EXPECT_FALSE(m_reference.objectClass()->isDerivedFrom(KyDbText::desc()));
  EXPECT_EQ(KyDbObjectId::kNull.objectClass(), nullptr);
  KyDbObjectId found;
  ASSERT_EQ(db().getKyDbObjectId(found, false, *KyDbHandle::fromText(m_reference.handle().text())), Qarn::eOk);
  EXPECT_EQ(found, m_reference);
  EXPECT_FALSE(KyDbHandle::fromText("12G").has_value());
}

// The seed is the handle the next object gets, so the line receives 0x500. Adding an object under
// the explicit handle 0x900 pushes the seed past it to 0x901, which keeps later handles from
// colliding.
TEST_F(OpenObjectTest, NewHandlesStayAboveTheSeed) {
  db().setHandseed(KyDbHandle(0x500));
  KyDbObjectId line = appendToModelSpace(new KyDbLine());
  EXPECT_EQ(line.handle(), KyDbHandle(0x500));
  KyDbObjectId given;
  ASSERT_EQ(db().addKyDbObject(given, new KyDbDictionary(), KyDbHandle(0x900)), Qarn::eOk);
  ky::db::peekObject(given)->close();
  EXPECT_EQ(db().handseed(), KyDbHandle(0x901));
  KyDbObjectId duplicate;
  auto* refused = new KyDbDictionary();
  EXPECT_EQ(db().addKyDbObject(duplicate, refused, KyDbHandle(0x900)), Qarn::eDuplicateKey);
  // A refused object was not taken over by the drawing, so it still belongs to the caller.
  delete refused;
}

TEST(QarnStatusText, IsStable) {
  EXPECT_EQ(std::u16string(qarnErrorStatusText(Qarn::eOk)), u"eOk");
  EXPECT_EQ(std::u16string(qarnErrorStatusText(Qarn::eWasErased)), u"eWasErased");
  EXPECT_EQ(std::u16string(qarnErrorStatusText(Qarn::eNullObjectId)), u"eNullObjectId");
  // A number outside the known statuses still yields a text, so callers can log whatever they
  // receive.
  EXPECT_EQ(std::u16string(qarnErrorStatusText(static_cast<Qarn::ErrorStatus>(999))), u"eUnknownStatus");
}

}  // namespace
}  // namespace ky::db::test
