#include <iterator>

#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/resources/ResourceTables.h"
#include "host/win/CommCtrl.h"
#include "host/win/WinControls.h"
#include "host/win/WinStyles.h"

// The Attribute tab: the list of attributes, and under it the value of the selected one with
// the button that edits a multi-line value in place. The template holds the single-line layout:
// the box across the full width, the button hidden and disabled beneath its right end.

namespace {

constexpr DWORD kStop = WS_VISIBLE | WS_TABSTOP;

const ky::win::ControlTemplate kControls[] = {
    {WC_LISTVIEW, 1001, 8, 8, 412, 196, kStop | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL, 0, u""},
    {WC_STATIC, 1028, 8, 216, 50, 16, WS_VISIBLE | SS_LEFT, 0, u"Value:"},
    {RICHEDIT_CLASS, 1029, 60, 212, 360, 24, kStop | WS_BORDER | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, u""},
    {WC_BUTTON, 1033, 392, 212, 28, 24, WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0, u"..."},
};

}  // namespace

const ky::win::DialogTemplate& AttributeTabTemplate() {
  static const ky::win::DialogTemplate dialog = {
      kDialogAttributeTab, WS_CHILD | DS_CONTROL, WS_EX_CONTROLPARENT, 0, 0, 428, 244, u"Attribute",
      kControls,           std::size(kControls)};
  return dialog;
}
