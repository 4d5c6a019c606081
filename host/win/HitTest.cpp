/*
 * Finds the window under a point, walking windows from last to first so that the topmost match
 * wins. WindowFromPoint takes screen coordinates and descends to the deepest child;
 * ChildWindowFromPoint takes client coordinates and looks at direct children only.
 */
#include "host/win/Window.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

namespace {

bool transparentToMouse(HWND hwnd) {
  // A group box frames sibling controls and would otherwise catch the clicks meant for them.
  return hwnd->className == u"Button" && (hwnd->style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool contains(HWND hwnd, POINT screen) {
  RECT r = screenRect(hwnd);
  // Right and bottom edges are outside, so of two windows that touch at x = 20, only the right one
  // contains 20.
  return screen.x >= r.left && screen.x < r.right && screen.y >= r.top && screen.y < r.bottom;
}

// Later siblings lie above earlier ones; hidden, disabled and transparent windows let the
// mouse through to what lies below.
HWND deepestAt(HWND hwnd, POINT screen) {
  for (auto it = hwnd->children.rbegin(); it != hwnd->children.rend(); ++it) {
    HWND child = *it;
    if (!(child->style & WS_VISIBLE) || (child->style & WS_DISABLED) || transparentToMouse(child)) continue;
    // The search enters a child only when it contains the point, so parts of a grandchild beyond
    // its parent are not hit.
    if (contains(child, screen)) return deepestAt(child, screen);
  }
  return hwnd;
}

}  // namespace

HWND WindowFromPoint(POINT point) {
  auto windows = topLevelWindows();
  for (auto it = windows.rbegin(); it != windows.rend(); ++it)
    if (((*it)->style & WS_VISIBLE) && !((*it)->style & WS_DISABLED) && contains(*it, point))
      return deepestAt(*it, point);
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  if (!liveWindow(parent)) return nullptr;
  ClientToScreen(parent, &point);
  // Unlike WindowFromPoint, this also finds hidden and disabled children.
  for (auto it = parent->children.rbegin(); it != parent->children.rend(); ++it)
    if (contains(*it, point)) return *it;
  return contains(parent, point) ? parent : nullptr;
}
