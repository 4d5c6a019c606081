/*
 * Turns the selected entry of a color list into a color, letting the entry's text decide for the
 * two logical colors and the color held by the list decide for the rest.
 */
#include "eattedit/session/winRoutesColor.h"

#include "host/ui/KyUiTrueColorComboBox.h"

namespace {

constexpr int kByLayerIndex = 256;
constexpr int kByBlockIndex = 0;

KyCmColor IndexColor(int index) {
  KyCmColor color;
  color.setColorIndex(index);
  return color;
}

}  // namespace

KyCmColor ColorOfListEntry(const CString& entryText, const KyCmColor& itemColor) {
  if (entryText.CompareNoCase(u"ByLayer") == 0) return IndexColor(kByLayerIndex);
  if (entryText.CompareNoCase(u"ByBlock") == 0) return IndexColor(kByBlockIndex);
  return itemColor;
}

bool SelectedListColor(const CKyUiTrueColorComboBox& list, KyCmColor& color) {
  int selected = list.GetCurSel();
  if (selected < 0) return false;
  // Read into a local, so that `color` keeps its old value on either false return.
  KyCmColor itemColor;
  if (!list.GetCurrentItemColor(itemColor)) return false;
  color = ColorOfListEntry(list.GetLBString(selected), itemColor);
  return true;
}
