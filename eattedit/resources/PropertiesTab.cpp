#include <iterator>

#include "eattedit/resources/KyEAtteditRes.h"
#include "eattedit/resources/ResourceTables.h"
#include "host/win/WinControls.h"
#include "host/win/WinStyles.h"

// The Properties tab: layer and linetype across the full width, color and lineweight side by
// side, plot style under them. Layers and linetypes are listed in name order.

namespace {

constexpr DWORD kShown = WS_VISIBLE | SS_LEFT;
constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kDrawnList = kList | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

const ky::win::ControlTemplate kControls[] = {
    {WC_STATIC, -1, 8, 12, 80, 16, kShown, 0, u"Layer:"},
    {WC_COMBOBOX, 1002, 90, 8, 330, 200, kList | CBS_SORT, 0, u""},
    {WC_STATIC, -1, 8, 42, 80, 16, kShown, 0, u"Linetype:"},
    {WC_COMBOBOX, 1004, 90, 38, 330, 200, kList | CBS_SORT, 0, u""},
    {WC_STATIC, -1, 8, 72, 80, 16, kShown, 0, u"Color:"},
    {WC_COMBOBOX, 1016, 90, 68, 120, 200, kDrawnList, 0, u""},
    {WC_STATIC, 1007, 222, 72, 80, 16, kShown, 0, u"Lineweight:"},
    {WC_COMBOBOX, 1003, 304, 68, 116, 200, kDrawnList, 0, u""},
    {WC_STATIC, -1, 8, 102, 80, 16, kShown, 0, u"Plot style:"},
    {WC_COMBOBOX, 1005, 90, 98, 330, 200, kList, 0, u""},
};

}  // namespace

const ky::win::DialogTemplate& PropertiesTabTemplate() {
  static const ky::win::DialogTemplate dialog = {
      kDialogPropertiesTab, WS_CHILD | DS_CONTROL, WS_EX_CONTROLPARENT, 0, 0, 428, 244, u"Properties", kControls,
      std::size(kControls)};
  return dialog;
}
