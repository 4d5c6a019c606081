/*
 * Paints a static control as an icon with optional text and opens its help topic on a click. The
 * setters only store values that paint and openTopic read later, so they need no window.
 * contentSize and paint build on the same icon size and gap, and must change together for the
 * control to fit what it draws.
 */
#include "host/ui/VuUiQuickStartLink.h"

#include <algorithm>

#include "host/ui/UiHooks.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kGap = 4;
const COLORREF kLinkColor = RGB(0, 102, 204);

}  // namespace

CVuUiQuickStartLink::CVuUiQuickStartLink() = default;

CVuUiQuickStartLink::~CVuUiQuickStartLink() = default;

void CVuUiQuickStartLink::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  // Without this style a static control lets mouse clicks pass through to its parent.
  ModifyStyle(0, SS_NOTIFY);
}

CSize CVuUiQuickStartLink::contentSize(CDC& dc) const {
  CString text;
  GetWindowText(text);
  if (text.IsEmpty()) return CSize(kIconSize, kIconSize);
  CSize extent = dc.GetTextExtent(text);
  // A text of 50 by 13 gives 70 by 16: the icon, the gap and the text side by side, never lower
  // than the icon.
  return CSize(kIconSize + kGap + extent.cx, std::max<LONG>(kIconSize, extent.cy));
}

void CVuUiQuickStartLink::SizeToContent() {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CSize size = contentSize(dc);
  CRect rect;
  GetWindowRect(&rect);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
  MoveWindow(rect.left, rect.top, size.cx, size.cy, TRUE);
}

void CVuUiQuickStartLink::paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CString text;
  GetWindowText(text);
  int textWidth = text.IsEmpty() ? 0 : dc.GetTextExtent(text).cx;
  // With the icon on the right, a text 50 wide puts it at 54; without text it stays at the left
  // edge.
  int iconLeft = m_iconRight && textWidth ? client.left + textWidth + kGap : client.left;
  // In a control lower than the icon the offset would be negative, so the icon starts at the top.
  int top = client.top + std::max<LONG>(0, (client.Height() - kIconSize) / 2);
  CRect icon(iconLeft, top, iconLeft + kIconSize, top + kIconSize);
  dc.FillSolidRect(&icon, kLinkColor);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(255, 255, 255));
  dc.DrawText(CString(_T("?")), &icon, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (text.IsEmpty()) return;
  CRect label = client;
  label.left = m_iconRight ? client.left : icon.right + kGap;
  dc.SetTextColor(m_noTextLink ? ::GetSysColor(COLOR_WINDOWTEXT) : kLinkColor);
  dc.DrawText(text, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void CVuUiQuickStartLink::openTopic() const {
  if (!m_topic.IsEmpty()) ky::ui::showHelp(CString(), m_topic);
}

LRESULT CVuUiQuickStartLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paint();
      // The painting is complete here, so the base class does not get this message.
      return 0;
    case WM_LBUTTONDOWN:
      m_pressed = true;
      break;
    case WM_LBUTTONUP:
      // A release counts only after a press that this control has seen.
      if (m_pressed) openTopic();
      m_pressed = false;
      break;
    default:
      break;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}
