#pragma once

// The tab control of a tabbed dialog. Each tab owns one page (a child dialog placed in the
// control's display area); only the active tab's page is visible. However the selection
// changes (a click, the keyboard, code), the control shows the page of the tab now selected.

#include <vector>

#include "host/win/Afx.h"

class CVuUiTabChildDialog;

class CVuUiTab : public CTabCtrl {
 public:
  CVuUiTab();
  ~CVuUiTab() override;

  // Selects a tab and shows its page. As with the control's own selection call, the parent
  // hears nothing of it.
  BOOL SetActiveTab(int index);
  int GetActiveTab() const;

  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CVuUiTabChildDialog* GetPage(int index) const;

  // Puts a created page into the tab of `index` (which must already exist).
  void AttachPage(int index, CVuUiTabChildDialog* page);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void showActivePage();
  void placePages();

  std::vector<CVuUiTabChildDialog*> m_pages;
  int m_shown = -1;
  int m_depth = 0;
};
