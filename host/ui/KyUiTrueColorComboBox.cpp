/*
 * Shows the entries of the color model as list items and turns a selected item back into a color.
 * Each item holds its position in the model's entries, which are fetched anew for reading and
 * drawing, so the list must be refilled whenever the model changes; AddColorToMRU does both. A
 * color picked in the dialog takes the same path and is then selected.
 */
#include "host/ui/KyUiTrueColorComboBox.h"

#include "host/db/ReservedString.h"
#include "host/ui/ColorPalette.h"
#include "host/ui/ColorText.h"
#include "host/ui/KyUiColorDialog.h"

namespace {

CString reservedName(KyDb::ReservedStringEnumType kind) { return CString(kydbGetReservedString(kind, true)); }

const TCHAR* const kStandardNames[] = {_T("Red"),  _T("Yellow"),  _T("Green"), _T("Cyan"),
                                       _T("Blue"), _T("Magenta"), _T("White")};

}  // namespace

CKyUiTrueColorComboBox::CKyUiTrueColorComboBox() { m_blockColor.setColorIndex(7); }

CKyUiTrueColorComboBox::~CKyUiTrueColorComboBox() = default;

CString CKyUiTrueColorComboBox::entryText(const ky::ui::ColorEntry& entry) {
  switch (entry.kind) {
    case ky::ui::ColorEntryKind::ByLayer:
      return reservedName(KyDb::kByLayer);
    case ky::ui::ColorEntryKind::ByBlock:
      return reservedName(KyDb::kByBlock);
    case ky::ui::ColorEntryKind::Standard:
      // Standard entries have color indexes 1 to 7, so index 1 reads element 0, "Red", and index 7
      // element 6, "White".
      return kStandardNames[entry.color.colorIndex() - 1];
    case ky::ui::ColorEntryKind::Recent:
      // A true color shows its text alone; an indexed one gets the prefix "Color ".
      return entry.color.isByColor() ? CString(ky::ui::colorText(entry.color))
                                     : CString(_T("Color ")) + CString(ky::ui::colorText(entry.color));
  }
  return CString();
}

void CKyUiTrueColorComboBox::AddItems() {
  if (!GetSafeHwnd()) return;
  ResetContent();
  std::vector<ky::ui::ColorEntry> entries = m_model.entries();
  for (std::size_t position = 0; position < entries.size(); ++position) {
    int index = AddString(entryText(entries[position]));
    if (index >= 0) SetItemData(index, position);
  }
  AddOtherItem();
}

BOOL CKyUiTrueColorComboBox::GetCurrentItemColor(KyCmColor& color) const {
  int selection = GetCurSel();
  if (selection < 0) return FALSE;
  std::vector<ky::ui::ColorEntry> entries = m_model.entries();
  DWORD_PTR position = GetItemData(selection);
  // This also turns away the "other" entry: its value, -1 as an unsigned number, is larger than
  // any position.
  if (position >= entries.size()) return FALSE;
  color = entries[position].color;
  return TRUE;
}

int CKyUiTrueColorComboBox::AddColorToMRU(const KyCmColor& color) {
  int position = m_model.addRecent(color);
  if (GetSafeHwnd()) {
    // Refilling empties the list and loses the selection, so the index is kept and set again.
    int selection = GetCurSel();
    AddItems();
    SetCurSel(selection);
  }
  return position;
}

COLORREF CKyUiTrueColorComboBox::getColorData(const KyCmColor& color) const {
  if (color.isByColor()) return RGB(color.red(), color.green(), color.blue());
  // ByBlock takes the color of the block. The two checks on the block color stop the call from
  // repeating itself without end when that color is ByBlock too.
  if (color.isByBlock() && !m_blockColor.isByBlock() && !m_blockColor.isByLayer()) return getColorData(m_blockColor);
  if (color.isByACI()) return ky::ui::indexColorToScreen(color.colorIndex());
  return ky::ui::indexColorToScreen(7);
}

void CKyUiTrueColorComboBox::DrawItemImage(CDC& dc, CRect& rect, DWORD_PTR itemValue) {
  std::vector<ky::ui::ColorEntry> entries = m_model.entries();
  if (itemValue >= entries.size()) return;
  // The swatch is a square at the left end. In a row 16 high, the fill is 10 by 10 and the black
  // frame around it 12 by 12; `rect` is the caller's and is left at the frame.
  rect.right = rect.left + rect.Height();
  rect.InflateRect(-3, -3);
  dc.FillSolidRect(&rect, getColorData(entries[itemValue].color));
  rect.InflateRect(1, 1);
  CBrush black(RGB(0, 0, 0));
  dc.FrameRect(&rect, &black);
}

BOOL CKyUiTrueColorComboBox::ChooseOther() {
  KyCmColor initial;
  initial.setColorIndex(7);
  CKyUiColorDialog dialog(initial, GetParent());
  if (dialog.DoModal() != IDOK) return FALSE;
  SetCurSel(AddColorToMRU(dialog.GetColor()));
  return TRUE;
}
