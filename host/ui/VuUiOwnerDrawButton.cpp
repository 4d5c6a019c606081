/*
 * Draws push buttons in code once AutoLoad has given them the owner-draw type. DrawItem paints the
 * face and edge, then hands the inner rectangle to DrawButtonImage, which a derived button
 * overrides to replace the caption with a picture.
 */
#include "host/ui/VuUiOwnerDrawButton.h"

#include <algorithm>

namespace {

constexpr UINT kButtonTypeMask = 0x000F;

void drawLine(CDC& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

}  // namespace

CVuUiOwnerDrawButton::CVuUiOwnerDrawButton() = default;

CVuUiOwnerDrawButton::~CVuUiOwnerDrawButton() = default;

BOOL CVuUiOwnerDrawButton::AutoLoad() {
  if (!GetSafeHwnd()) return FALSE;
  // Button types are numbers in the low four bits, not separate flags, so the old type is cleared
  // before the new one is set; the other style bits stay.
  if ((GetButtonStyle() & kButtonTypeMask) != BS_OWNERDRAW)
    SetButtonStyle((GetButtonStyle() & ~kButtonTypeMask) | BS_OWNERDRAW);
  Invalidate();
  return TRUE;
}

void CVuUiOwnerDrawButton::DrawItem(LPDRAWITEMSTRUCT draw) {
  if (!draw) return;
  CDC* dc = CDC::FromHandle(draw->hDC);
  CRect face(draw->rcItem);
  bool pushed = (draw->itemState & ODS_SELECTED) != 0;
  bool enabled = (draw->itemState & ODS_DISABLED) == 0;
  dc->FillSolidRect(&face, ::GetSysColor(COLOR_BTNFACE));
  COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
  // Swapping the two edge colors makes the face look sunken.
  dc->Draw3dRect(&face, pushed ? dark : light, pushed ? light : dark);
  CRect content = face;
  content.DeflateRect(3, 3);
  // The content moves one pixel with the pushed face.
  if (pushed) content.OffsetRect(1, 1);
  DrawButtonImage(*dc, content, enabled);
}

void CVuUiOwnerDrawButton::DrawButtonImage(CDC& dc, CRect& rect, bool enabled) {
  CString caption;
  GetWindowText(caption);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  dc.DrawText(caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

CKyUiSelectButton::CKyUiSelectButton() = default;

CKyUiSelectButton::~CKyUiSelectButton() = default;

void CKyUiSelectButton::DrawButtonImage(CDC& dc, CRect& rect, bool enabled) {
  // The picture uses the largest centered square: a 30 by 20 rectangle gives size 20, moved 5 to
  // the right and 0 down.
  int size = std::min(rect.Width(), rect.Height());
  int left = rect.left + (rect.Width() - size) / 2;
  int top = rect.top + (rect.Height() - size) / 2;
  CBrush ink(::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  // The box fills the lower right quarter of the square; the arrow's shaft ends at its top-left
  // corner, and its two barbs run a third of the size along the square's edges.
  CRect pickBox(left + size / 2, top + size / 2, left + size, top + size);
  dc.FrameRect(&pickBox, &ink);
  drawLine(dc, left, top, left + size / 2, top + size / 2);
  drawLine(dc, left, top, left + size / 3, top);
  drawLine(dc, left, top, left, top + size / 3);
}
