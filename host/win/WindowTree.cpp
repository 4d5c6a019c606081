/*
 * Answers questions about the window tree from the style, parent and children kept in each window.
 * One parent pointer serves two relations, the parent of a WS_CHILD window and the owner of other
 * windows, so the style decides which calls may return it. The calls check their handles with
 * liveWindow first and give null or FALSE when a check fails.
 */
#include <algorithm>

#include "host/win/Window.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

namespace {

bool isChild(HWND hwnd) { return (hwnd->style & WS_CHILD) && hwnd->parent; }

// The sibling `offset` places from the window, or null past either end.
HWND sibling(HWND hwnd, std::ptrdiff_t offset) {
  const std::vector<HWND>& row = siblingsOf(hwnd);
  auto at = std::find(row.begin(), row.end(), hwnd);
  assert(at != row.end() && "a live window is among its siblings");
  // The index stays signed so that a step before the front shows as negative. In a row of three,
  // index 2 with offset 1 gives 3, which is past the end, and index 0 with offset -1 gives -1;
  // both return null.
  std::ptrdiff_t index = (at - row.begin()) + offset;
  if (index < 0 || index >= static_cast<std::ptrdiff_t>(row.size())) return nullptr;
  return row[static_cast<std::size_t>(index)];
}

HWND firstOrLast(const std::vector<HWND>& row, UINT command) {
  if (row.empty()) return nullptr;
  return command == GW_HWNDFIRST ? row.front() : row.back();
}

void collectDescendants(HWND parent, std::vector<HWND>& out) {
  for (HWND child : parent->children) {
    out.push_back(child);
    collectDescendants(child, out);
  }
}

}  // namespace

HWND GetParent(HWND hwnd) {
  if (!liveWindow(hwnd)) return nullptr;
  // A popup's owner counts as its parent here. Other windows that are not children get null, even
  // where GW_OWNER would return an owner.
  if (isChild(hwnd) || (hwnd->style & WS_POPUP)) return hwnd->parent;
  return nullptr;
}

HWND GetAncestor(HWND hwnd, UINT flags) {
  if (!liveWindow(hwnd)) return nullptr;
  if (flags == GA_PARENT) return isChild(hwnd) ? hwnd->parent : nullptr;
  while (isChild(hwnd)) hwnd = hwnd->parent;
  return hwnd;
}

BOOL IsChild(HWND parent, HWND hwnd) {
  if (!liveWindow(parent) || !liveWindow(hwnd)) return FALSE;
  // The climb stops at the first window that is not a child, so an owner is never taken for an
  // ancestor.
  for (HWND up = hwnd; isChild(up); up = up->parent)
    if (up->parent == parent) return TRUE;
  return FALSE;
}

HWND GetWindow(HWND hwnd, UINT command) {
  if (!liveWindow(hwnd)) return nullptr;
  switch (command) {
    case GW_HWNDFIRST:
    case GW_HWNDLAST:
      return firstOrLast(siblingsOf(hwnd), command);
    case GW_HWNDNEXT:
      return sibling(hwnd, 1);
    case GW_HWNDPREV:
      return sibling(hwnd, -1);
    case GW_OWNER:
      return isChild(hwnd) ? nullptr : hwnd->parent;
    case GW_CHILD:
      return hwnd->children.empty() ? nullptr : hwnd->children.front();
    default:
      return nullptr;
  }
}

HWND GetNextWindow(HWND hwnd, UINT command) { return GetWindow(hwnd, command); }

// The descendants are listed before the first call, so that a callback may create or destroy
// windows; one destroyed meanwhile is skipped, one created meanwhile is not visited.
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  if (!liveWindow(parent) || !proc) return FALSE;
  std::vector<HWND> descendants;
  collectDescendants(parent, descendants);
  for (HWND hwnd : descendants)
    if (liveWindow(hwnd) && !proc(hwnd, lParam)) break;
  // The result is TRUE even when the callback ended the walk early.
  return TRUE;
}
