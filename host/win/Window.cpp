/*
 * Creates and destroys the objects behind window handles and keeps two shared registries: the set
 * of live handles and the list of top-level windows in creation order. Creation resolves the class
 * procedure, links the new object under its parent or into the top-level list, and only then sends
 * WM_NCCREATE and WM_CREATE, so handlers already find the window registered. Destruction sends its
 * messages while the object is still registered, and unlinks and frees it last.
 */
#include "host/win/Window.h"

#include <algorithm>
#include <unordered_set>

#include "host/win/DisplayList.h"
#include "host/win/MessageQueue.h"
#include "host/win/ResourceModule.h"
#include "host/win/WindowClass.h"
#include "host/win/WindowInternals.h"

// Defined here because the header only forward-declares DisplayList, and a unique_ptr needs the
// complete type to delete it.
HWND__::HWND__() = default;
HWND__::~HWND__() = default;

namespace ky::win {
namespace {

std::unordered_set<HWND>& liveWindows() {
  static std::unordered_set<HWND> windows;
  return windows;
}

std::vector<HWND>& topLevels() {
  static std::vector<HWND> windows;
  return windows;
}

CreationHook g_creationHook = nullptr;
void* g_creationContext = nullptr;
DestroyHook g_destroyHook = nullptr;

void unlink(HWND hwnd) {
  std::vector<HWND>& siblings = siblingsOf(hwnd);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
}

HWND createWindow(DWORD exStyle, LPCTSTR className, DWORD style, RECT rect, HWND parent, HMENU menu,
                  HINSTANCE instance) {
  // The class is resolved before anything is allocated, so an unknown name leaves nothing to undo.
  WNDPROC proc = findClassProc(className ? className : u"");
  if (!proc) return SetLastError(ERROR_CANNOT_FIND_WND_CLASS), nullptr;
  if ((style & WS_CHILD) && !liveWindow(parent)) return nullptr;
  auto* hwnd = new HWND__;
  hwnd->className = className;
  hwnd->proc = proc;
  hwnd->style = style;
  hwnd->exStyle = exStyle;
  // For a child the menu argument carries the control id: a menu value of 1001 becomes id 1001.
  hwnd->id = (style & WS_CHILD) ? static_cast<int>(reinterpret_cast<intptr_t>(menu)) : 0;
  hwnd->rect = rect;
  hwnd->parent = parent;
  hwnd->instance = instance;
  liveWindows().insert(hwnd);
  // The style bit decides, not the parent: a pop-up with a parent still joins the top-level list.
  // siblingsOf tests the same bit, which is how unlink finds the right list.
  if ((style & WS_CHILD))
    parent->children.push_back(hwnd);
  else
    topLevels().push_back(hwnd);
  return hwnd;
}

}  // namespace

// Compares the pointer without following it, so a handle to a freed window can be tested.
HWND liveWindow(HWND hwnd) { return hwnd && liveWindows().count(hwnd) ? hwnd : nullptr; }

std::vector<HWND>& siblingsOf(HWND hwnd) {
  return (hwnd->style & WS_CHILD) && hwnd->parent ? hwnd->parent->children : topLevels();
}

// Returns a copy, so callers can loop over it while windows come and go.
std::vector<HWND> topLevelWindows() { return topLevels(); }

void setCreationHook(CreationHook hook, void* context) {
  g_creationHook = hook;
  g_creationContext = context;
}

void setDestroyHook(DestroyHook hook) { g_destroyHook = hook; }

bool isShown(HWND hwnd) {
  for (; hwnd; hwnd = (hwnd->style & WS_CHILD) ? hwnd->parent : nullptr)
    if (!(hwnd->style & WS_VISIBLE)) return false;
  return true;
}

POINT screenOrigin(HWND hwnd) {
  POINT origin;
  // A child at (10, 20) in a top-level window at (100, 50) yields (110, 70). The walk stops after
  // a window without WS_CHILD, because its parent is only an owner.
  for (; hwnd; hwnd = (hwnd->style & WS_CHILD) ? hwnd->parent : nullptr) {
    origin.x += hwnd->rect.left;
    origin.y += hwnd->rect.top;
  }
  return origin;
}

RECT screenRect(HWND hwnd) {
  POINT origin = screenOrigin(hwnd);
  return RECT{origin.x, origin.y, origin.x + hwnd->rect.right - hwnd->rect.left,
              origin.y + hwnd->rect.bottom - hwnd->rect.top};
}

}  // namespace ky::win

using namespace ky::win;

HWND CreateWindowEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  registerStandardClasses();
  HWND hwnd = createWindow(exStyle, className, style, RECT{x, y, x + width, y + height}, parent, menu, instance);
  if (!hwnd) return nullptr;
  // The hook serves one window: it is cleared before the call, so windows created from inside the
  // hook or the messages below do not trigger it again.
  if (CreationHook hook = g_creationHook) {
    g_creationHook = nullptr;
    hook(hwnd, g_creationContext);
  }
  CREATESTRUCT create{param,      instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                      windowName, className, exStyle};
  if (!SendMessage(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
      SendMessage(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

HWND CreateWindow(LPCTSTR className, LPCTSTR windowName, DWORD style, int x, int y, int width, int height, HWND parent,
                  HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  if (!liveWindow(hwnd)) return FALSE;
  // A WM_DESTROY handler may call back in here; the flag ends that nested call at once.
  if (hwnd->destroying) return TRUE;
  if (hwnd->style & WS_VISIBLE) ShowWindow(hwnd, SW_HIDE);
  // Hiding sends messages, and a handler may already have destroyed the window.
  if (!liveWindow(hwnd)) return TRUE;
  hwnd->destroying = true;
  forgetFocus(hwnd);
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  // Loops over a copy because each child removes itself from the children list.
  for (HWND child : std::vector<HWND>(hwnd->children)) DestroyWindow(child);
  for (HWND owned : topLevelWindows())
    if (owned->parent == hwnd) DestroyWindow(owned);
  discardWindowMessages(hwnd);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);
  // Runs before the handle leaves the live set, so the hook can still use it.
  if (g_destroyHook) g_destroyHook(hwnd);
  unlink(hwnd);
  liveWindows().erase(hwnd);
  delete hwnd;
  return TRUE;
}

BOOL IsWindow(HWND hwnd) { return liveWindow(hwnd) != nullptr; }

HWND GetDlgItem(HWND dialog, int id) {
  if (!liveWindow(dialog)) return nullptr;
  for (HWND child : dialog->children)
    if (child->id == id) return child;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) { return liveWindow(hwnd) ? hwnd->id : 0; }

int GetClassName(HWND hwnd, LPTSTR buffer, int size) {
  if (!liveWindow(hwnd) || size <= 0) return 0;
  // The size includes the terminator: size 4 for "Button" copies "But" and returns 3.
  int count = std::min<int>(size - 1, static_cast<int>(hwnd->className.size()));
  std::copy_n(hwnd->className.data(), count, buffer);
  buffer[count] = 0;
  return count;
}
