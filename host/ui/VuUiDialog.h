#pragma once

// A framework dialog with tool tips: one tool-tip control per dialog, made when tips are first
// wanted, so that every control can be given a tip by the dialog's code.

#include "host/ui/VuUiBaseDialog.h"

class CVuUiDialog : public CVuUiBaseDialog {
 public:
  explicit CVuUiDialog(UINT templateId, CWnd* parent = nullptr);
  ~CVuUiDialog() override;

  // 0 switches tips off; 1 shows the tips the dialog sets; 2 also lets richer tips of the context
  // help file appear, which in this host are the same tips.
  void SetUseTips(int mode);
  int GetUseTips() const { return m_tipMode; }
  // Null until the dialog's window exists.
  CToolTipCtrl* GetToolTipCtrl();

  BOOL PreTranslateMessage(MSG* message) override;

 private:
  CToolTipCtrl m_toolTip;
  int m_tipMode = 0;
};
