#pragma once

// Message boxes. A box with only an OK button is dismissed with OK at once; any other asks the
// input source (Waiting::MessageBox) for its answer. An answer that the box's buttons do not
// offer, or no answer, dismisses the box the way Escape would: Cancel where there is one, else
// No, else OK. Every box shown is reported to the observers, which scripts assert on.

#include <functional>
#include <string>

#include "host/win/WinMessages.h"

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
int AFXAPI AfxMessageBox(LPCTSTR text, UINT type = MB_OK, UINT helpId = 0);
int AFXAPI AfxMessageBox(UINT promptId, UINT type = MB_OK, UINT helpId = UINT(-1));
BOOL MessageBeep(UINT type);

namespace ky::win {

struct MessageBoxRecord {
  std::u16string text;
  std::u16string caption;
  UINT type = 0;       // buttons (MB_TYPEMASK) and icon (MB_ICONMASK)
  int answer = 0;      // IDOK, IDCANCEL, IDYES, IDNO, ...
  bool asked = false;  // the input source was asked (false for a box with only OK)
};

// A modal box takes the mouse, as on the platform: a button pressed when it appears is let go
// without a click. Boxes shown elsewhere than MessageBox (the host's alerts) call it too.
void modalBoxTakesMouse();

// The box that waits for its answer while the input source is asked, so that a live front end
// can show it; null at any other time.
const MessageBoxRecord* pendingMessageBox();

using MessageBoxObserver = std::function<void(const MessageBoxRecord& record)>;
// Adds an observer; the returned number removes it again.
int addMessageBoxObserver(MessageBoxObserver observer);
void removeMessageBoxObserver(int cookie);

}  // namespace ky::win
