#include <cassert>

#include "eattedit/session/EAttEdit.h"
#include "eattedit/tabs/AttTab.h"
#include "host/win/MessageQueue.h"

// Typed values reach the drawing after a pause, so that a burst of keys costs one write, or at
// once when Enter moves on. A value is pending from a change of the box, or a printable key
// pressed in it, until it has been written.

namespace {

constexpr WPARAM kFirstPrintableKey = 32;
constexpr WPARAM kLastPrintableKey = 126;

}  // namespace

// Changes that the program itself makes to the box, with live writing off, start nothing.
void CAttTab::OnChangeValue() {
  assert(m_pMainDialog != nullptr && "the main dialog links its tabs before it fills them");
  if (m_pMainDialog->m_liveApply == 0) return;
  SetTimer(kValueTimerId, kValueApplyDelay, nullptr);
  m_valuePending = true;
}

// While keys for the box still wait, the user has not paused: the timer stays and fires again.
void CAttTab::OnValueTimer(UINT_PTR timerId) {
  if (timerId != kValueTimerId) return;
  MSG waiting = {};
  if (PeekMessage(&waiting, m_valueEdit.GetSafeHwnd(), WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) return;
  KillTimer(kValueTimerId);
  if (m_pMainDialog->m_liveApply == 0) return;
  m_pMainDialog->ApplyToDrawing();
  m_valuePending = false;
}

void CAttTab::FlushPendingValue() {
  if (!m_valuePending) return;
  KillTimer(kValueTimerId);
  if (m_pMainDialog->m_liveApply != 0) m_pMainDialog->ApplyToDrawing();
  m_valuePending = false;
}

// Enter without Ctrl in the box or the list moves on to the next attribute; Ctrl+Enter is left
// to the controls and the framework.
BOOL CAttTab::PreTranslateMessage(MSG* message) {
  bool forValueBox = message->hwnd != nullptr && message->hwnd == m_valueEdit.GetSafeHwnd();
  bool forList = message->hwnd != nullptr && message->hwnd == m_attList.GetSafeHwnd();
  if (forValueBox && message->message == WM_KEYDOWN && message->wParam >= kFirstPrintableKey &&
      message->wParam <= kLastPrintableKey) {
    m_valuePending = true;
  }
  if ((forValueBox || forList) && message->message == WM_KEYDOWN && message->wParam == VK_RETURN &&
      (::GetKeyState(VK_CONTROL) & 0x8000) == 0) {
    MoveToNextRow();
    return TRUE;
  }
  return CKyUiTabChildDialog::PreTranslateMessage(message);
}
