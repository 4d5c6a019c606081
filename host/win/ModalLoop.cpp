/*
 * Runs modal dialogs without a user at the screen. RunModalLoop first drains the message queue and
 * any wait in progress, and only then asks the current input source for an action to perform on
 * the dialog. When no action comes, the dialog is cancelled. A stack of window handles records the
 * nested dialogs, innermost last.
 */
#include <algorithm>
#include <vector>

#include "host/win/CWnd.h"
#include "host/win/Dialog.h"
#include "host/win/InputDriver.h"
#include "host/win/WindowInternals.h"
#include "host/win/WindowQueries.h"

using namespace ky::win;

namespace {

std::vector<HWND>& modalStack() {
  static std::vector<HWND> stack;
  return stack;
}

struct ModalScope {
  explicit ModalScope(HWND hwnd) : m_hwnd(hwnd) { modalStack().push_back(hwnd); }
  ~ModalScope() {
    auto& stack = modalStack();
    // Removal is by handle rather than by popping the top, and happens on every way out of the
    // loop.
    stack.erase(std::remove(stack.begin(), stack.end(), m_hwnd), stack.end());
  }
  HWND m_hwnd;
};

HWND cancelButton(HWND dialog) {
  HWND button = GetDlgItem(dialog, IDCANCEL);
  return button ? button : findControl(dialog, IDCANCEL);
}

}  // namespace

namespace ky::win {

std::vector<HWND> modalDialogs() { return modalStack(); }

HWND activeModalDialog() { return modalStack().empty() ? nullptr : modalStack().back(); }

}  // namespace ky::win

namespace {

// Without input the dialog ends the way Cancel ends it, through the dialog's own cancel
// handling; a dialog that refuses to end then is ended anyway, so that nothing waits forever.
void giveUp(CWnd& dialog) {
  cancelWait();
  HWND hwnd = dialog.m_hWnd;
  ::SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(cancelButton(hwnd)));
  if (dialog.ContinueModal()) dialog.EndModalLoop(IDCANCEL);
}

void askForInput(CWnd& dialog) {
  ky::InputSource* source = ky::currentInputSource();
  std::optional<ky::UserAction> action = source ? source->next(ky::Waiting::Dialog) : std::nullopt;
  if (!action) return giveUp(dialog);
  std::string expected = performDialogAction(dialog.m_hWnd, *action);
  if (expected.empty()) return;
  // An action exists only if there was a source, so the pointer is not null here.
  source->unusable(*action, ky::Waiting::Dialog, expected);
  if (!source->asksAgainAfterUnusable()) giveUp(dialog);
}

}  // namespace

int CWnd::RunModalLoop(DWORD) {
  ModalScope scope(m_hWnd);
  while (ContinueModal()) {
    INT_PTR ended = 0;
    if (!::IsWindow(m_hWnd)) break;
    if (dialogEnded(m_hWnd, &ended)) {
      EndModalLoop(static_cast<int>(ended));
      break;
    }
    MSG msg;
    if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // The quit is posted again because this loop has consumed it, and the loops outside must see
      // it to end as well.
      if (msg.message == WM_QUIT) {
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        EndModalLoop(IDCANCEL);
        break;
      }
      if (!WalkPreTranslateTree(m_hWnd, &msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      continue;
    }
    if (continueWait()) continue;
    askForInput(*this);
  }
  // A loop left because the window is gone never reached EndModalLoop, so the flag is cleared
  // here.
  m_continueModal = FALSE;
  return m_nModalResult;
}
