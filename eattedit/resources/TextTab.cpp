#include <iterator>

#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/resources/ResourceTables.h"
#include "host/win/WinControls.h"
#include "host/win/WinStyles.h"

// The Text Options tab: style and justification across the top, then the sizes and angles in
// two columns, the mirroring and annotative check boxes, and the boundary width of a multi-line
// value. The justification list must keep its order, so it does not sort.

namespace {

constexpr int kLabel = -1;
constexpr DWORD kShown = WS_VISIBLE | SS_LEFT;
constexpr DWORD kStop = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kList = kStop | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kNumber = kStop | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kStop | BS_AUTOCHECKBOX;

const ky::win::ControlTemplate kControls[] = {
    {WC_STATIC, kLabel, 8, 12, 90, 16, kShown, 0, u"Text style:"},
    {WC_COMBOBOX, 1015, 100, 8, 320, 160, kList | CBS_SORT, 0, u""},
    {WC_STATIC, kLabel, 8, 42, 90, 16, kShown, 0, u"Justification:"},
    {WC_COMBOBOX, 1014, 100, 38, 110, 200, kList, 0, u""},
    {WC_BUTTON, 1034, 230, 40, 100, 18, kCheck, 0, u"Annotative"},
    {WC_STATIC, 1036, 334, 41, 16, 16, WS_VISIBLE | SS_NOTIFY, 0, u""},
    {WC_STATIC, kLabel, 8, 72, 90, 16, kShown, 0, u"Height:"},
    {WC_EDIT, 1022, 100, 68, 110, 22, kNumber, 0, u""},
    {WC_STATIC, 1018, 230, 72, 90, 16, kShown, 0, u"Width factor:"},
    {WC_EDIT, 1020, 322, 68, 98, 22, kNumber, 0, u""},
    {WC_STATIC, kLabel, 8, 102, 90, 16, kShown, 0, u"Rotation:"},
    {WC_EDIT, 1024, 100, 98, 110, 22, kNumber, 0, u""},
    {WC_STATIC, 1019, 230, 102, 90, 16, kShown, 0, u"Oblique angle:"},
    {WC_EDIT, 1021, 322, 98, 98, 22, kNumber, 0, u""},
    {WC_BUTTON, 1026, 100, 132, 110, 18, kCheck, 0, u"Backwards"},
    {WC_BUTTON, 1027, 100, 156, 110, 18, kCheck, 0, u"Upside down"},
    {WC_STATIC, 1035, 230, 136, 90, 16, kShown, 0, u"Boundary width:"},
    {WC_EDIT, 1023, 322, 132, 98, 22, kNumber, 0, u""},
};

}  // namespace

const ky::win::DialogTemplate& TextTabTemplate() {
  static const ky::win::DialogTemplate dialog = {
      kDialogTextTab, WS_CHILD | DS_CONTROL, WS_EX_CONTROLPARENT, 0, 0, 428, 244, u"Text Options",
      kControls,      std::size(kControls)};
  return dialog;
}
