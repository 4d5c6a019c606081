/*
 * Keeps the one focus window and the one mouse capture window, and sends the messages that go with
 * a change. Both are plain handles that may outlive their window, so they are read through
 * liveWindow. The new value is stored before a message goes out, so a handler that asks sees the
 * new state.
 */
#include "host/win/MessageQueue.h"
#include "host/win/Window.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

namespace {
HWND g_focus = nullptr;
HWND g_capture = nullptr;
}  // namespace

namespace ky::win {

void forgetFocus(HWND hwnd) {
  if (g_focus && (g_focus == hwnd || IsChild(hwnd, g_focus))) g_focus = nullptr;
  if (g_capture == hwnd) g_capture = nullptr;
}

}  // namespace ky::win

// As on the platform, the focus has moved when the old window hears WM_KILLFOCUS, and a
// handler that moves it again there wins.
HWND SetFocus(HWND hwnd) {
  if (hwnd && !liveWindow(hwnd)) return nullptr;
  HWND old = liveWindow(g_focus);
  if (hwnd == old) return old;
  g_focus = hwnd;
  if (old) SendMessage(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  // If A loses the focus to B and A's WM_KILLFOCUS handler focuses C, g_focus is C here and B gets
  // no WM_SETFOCUS. The handler may also have destroyed B.
  if (hwnd && g_focus == hwnd && liveWindow(hwnd)) SendMessage(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return liveWindow(g_focus); }

HWND GetActiveWindow() {
  HWND focus = GetFocus();
  if (focus) return GetAncestor(focus, GA_ROOT);
  // With no focus, the last visible and enabled top-level window counts as active.
  auto windows = topLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (((*it)->style & WS_VISIBLE) && !((*it)->style & WS_DISABLED)) return *it;
  return nullptr;
}

HWND SetCapture(HWND hwnd) {
  HWND old = liveWindow(g_capture);
  g_capture = liveWindow(hwnd);
  // Capturing again for the same window sends nothing.
  if (old && old != g_capture) SendMessage(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(g_capture));
  return old;
}

BOOL ReleaseCapture() {
  HWND old = liveWindow(g_capture);
  g_capture = nullptr;
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() { return liveWindow(g_capture); }
