#pragma once

// Calls between the parts of the window layer that are not part of its interface.

#include <cassert>
#include <vector>

#include "host/win/Window.h"
#include "host/win/WindowClass.h"

namespace ky::win {

// The message queue and the focus forget a window that is being destroyed.
void discardWindowMessages(HWND hwnd);
void forgetFocus(HWND hwnd);

// Called for every window that is destroyed, after WM_NCDESTROY (MFC drops its temporary
// objects there).
using DestroyHook = void (*)(HWND hwnd);
void setDestroyHook(DestroyHook hook);

// The window's parent's children for a child, the top-level windows otherwise; in creation order.
std::vector<HWND>& siblingsOf(HWND hwnd);

// Whether the window and all its ancestors are visible.
bool isShown(HWND hwnd);

// The window's client origin in screen coordinates.
POINT screenOrigin(HWND hwnd);

// The procedures of the standard controls' classes.
LRESULT CALLBACK buttonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK staticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK editProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK comboBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK listViewProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK headerProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK tabControlProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK toolTipProc(HWND, UINT, WPARAM, LPARAM);

// Sends WM_COMMAND with the notification code to the control's parent.
void notifyParent(HWND control, UINT code);
// Sends WM_NOTIFY with the header filled in to the control's parent; answers its result.
LRESULT notifyParent(HWND control, NMHDR& header, UINT code);

// The window's own state object of the given type, created on first use.
template <class T>
T& windowData(HWND hwnd) {
  if (!hwnd->data) hwnd->data = std::make_unique<T>();
  T* data = dynamic_cast<T*>(hwnd->data.get());
  assert(data && "a window's state belongs to its class");
  return *data;
}

}  // namespace ky::win
