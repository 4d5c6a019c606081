/*
 * Connects a dialog's controls to the rules in m_layout by control id. AddControl stores a
 * control's current rectangle, addRule adds a rule to it, and followSize asks the layout for the
 * new rectangles and moves the windows.
 */
#include "host/ui/VuUiBaseDialog.h"

// The resize rules of a dialog: controls are taken with their place at the moment they are
// registered, and every later change of the dialog's size moves them by their rules.

BOOL CVuUiBaseDialog::SetControlProperty(const KyUiControlProperty* entries, DWORD count) {
  // An entry that fails does not stop the others; FALSE means at least one rule was not taken, and
  // a count of 0 gives TRUE.
  BOOL all = TRUE;
  for (DWORD i = 0; i < count; ++i)
    if (!addRule(entries[i].controlId, entries[i].flags, static_cast<LONG>(entries[i].percent))) all = FALSE;
  return all;
}

BOOL CVuUiBaseDialog::AddControl(UINT controlId) {
  CWnd* control = GetDlgItem(static_cast<int>(controlId));
  if (!control) return FALSE;
  CRect rect;
  control->GetWindowRect(&rect);
  // Moving a child window takes coordinates of the parent's client area, so the place is stored in
  // those.
  ScreenToClient(&rect);
  m_layout.addControl(static_cast<int>(controlId), {rect.left, rect.top, rect.right, rect.bottom});
  return TRUE;
}

BOOL CVuUiBaseDialog::RemoveControl(UINT controlId) {
  if (!m_layout.hasControl(static_cast<int>(controlId))) return FALSE;
  m_layout.removeControl(static_cast<int>(controlId));
  return TRUE;
}

BOOL CVuUiBaseDialog::MoveControlY(UINT controlId, LONG percent) { return addRule(controlId, KYUI_MOVEY, percent); }

BOOL CVuUiBaseDialog::StretchControlX(UINT controlId, LONG percent) {
  return addRule(controlId, KYUI_STRETCHX, percent);
}

BOOL CVuUiBaseDialog::addRule(UINT controlId, DWORD flags, LONG percent) {
  // A rule may come first: an unregistered control is then taken with its place at this moment.
  if (!m_layout.hasControl(static_cast<int>(controlId)) && !AddControl(controlId)) return FALSE;
  return m_layout.addRule(static_cast<int>(controlId), flags, percent) ? TRUE : FALSE;
}

void CVuUiBaseDialog::followSize(int width, int height) {
  for (const ky::ui::PlacedControl& placed : m_layout.resize({width, height})) {
    CWnd* control = GetDlgItem(placed.controlId);
    // The layout may still hold a control whose window is gone.
    if (!control) continue;
    const ky::ui::LayoutRect& r = placed.rect;
    control->MoveWindow(r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}
