#include "host/ui/KyFdUiEdit.h"

#include <algorithm>

// The field edit draws its runs itself, so that fields can be shown on their own background.

namespace {

const COLORREF kFieldHighlight = RGB(208, 208, 208);

}  // namespace

void CKyFdUiEdit::paint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, m_systemBackground ? ::GetSysColor(COLOR_WINDOW) : m_background);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(IsWindowEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  int x = client.left + 1;
  for (const ky::ui::TextRun& run : m_content.runs()) {
    CString text(run.text);
    CSize extent = dc.GetTextExtent(text);
    CRect box(x, client.top, x + extent.cx, client.bottom);
    if (run.isField() && m_highlight) dc.FillSolidRect(&box, kFieldHighlight);
    dc.DrawText(text, &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    x += extent.cx;
  }
  paintSelection(dc, client);
}

// Where typing goes, so that a picture of the dialog shows it: the caret, or a frame around the
// selected text.
void CKyFdUiEdit::paintSelection(CDC& dc, const CRect& client) {
  if (GetFocus() != this || !IsWindowEnabled() || (GetStyle() & ES_READONLY)) return;
  long start = 0;
  long end = 0;
  GetSel(start, end);
  std::u16string shown = m_content.visibleText();
  auto offset = [&](long at) {
    std::size_t count = std::min(static_cast<std::size_t>(std::max(at, 0L)), shown.size());
    return client.left + 1 + dc.GetTextExtent(CString(shown.substr(0, count))).cx;
  };
  CRect band(offset(start), client.top + 3, offset(end), client.bottom - 3);
  if (start == end) {
    band.right = band.left + 1;
    dc.FillSolidRect(&band, ::GetSysColor(COLOR_WINDOWTEXT));
  } else {
    CBrush highlight(::GetSysColor(COLOR_HIGHLIGHT));
    dc.FrameRect(&band, &highlight);
  }
}
