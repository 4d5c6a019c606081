/*
 * Reads combo box entries by position and paints owner-drawn ones: background, optional image
 * square, then the text fetched back through GetLBString. Derived lists take part through
 * HasItemImages and DrawItemImage, while the base draws no image.
 */
#include "host/ui/VuUiComboBox.h"

namespace {

constexpr int kImageGap = 4;

}  // namespace

CVuUiComboBox::CVuUiComboBox() = default;

CVuUiComboBox::~CVuUiComboBox() = default;

CString CVuUiComboBox::GetLBString(int index) const {
  CString text;
  if (index >= 0 && index < GetCount()) GetLBText(index, text);
  return text;
}

CKyUiComboBox::CKyUiComboBox() = default;

CKyUiComboBox::~CKyUiComboBox() = default;

void CKyUiComboBox::PreSubclassWindow() {
  CVuUiComboBox::PreSubclassWindow();
  if (GetStyle() & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) ModifyStyle(0, CBS_HASSTRINGS);
}

void CKyUiComboBox::DrawItem(LPDRAWITEMSTRUCT draw) {
  // Windows passes an itemID of -1 when there is no entry to draw, as in an empty list.
  if (!draw || static_cast<int>(draw->itemID) < 0) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  CRect item(draw->rcItem);
  bool selected = (draw->itemState & ODS_SELECTED) != 0;
  dc->FillSolidRect(&item, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  CRect text = item;
  if (HasItemImages()) {
    // The image square is as wide as the entry is high: with a height of 16 and a left edge of 0,
    // the text starts at 20.
    CRect image(item.left, item.top, item.left + item.Height(), item.bottom);
    DrawItemImage(*dc, image, draw->itemData);
    text.left = item.left + item.Height() + kImageGap;
  }
  bool enabled = (draw->itemState & ODS_DISABLED) == 0;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(::GetSysColor(!enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  dc->DrawText(GetLBString(static_cast<int>(draw->itemID)), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void CKyUiComboBox::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  if (!measure) return;
  CClientDC dc(this);
  // The sample has a capital and a descender, so both fit; a text height of 16 gives entries of
  // 20.
  measure->itemHeight = static_cast<UINT>(dc.GetTextExtent(CString(_T("Ag"))).cy + 4);
}

void CKyUiComboBox::DrawItemImage(CDC&, CRect&, DWORD_PTR) {}

CKyUiSymbolComboBox::CKyUiSymbolComboBox() = default;

CKyUiSymbolComboBox::~CKyUiSymbolComboBox() = default;
