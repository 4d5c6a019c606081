#include "eattedit/session/EAttEdit.h"

#include <gtest/gtest.h>

#include "eattedit/module/Resources.h"
#include "host/ed/EditorTranscript.h"
#include "host/win/ModuleState.h"
#include "tests/eattedit/session/EditorDialogFixture.h"

namespace {

using ky::ActionKind;
using ky::UserAction;

TEST_F(EditorDialogTest, TheDialogLoadsFromTheResourceModuleAndPutsTheHandleBack) {
  HINSTANCE before = AfxGetResourceHandle();
  HINSTANCE during = nullptr;
  Run({[&] {
    during = AfxGetResourceHandle();
    return Click(IDCANCEL);
  }});
  EXPECT_EQ(during, ResourceInstance());
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

// The change engine writes what the active tab holds.
TEST_F(EditorDialogTest, ChoosingATabMakesItTheActiveOne) {
  int active = -1;
  Run({[] {
         UserAction action = Action(ActionKind::SelectTab);
         action.index = kApplyProperties;
         return action;
       },
       [&] {
         active = OpenDialog().m_activeTab;
         return Click(IDCANCEL);
       }});
  EXPECT_EQ(active, kApplyProperties);
}

// Help opens on the press, before the button has it, and again on the button's command; the
// command alone (the keyboard on the button) opens it once.
TEST_F(EditorDialogTest, HelpOpensOnThePressAndOnTheCommand) {
  ky::ed::editorTranscript().takeHelp();
  std::size_t onClick = 0;
  Run({[] { return Click(kHelpButtonId); },
       [&] {
         onClick = ky::ed::editorTranscript().takeHelp().size();
         OpenDialog().SendMessage(WM_COMMAND, MAKEWPARAM(kHelpButtonId, BN_CLICKED), 0);
         return Click(IDCANCEL);
       }});
  EXPECT_EQ(onClick, 2u);
  std::vector<ky::ed::HelpRequest> onCommand = ky::ed::editorTranscript().takeHelp();
  ASSERT_EQ(onCommand.size(), 1u);
  EXPECT_EQ(onCommand[0].topic, u"EnhancedAttributeEditorDialog");
}

}  // namespace
