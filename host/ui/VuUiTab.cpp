/*
 * Keeps a list of page pointers by tab index and shows the page of the selected tab. WindowProc
 * compares the selection with m_shown after a message, so a change is noticed whatever caused it.
 * The pages are not deleted here; their owner must keep them alive while they are attached.
 */
#include "host/ui/VuUiTab.h"

#include "host/ui/VuUiTabChildDialog.h"

CVuUiTab::CVuUiTab() = default;

CVuUiTab::~CVuUiTab() = default;

BOOL CVuUiTab::SetActiveTab(int index) {
  if (index < 0 || index >= GetItemCount()) return FALSE;
  SetCurSel(index);
  showActivePage();
  return TRUE;
}

int CVuUiTab::GetActiveTab() const { return GetCurSel(); }

CVuUiTabChildDialog* CVuUiTab::GetPage(int index) const {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  return m_pages[static_cast<std::size_t>(index)];
}

void CVuUiTab::AttachPage(int index, CVuUiTabChildDialog* page) {
  if (index < 0) return;
  // Skipped positions become null: attaching at 2 to an empty list makes three entries, the first
  // two without a page.
  if (static_cast<std::size_t>(index) >= m_pages.size()) m_pages.resize(static_cast<std::size_t>(index) + 1);
  m_pages[static_cast<std::size_t>(index)] = page;
  placePages();
  m_shown = -1;
  showActivePage();
}

LRESULT CVuUiTab::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // GetCurSel and AdjustRect send messages to this same window; without the depth count those
  // would start the check again without end.
  ++m_depth;
  LRESULT result = CTabCtrl::WindowProc(message, wParam, lParam);
  // The pages follow once the outermost message is done, not the queries made meanwhile.
  if (m_depth == 1 && GetSafeHwnd()) {
    if (message == WM_SIZE || message == WM_WINDOWPOSCHANGED) placePages();
    if (GetCurSel() != m_shown) showActivePage();
  }
  --m_depth;
  return result;
}

void CVuUiTab::showActivePage() {
  int active = GetCurSel();
  for (int i = 0; i < GetPageCount(); ++i) {
    CVuUiTabChildDialog* page = m_pages[static_cast<std::size_t>(i)];
    if (page && page->GetSafeHwnd()) page->ShowWindow(i == active ? SW_SHOW : SW_HIDE);
  }
  m_shown = active;
}

void CVuUiTab::placePages() {
  CRect area;
  GetClientRect(&area);
  // Turns the client area into the part left free by the tabs.
  AdjustRect(FALSE, &area);
  for (CVuUiTabChildDialog* page : m_pages)
    if (page && page->GetSafeHwnd()) page->MoveWindow(&area, TRUE);
}
