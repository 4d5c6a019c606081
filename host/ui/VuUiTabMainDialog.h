#pragma once

// A tabbed dialog: its tab control holds one page per tab, each created from its template when
// the tab is added. Closing the dialog lets every page finish first.

#include <memory>

#include "host/ui/VuUiDialog.h"
#include "host/ui/VuUiTab.h"
#include "host/ui/VuUiTabChildDialog.h"

class CVuUiTabMainDialog : public CVuUiDialog {
 public:
  explicit CVuUiTabMainDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CVuUiTabMainDialog() override;

  // Adds tab `index` with `caption`, creating `page` from `templateId` in the tab control. The
  // first tab added becomes the active one. False when the dialog has no tab control or the
  // page's template cannot be created.
  BOOL AddTab(int index, LPCTSTR caption, UINT templateId, CVuUiTabChildDialog* page);
  BOOL AddTab(int index, UINT captionStringId, UINT templateId, CVuUiTabChildDialog* page);

  // The dialog's tab control: the one the dialog bound to a member, or else the first tab
  // control of its template, taken over by the framework.
  CVuUiTab* GetTab();

  INT_PTR DoModal() override;

  void OnOK() override;
  void OnCancel() override;

 private:
  HINSTANCE m_resources = nullptr;
  std::unique_ptr<CVuUiTab> m_ownTab;
};

class CKyUiTabMainDialog : public CVuUiTabMainDialog {
 public:
  explicit CKyUiTabMainDialog(UINT templateId, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CKyUiTabMainDialog() override;
};
