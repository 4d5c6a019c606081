/*
 * Creates the dialog's tool-tip control on first request and feeds it the dialog's messages while
 * tips are on.
 */
#include "host/ui/VuUiDialog.h"

CVuUiDialog::CVuUiDialog(UINT templateId, CWnd* parent) : CVuUiBaseDialog(templateId, parent) {}

CVuUiDialog::~CVuUiDialog() = default;

void CVuUiDialog::SetUseTips(int mode) {
  m_tipMode = mode;
  // Before the window exists only the mode is stored.
  if (CToolTipCtrl* tips = GetToolTipCtrl()) tips->Activate(mode != 0);
}

CToolTipCtrl* CVuUiDialog::GetToolTipCtrl() {
  if (!GetSafeHwnd()) return nullptr;
  if (!m_toolTip.GetSafeHwnd() && !m_toolTip.Create(this)) return nullptr;
  return &m_toolTip;
}

BOOL CVuUiDialog::PreTranslateMessage(MSG* message) {
  // The control learns of mouse movement over the dialog's controls only through relayed messages.
  if (m_tipMode != 0 && m_toolTip.GetSafeHwnd()) m_toolTip.RelayEvent(message);
  return CVuUiBaseDialog::PreTranslateMessage(message);
}
