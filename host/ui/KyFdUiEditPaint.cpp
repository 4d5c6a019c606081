#include "host/ui/KyFdUiEdit.h"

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
}
