/*
 * Reports a control's events to its parent and waits for the answer, by WM_COMMAND for a bare code
 * or by WM_NOTIFY with a structure; without a parent nothing is sent.
 */
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"

namespace ky::win {

void notifyParent(HWND control, UINT code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(control->id, code), reinterpret_cast<LPARAM>(control));
}

LRESULT notifyParent(HWND control, NMHDR& header, UINT code) {
  HWND parent = GetParent(control);
  if (!parent) return 0;
  // The header may begin a larger structure, whose other fields the caller fills beforehand.
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(control->id);
  header.code = code;
  return SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(control->id), reinterpret_cast<LPARAM>(&header));
}

}  // namespace ky::win
