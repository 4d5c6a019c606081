/*
 * Gives a dialog its help prefix, help file and tips mode; a tab gets the same set-up first and
 * then one fixed help tag, shared by every tab prepared here.
 */
#include "eattedit/tabs/TabHelp.h"

#include "eattedit/module/Resources.h"
#include "eattedit/resources/KyEAtteditRes.h"

namespace {

constexpr const TCHAR* kContextHelpFile = u"/KyDialogToolTips;Component/DialogToolTips.xaml";
constexpr const TCHAR* kTabHelpTag = u"StupidHack";
constexpr int kRichTips = 2;

}  // namespace

void PrepareContextHelp(CVuUiDialog& dialog) {
  dialog.SetContextHelpPrefix(LoadResourceText(kStrHelpPrefix));
  dialog.SetContextHelpFileName(kContextHelpFile);
  dialog.SetUseTips(kRichTips);
}

void PrepareTabHelp(CVuUiDialog& tab) {
  PrepareContextHelp(tab);
  tab.SetDialogHelpTag(kTabHelpTag);
}
