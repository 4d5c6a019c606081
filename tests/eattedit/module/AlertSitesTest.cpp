/*
 * Makes single host calls fail on chosen objects and checks which alert appears and whether the
 * selection still succeeds, or that the process ends when a close fails. A test plans a fault by
 * call and object handle, runs the module's function, with scripted picks where it selects, and
 * then takes the alerts that were shown. The planned faults are shared state outside the fixture,
 * so they are cleared between cases and after each test.
 */
#include <gtest/gtest.h>

#include "eattedit/module/KyEAttedit.h"
#include "eattedit/module/utils.h"
#include "eattedit/session/winRoutesOpen.h"
#include "host/db/FaultInjection.h"
#include "host/db/KyDbBlockReference.h"
#include "host/db/KyDbEntity.h"
#include "host/db/OpenObject.h"
#include "tests/eattedit/module/ModuleTestDrawing.h"
#include "tests/eattedit/module/ModuleTestSupport.h"

namespace {

using ky::db::HostCall;

class AlertSitesTest : public testing::Test {
 protected:
  void TearDown() override { ky::db::clearFaults(); }

  // Opens and closes the reference itself, so it has to run before a fault on that reference is
  // planned, or it would use the fault up.
  KyDbObjectId DefinitionOf(KyDbObjectId referenceId) {
    KyDbBlockReference* pReference = nullptr;
    EXPECT_EQ(kydbOpenObject(pReference, referenceId, KyDb::kForRead), Qarn::eOk);
    KyDbObjectId definitionId = pReference->blockTableRecord();
    pReference->close();
    return definitionId;
  }

  // Members are destroyed in reverse order, so the module object goes before the drawing.
  ModuleTestDrawing m_drawing;
  LoadedModule m_module;
};

std::u16string AlertText(const char16_t* site, Qarn::ErrorStatus status) {
  return std::u16string(site) + u": " + qarnErrorStatusText(status);
}

// Each failure of a pick's host calls shows its alert; the selection then goes on.
TEST_F(AlertSitesTest, EachFailedCallOfTheSelectionShowsItsSite) {
  struct Case {
    HostCall call;
    KyDbObjectId failing;
    Qarn::ErrorStatus status;
    const char16_t* site;  // null: no alert
    bool selected;
  };
  const KyDbObjectId title = m_drawing.m_title;
  // The two rows for the NAME attribute differ only in status: too many readers alerts and refuses
  // the block, while an erased attribute is passed over in silence and the block is still
  // selected. A layer that cannot be opened alerts but does not refuse the block.
  const Case kCases[] = {
      {HostCall::Open, title, Qarn::eNotOpen, u"!KyEAttedit@238", false},
      {HostCall::Open, DefinitionOf(title), Qarn::eNotOpen, u"!KyEAttedit@124", false},
      {HostCall::Open, m_drawing.m_titleName, Qarn::eAtMaxReaders, u"!KyEAttedit@137", false},
      {HostCall::Open, m_drawing.m_titleName, Qarn::eWasErased, nullptr, true},
      {HostCall::Open, m_drawing.m_partsLayer, Qarn::eNotOpen, u"!utils@51", true},
      {HostCall::GetName, DefinitionOf(title), Qarn::eNotOpen, u"!utils@68", false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(ModuleTestDrawing::HandleOf(c.failing) + " " + std::to_string(c.status));
    ky::db::planFault(c.call, c.failing.handle(), c.status);
    ListedInput input;
    // Where the pick is refused the selection goes on, and the Escape is what ends it.
    Answer(input, {PickHandle(title), actionOf(ky::ActionKind::Escape)});
    CString tag;
    CString name;
    KyDbObjectId reference;
    EXPECT_EQ(SelectBlock(tag, name, reference, PickfirstUse::Allowed), c.selected);
    std::vector<std::u16string> alerts = TakeAlerts();
    if (c.site == nullptr) {
      EXPECT_TRUE(alerts.empty());
    } else {
      EXPECT_EQ(alerts, std::vector<std::u16string>{AlertText(c.site, c.status)});
    }
    // No fault may be left over. Without this check the row that expects no alert would also pass
    // if the failing call were never made.
    EXPECT_EQ(ky::db::plannedFaultCount(), 0);
    ky::db::clearFaults();
  }
}

TEST_F(AlertSitesTest, AnUnreadableDefinitionKeepsTheName) {
  KyDbObjectId definitionId = DefinitionOf(m_drawing.m_title);
  ky::db::planFault(HostCall::Open, definitionId.handle(), Qarn::eNotOpen);
  // The preset text shows that a failure leaves the caller's string untouched.
  CString name(u"before");
  EXPECT_EQ(GetBlockName(definitionId, name), Qarn::eNotOpen);
  EXPECT_EQ(name, u"before");
  EXPECT_EQ(TakeAlerts(), std::vector<std::u16string>{AlertText(u"!utils@63", Qarn::eNotOpen)});
}

TEST_F(AlertSitesTest, TheEditorEntryAlertsWhenItsObjectCannotBeOpened) {
  ky::db::planFault(HostCall::Open, m_drawing.m_title.handle(), Qarn::eNotOpen);
  KyEAttEditObject(&m_drawing.m_title);
  EXPECT_EQ(TakeAlerts(), std::vector<std::u16string>{AlertText(u"!winRoutes@1178", Qarn::eNotOpen)});
}

TEST_F(AlertSitesTest, AFailedCloseOfThePickedBlockEndsTheHost) {
  // The block runs in a child process, so neither the planned fault nor the exit reaches the tests
  // that follow. The last argument is matched against what the child wrote to its error stream.
  EXPECT_EXIT(
      {
        ky::db::planFault(HostCall::Close, m_drawing.m_title.handle(), Qarn::eNotOpen);
        ListedInput input;
        Answer(input, {PickHandle(m_drawing.m_title)});
        CString tag;
        CString name;
        KyDbObjectId reference;
        SelectBlock(tag, name, reference, PickfirstUse::Allowed);
      },
      testing::ExitedWithCode(3), "!Utility@66: eNotOpen");
}

}  // namespace
