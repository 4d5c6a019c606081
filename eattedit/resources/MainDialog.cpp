#include <iterator>

#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/resources/ResourceTables.h"
#include "host/win/CommCtrl.h"
#include "host/win/WinControls.h"
#include "host/win/WinStyles.h"

// The editor window: the block's name and the current tag at the top, Select block at the top
// right, the tabs in the middle and the buttons along the bottom.

namespace {

constexpr int kLabel = -1;
constexpr DWORD kShown = WS_VISIBLE;
constexpr DWORD kStop = WS_VISIBLE | WS_TABSTOP;

const ky::win::ControlTemplate kControls[] = {
    {WC_STATIC, kLabel, 10, 12, 50, 16, kShown | SS_LEFT, 0, u"Block:"},
    {WC_STATIC, 1025, 60, 12, 260, 16, kShown | SS_LEFT, 0, u""},
    {WC_STATIC, kLabel, 10, 32, 50, 16, kShown | SS_LEFT, 0, u"Tag:"},
    {WC_STATIC, 1026, 60, 32, 260, 16, kShown | SS_LEFT, 0, u""},
    {WC_STATIC, 1070, 330, 20, 80, 16, kShown | SS_RIGHT, 0, u"Select block"},
    {WC_BUTTON, 1032, 416, 12, 32, 32, kStop | BS_OWNERDRAW, 0, u"Select block"},
    {WC_TABCONTROL, 1023, 10, 56, 440, 300, kStop, 0, u""},
    {WC_BUTTON, IDOK, 130, 368, 75, 24, kStop | BS_DEFPUSHBUTTON, 0, u"OK"},
    {WC_BUTTON, IDCANCEL, 212, 368, 75, 24, kStop | BS_PUSHBUTTON, 0, u"Cancel"},
    {WC_BUTTON, 1031, 294, 368, 75, 24, kStop | WS_DISABLED | BS_PUSHBUTTON, 0, u"Apply"},
    {WC_BUTTON, 57670, 376, 368, 75, 24, kStop | BS_PUSHBUTTON, 0, u"Help"},
};

}  // namespace

const ky::win::DialogTemplate& MainDialogTemplate() {
  static const ky::win::DialogTemplate dialog = {
      kDialogMain, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME,
      0,           0,
      0,           460,
      402,         u"Enhanced Attribute Editor",
      kControls,   std::size(kControls)};
  return dialog;
}
