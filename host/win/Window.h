#pragma once

// The window object behind every HWND and the Win32 calls on the window tree. Windows form a
// tree of parents and children in creation order (which is also the tab order); a child's
// rectangle is in its parent's client coordinates, a top-level window's in screen coordinates.
// There is no non-client area: a window's client rectangle is its whole rectangle.

#include <memory>
#include <string>
#include <vector>

#include "host/win/WinStyles.h"
#include "host/win/WinTypes.h"

class CWnd;

namespace ky::win {

// State that a window class keeps per window (an edit's text selection, a list view's rows).
class WindowData {
 public:
  virtual ~WindowData() = default;
};

class DisplayList;

}  // namespace ky::win

struct HWND__ {
  HWND__();
  ~HWND__();
  HWND__(const HWND__&) = delete;
  HWND__& operator=(const HWND__&) = delete;

  std::u16string className;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  int id = 0;
  RECT rect;
  std::u16string text;
  HWND parent = nullptr;  // the parent of a child, the owner of a top-level window
  std::vector<HWND> children;
  HINSTANCE instance = nullptr;
  HFONT font = nullptr;
  LONG_PTR userData = 0;
  LONG_PTR dialogResult = 0;  // DWLP_MSGRESULT
  CWnd* permanent = nullptr;  // the MFC object attached to the window, if any
  std::unique_ptr<ky::win::WindowData> data;
  std::unique_ptr<ky::win::DisplayList> painted;  // what the last WM_PAINT drew
  bool needsPaint = true;
  bool destroying = false;
};

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param);
HWND CreateWindow(LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// Walking the tree (WindowTree.cpp). Siblings follow creation order, as a dialog's controls
// follow their tab order: GW_CHILD answers the first child, GW_HWNDNEXT the one created after.
// GetParent answers a child's parent and a pop-up's owner; GW_OWNER answers a top-level
// window's owner and nothing for a child.
HWND GetParent(HWND hwnd);
#define GA_PARENT 1
#define GA_ROOT 2
HWND GetAncestor(HWND hwnd, UINT flags);
BOOL IsChild(HWND parent, HWND hwnd);
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
HWND GetWindow(HWND hwnd, UINT command);
HWND GetNextWindow(HWND hwnd, UINT command);
// Visits every descendant depth-first (a child, then its own children, then the next child)
// until the callback answers FALSE.
typedef BOOL(CALLBACK* WNDENUMPROC)(HWND, LPARAM);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
int GetClassName(HWND hwnd, LPTSTR buffer, int size);

BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
LONG_PTR GetWindowLongPtr(HWND hwnd, int index);
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value);

BOOL SetWindowText(HWND hwnd, LPCTSTR text);
int GetWindowText(HWND hwnd, LPTSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);
BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int size);

BOOL GetWindowRect(HWND hwnd, LPRECT rect);
BOOL GetClientRect(HWND hwnd, LPRECT rect);
BOOL ScreenToClient(HWND hwnd, LPPOINT point);
BOOL ClientToScreen(HWND hwnd, LPPOINT point);
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
HWND WindowFromPoint(POINT point);
HWND ChildWindowFromPoint(HWND parent, POINT point);

BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);

HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

namespace ky::win {

// The window behind a handle, or null when the handle names no live window.
HWND liveWindow(HWND hwnd);

// Every top-level window, in creation order.
std::vector<HWND> topLevelWindows();

// Called for each new window before it receives WM_NCCREATE, so that a framework can attach its
// object to the window as it is created (MFC's creation hook).
using CreationHook = void (*)(HWND hwnd, void* context);
void setCreationHook(CreationHook hook, void* context);

// The window's rectangle in screen coordinates.
RECT screenRect(HWND hwnd);

}  // namespace ky::win
