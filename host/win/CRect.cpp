/*
 * Does the rectangle arithmetic, treating left and top as inside and right and bottom as outside.
 * Several CRect methods forward to the global functions defined further down, whereas UnionRect
 * does its own work.
 */
#include "host/win/CRect.h"

#include <algorithm>

CPoint::CPoint(LPARAM lParam) {
  // The macros extract signed 16-bit values, so negative coordinates survive.
  x = GET_X_LPARAM(lParam);
  y = GET_Y_LPARAM(lParam);
}

CRect::CRect(POINT topLeft, SIZE size) {
  left = topLeft.x, top = topLeft.y;
  right = left + size.cx, bottom = top + size.cy;
}

// The leading colons select the global function; without them the name would find the members.
void CRect::OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
void CRect::InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }

void CRect::NormalizeRect() {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

BOOL CRect::IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }

BOOL CRect::UnionRect(LPCRECT a, LPCRECT b) {
  // An empty rectangle adds nothing to the union. If both are empty, b is copied and the result is
  // FALSE.
  if (::IsRectEmpty(a)) return *this = *b, !::IsRectEmpty(b);
  if (::IsRectEmpty(b)) return *this = *a, TRUE;
  SetRect(std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
          std::max(a->bottom, b->bottom));
  return TRUE;
}

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  rect->left += dx, rect->right += dx;
  rect->top += dy, rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(LPRECT rect, int dx, int dy) {
  // Both sides move, so the width changes by twice dx: 10 to 20 with dx 3 becomes 7 to 23.
  // Negative values shrink.
  rect->left -= dx, rect->right += dx;
  rect->top -= dy, rect->bottom += dy;
  return TRUE;
}

BOOL PtInRect(LPCRECT rect, POINT p) {
  return p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom;
}

BOOL IsRectEmpty(LPCRECT rect) { return rect->right <= rect->left || rect->bottom <= rect->top; }

BOOL IntersectRect(LPRECT out, LPCRECT a, LPCRECT b) {
  // Computed in a local so that out may be a or b. Spans 0 to 10 and 10 to 20 only touch, giving
  // an empty result.
  RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
         std::min(a->bottom, b->bottom)};
  *out = IsRectEmpty(&r) ? RECT{} : r;
  return !IsRectEmpty(&r);
}
