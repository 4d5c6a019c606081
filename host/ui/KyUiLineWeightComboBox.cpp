/*
 * Fills a combo box with the named lineweights followed by the standard ones, and stores each
 * value in its item data. Searching, reading the selection and drawing all go by that value, not
 * by the label. A search for a valid weight that is not listed inserts it, so the list can grow
 * while it is used.
 */
#include "host/ui/KyUiLineWeightComboBox.h"

#include "host/db/ReservedString.h"
#include "host/ui/LineWeights.h"

namespace {

// Lineweights are kept in the item data as their value; negative ones wrap around.
DWORD_PTR toItemData(int lineWeight) { return static_cast<DWORD_PTR>(static_cast<INT_PTR>(lineWeight)); }
// Going through INT_PTR keeps the sign at either pointer size: -1 is stored as the largest
// DWORD_PTR and comes back as -1.
int fromItemData(DWORD_PTR data) { return static_cast<int>(static_cast<INT_PTR>(data)); }

// The largest lineweight a drawing file can hold.
constexpr int kMaxLineWeight = 211;

}  // namespace

CKyUiLineWeightComboBox::CKyUiLineWeightComboBox() = default;

CKyUiLineWeightComboBox::~CKyUiLineWeightComboBox() = default;

void CKyUiLineWeightComboBox::PreSubclassWindow() {
  CKyUiComboBox::PreSubclassWindow();
  AddItems();
}

void CKyUiLineWeightComboBox::AddItems() {
  if (!GetSafeHwnd()) return;
  // Emptying the list first lets AddItems be called again without doubling the entries that
  // PreSubclassWindow added.
  ResetContent();
  const std::pair<KyDb::ReservedStringEnumType, int> named[] = {{KyDb::kByLayer, ky::ui::kLineWeightByLayer},
                                                                {KyDb::kByBlock, ky::ui::kLineWeightByBlock},
                                                                {KyDb::kDefault, ky::ui::kLineWeightDefault}};
  for (auto [kind, lineWeight] : named)
    SetItemData(AddString(kydbGetReservedString(kind, true)), toItemData(lineWeight));
  for (int lineWeight : ky::ui::kStandardLineWeights)
    SetItemData(AddString(CString(ky::ui::lineWeightLabel(lineWeight))), toItemData(lineWeight));
}

int CKyUiLineWeightComboBox::FindItemByLineWeight(int lineWeight) {
  for (int i = 0, count = GetCount(); i < count; ++i)
    if (fromItemData(GetItemData(i)) == lineWeight) return i;
  // Negative values stand for named entries and are not inserted when missing; neither are weights
  // above the maximum.
  if (lineWeight < 0 || lineWeight > kMaxLineWeight || !GetSafeHwnd()) return CB_ERR;
  return insertLineWeight(lineWeight);
}

int CKyUiLineWeightComboBox::insertLineWeight(int lineWeight) {
  int position = GetCount();
  for (int i = 0, count = GetCount(); i < count; ++i) {
    int listed = fromItemData(GetItemData(i));
    // Negative entries are passed over, so the named ones at the top do not affect the place. A
    // weight of 27 goes before the first larger one, say 30; if none is larger, it goes to the
    // end.
    if (listed >= 0 && listed > lineWeight) {
      position = i;
      break;
    }
  }
  int index = InsertString(position, CString(ky::ui::lineWeightLabel(lineWeight)));
  // A failed insertion gives a negative index, which is returned to the caller without setting
  // data.
  if (index >= 0) SetItemData(index, toItemData(lineWeight));
  return index;
}

int CKyUiLineWeightComboBox::GetCurrentItemLineWeight() const {
  int selection = GetCurSel();
  // With nothing selected the answer is ByLayer, the same as if that entry were chosen.
  return selection < 0 ? ky::ui::kLineWeightByLayer : fromItemData(GetItemData(selection));
}

void CKyUiLineWeightComboBox::DrawItemImage(CDC& dc, CRect& rect, DWORD_PTR itemValue) {
  int lineWeight = fromItemData(itemValue);
  // Named entries carry no width of their own, so no line is drawn for them.
  if (lineWeight < 0) return;
  // One pixel shows every weight up to 0.25 mm; heavier ones grow by a pixel per 0.25 mm.
  int thickness = lineWeight <= 25 ? 1 : 1 + lineWeight / 25;
  // The line is centered on the middle of the item: a weight of 50 gives 3 pixels, from one above
  // the middle to two below, with the bottom edge excluded.
  int middle = (rect.top + rect.bottom) / 2;
  CRect line(rect.left + 2, middle - thickness / 2, rect.right - 2, middle - thickness / 2 + thickness);
  dc.FillSolidRect(&line, RGB(0, 0, 0));
}
