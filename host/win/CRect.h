/*
 * Adds constructors, comparison and arithmetic to the plain Win32 structures by deriving from
 * them. The classes add no data members, so they can be used wherever the base structure is
 * expected. The free functions at the end offer similar operations on a bare RECT.
 */
#pragma once

// MFC's geometry helpers over the Win32 structures.

#include "host/win/WinTypes.h"

class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(int px, int py) { x = px, y = py; }
  CPoint(POINT p) : POINT(p) {}
  // Explicit, so that an integer does not silently become a point.
  explicit CPoint(LPARAM lParam);
  void Offset(int dx, int dy) { x += dx, y += dy; }
  friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

class CSize : public SIZE {
 public:
  CSize() = default;
  CSize(int width, int height) { cx = width, cy = height; }
  CSize(SIZE s) : SIZE(s) {}
  friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

class CRect : public RECT {
 public:
  CRect() = default;
  CRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  CRect(const RECT& r) : RECT(r) {}
  // Copies through the pointer, which must not be null.
  CRect(LPCRECT r) : RECT(*r) {}
  CRect(POINT topLeft, SIZE size);

  // Lets a CRect be passed where a rectangle pointer is wanted. The pointer refers to this object,
  // so writes through it change the rectangle, and it must not outlive it.
  operator LPRECT() { return this; }
  operator LPCRECT() const { return this; }

  // Negative when the sides are swapped; NormalizeRect puts them in order.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return CSize(Width(), Height()); }
  CPoint TopLeft() const { return CPoint(left, top); }
  CPoint BottomRight() const { return CPoint(right, bottom); }
  // Integer division drops the half: 0 to 5 has its centre at 2.
  CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
  // Empty means no area, while null means all four sides are zero: 5,5,5,5 is empty but not null.
  BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
  BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // The right and bottom sides are excluded, so rectangles that share an edge never both contain a
  // point.
  BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

  void SetRect(int l, int t, int r, int b) { left = l, top = t, right = r, bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void OffsetRect(int dx, int dy);
  void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
  void InflateRect(int dx, int dy);
  // Deflating by more than half the width leaves the sides swapped.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void NormalizeRect();
  BOOL IntersectRect(LPCRECT a, LPCRECT b);
  BOOL UnionRect(LPCRECT a, LPCRECT b);

  friend bool operator==(const CRect& a, const CRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
};

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL PtInRect(LPCRECT rect, POINT point);
BOOL IsRectEmpty(LPCRECT rect);
BOOL IntersectRect(LPRECT out, LPCRECT a, LPCRECT b);
