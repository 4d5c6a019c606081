/*
 * Computes new rectangles for controls from the size change since each was added. A control is
 * added first, then given rules, and resize places those that have one.
 */
#include "host/ui/ResizeLayout.h"

namespace ky::ui {
namespace {

// Rounds toward zero: 50 percent of 15 is 7, of -15 is -7.
int share(int change, int percent) { return change * percent / 100; }

}  // namespace

void ResizeLayout::addControl(int controlId, LayoutRect rect) {
  // Adding a control again drops its rules, so they must be given anew.
  m_controls[controlId] = Entry{rect, m_current, Shares{}};
}

void ResizeLayout::removeControl(int controlId) { m_controls.erase(controlId); }

bool ResizeLayout::addRule(int controlId, unsigned flags, int percent) {
  auto found = m_controls.find(controlId);
  if (found == m_controls.end()) return false;
  Shares& shares = found->second.shares;
  if (flags & kLayoutMoveX) shares.moveX += percent;
  if (flags & kLayoutMoveY) shares.moveY += percent;
  if (flags & kLayoutStretchX) shares.stretchX += percent;
  if (flags & kLayoutStretchY) shares.stretchY += percent;
  return true;
}

std::vector<PlacedControl> ResizeLayout::resize(LayoutSize size) {
  m_current = size;
  std::vector<PlacedControl> placed;
  for (const auto& [controlId, entry] : m_controls)
    if (entry.shares.any()) placed.push_back({controlId, place(entry, size)});
  return placed;
}

// Always starts from the remembered rectangle, so rounding never builds up over many resizes. With
// 60 more in width and 50 percent each of move and stretch, left grows by 30 and right by 60.
LayoutRect ResizeLayout::place(const Entry& entry, LayoutSize size) {
  int dx = size.width - entry.takenAt.width;
  int dy = size.height - entry.takenAt.height;
  LayoutRect rect = entry.rect;
  int moveX = share(dx, entry.shares.moveX);
  int moveY = share(dy, entry.shares.moveY);
  rect.left += moveX;
  rect.right += moveX + share(dx, entry.shares.stretchX);
  rect.top += moveY;
  rect.bottom += moveY + share(dy, entry.shares.stretchY);
  // A control never turns inside out when the dialog shrinks below its template size.
  if (rect.right < rect.left) rect.right = rect.left;
  if (rect.bottom < rect.top) rect.bottom = rect.top;
  return rect;
}

}  // namespace ky::ui
