#include "eattedit/session/EAttEdit.h"

#include <gtest/gtest.h>

#include "host/db/KyDbAttribute.h"
#include "host/db/OpenObject.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

namespace {

using ky::ActionKind;

// Select block with a change pending asks first: Cancel leaves everything, Yes keeps the change
// past a later Cancel, No takes it back and shows the old block again after an Escape.
TEST_F(EditorDialogTest, SelectBlockAsksAboutPendingChanges) {
  struct Case {
    const char* answer;
    std::u16string titleAfterCancel;
  };
  const Case kCases[] = {{"cancel", u"Site plan"}, {"yes", u"Pending"}, {"no", u"Site plan"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.answer);
    std::vector<Person::Step> steps = {WriteTitle(u"Pending"), [] { return Click(kSelectButtonId); },
                                       [&] { return Action(ActionKind::Answer, c.answer); }};
    if (std::string(c.answer) != "cancel") steps.push_back([] { return Action(ActionKind::Escape); });
    steps.push_back([&, this] {
      CEAttEdit& dialog = OpenDialog();
      EXPECT_EQ(dialog.m_blockName, CString(u"TITLEBLOCK"));
      EXPECT_EQ(dialog.m_modified, std::string(c.answer) == "cancel");
      EXPECT_NE(dialog.m_pTransaction, nullptr);
      EXPECT_EQ(Title(), std::string(c.answer) == "no" ? u"Site plan" : u"Pending");
      EXPECT_EQ(dialog.m_attTab.m_attList.GetItemCount(), 8);
      return Click(IDCANCEL);
    });
    Run(steps);
    EXPECT_EQ(Title(), c.titleAfterCancel);
    EXPECT_TRUE(FileHasField());
    KyDbAttribute* pAttribute = nullptr;
    ASSERT_EQ(kydbOpenKyDbObject(pAttribute, m_titleId, KyDb::kForWrite), Qarn::eOk);
    pAttribute->setTextString(u"Site plan");
    pAttribute->close();
  }
}

}  // namespace
