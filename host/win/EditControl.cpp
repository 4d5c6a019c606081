/*
 * Keyboard, mouse, focus and painting of an edit control meet here. editProc hands each message to
 * editMessage first and deals only with what that leaves over. Typing, Backspace and Delete all
 * arrange the selection between anchor and caret and then call replaceSelection, so the text limit
 * and change notifications are applied in one place. Both positions are indices into hwnd->text,
 * and equal ones mean a plain caret.
 */
#include <algorithm>

#include "host/win/Dc.h"
#include "host/win/EditData.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

constexpr int kTextInset = 2;

void typeCharacter(HWND hwnd, char16_t ch) {
  EditData& data = editData(hwnd);
  // Ctrl+A arrives as this character; it comes before the read-only test because selecting changes
  // no text.
  if (ch == 0x01) {
    setSelection(hwnd, 0, -1);
    return;
  }
  if (isReadOnly(hwnd)) return;
  if (ch == 0x08) {
    // Without a selection, Backspace selects the character before the caret and deletes that: in
    // "abc" with the caret at 2, the anchor goes to 1 and "b" is removed. At position 0 the
    // selection stays empty.
    if (data.anchor == data.caret && data.caret > 0) data.anchor = data.caret - 1;
    replaceSelection(hwnd, u"");
    return;
  }
  // In a multi-line edit either character becomes the pair CR LF; a single-line edit drops both
  // along with the other control characters.
  bool lineBreak = (ch == u'\r' || ch == u'\n') && (hwnd->style & ES_MULTILINE);
  if (ch < 0x20 && !lineBreak) return;
  if ((hwnd->style & ES_NUMBER) && !(ch >= u'0' && ch <= u'9')) return;
  if (hwnd->style & ES_UPPERCASE && ch >= u'a' && ch <= u'z') ch = static_cast<char16_t>(ch - u'a' + u'A');
  char16_t typed[3] = {ch, 0, 0};
  if (lineBreak) typed[0] = u'\r', typed[1] = u'\n';
  replaceSelection(hwnd, typed);
}

void moveCaret(HWND hwnd, int to) {
  EditData& data = editData(hwnd);
  // Callers pass caret - 1 or caret + 1 unchecked and rely on this clamp at both ends of the text.
  data.caret = std::clamp(to, 0, static_cast<int>(hwnd->text.size()));
  // GetKeyState is negative while the key is down. With Shift held the anchor stays, so going left
  // from 3 selects the character between 2 and 3; without it the selection collapses.
  if (GetKeyState(VK_SHIFT) >= 0) data.anchor = data.caret;
  InvalidateRect(hwnd, nullptr, TRUE);
}

void keyDown(HWND hwnd, WPARAM key) {
  EditData& data = editData(hwnd);
  switch (key) {
    case VK_DELETE:
      if (isReadOnly(hwnd)) return;
      // The mirror image of Backspace: the anchor moves one past the caret, except at the end of
      // the text.
      if (data.anchor == data.caret && data.caret < static_cast<int>(hwnd->text.size())) data.anchor = data.caret + 1;
      replaceSelection(hwnd, u"");
      return;
    case VK_LEFT:
      moveCaret(hwnd, data.caret - 1);
      return;
    case VK_RIGHT:
      moveCaret(hwnd, data.caret + 1);
      return;
    case VK_HOME:
      moveCaret(hwnd, 0);
      return;
    case VK_END:
      moveCaret(hwnd, static_cast<int>(hwnd->text.size()));
      return;
  }
}

// The caret goes to the character boundary nearest to the click.
int characterAt(HWND hwnd, int x) {
  int left = kTextInset;
  for (size_t i = 0; i < hwnd->text.size(); ++i) {
    int width = charWidth(hwnd->text[i]);
    // With characters 8 wide, the first one starts at 2 and its middle is at 6: a click at 5 gives
    // 0 and a click at 6 gives 1. A click beyond the text gives its length.
    if (x < left + width / 2) return static_cast<int>(i);
    left += width;
  }
  return static_cast<int>(hwnd->text.size());
}

COLORREF backgroundOf(HWND hwnd, const EditData& data) {
  // A color set explicitly wins over any state. Otherwise a plain edit turns grey when it is
  // read-only or disabled, and a rich edit does not.
  if (!data.systemBackground) return data.background;
  if (data.rich) return GetSysColor(COLOR_WINDOW);
  return GetSysColor((isReadOnly(hwnd) || !IsWindowEnabled(hwnd)) ? COLOR_BTNFACE : COLOR_WINDOW);
}

void paint(HWND hwnd, const EditData& data) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HBRUSH__ background{backgroundOf(hwnd, data), true};
  FillRect(dc, &ps.rcPaint, &background);
  FrameRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNSHADOW));
  RECT text = ps.rcPaint;
  text.left += kTextInset;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  // One star per character keeps the length, so selection and caret indices hold for the shown
  // text as well.
  std::u16string shown = (hwnd->style & ES_PASSWORD) ? std::u16string(hwnd->text.size(), u'*') : hwnd->text;
  DrawText(dc, shown.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (GetFocus() == hwnd && data.selStart() != data.selEnd()) {
    // The selection is drawn as a frame around the measured text, and only while the edit has the
    // focus; the text before selStart gives its left edge.
    int from = kTextInset + textWidth(std::u16string_view(shown).substr(0, static_cast<size_t>(data.selStart())));
    int to = from + textWidth(std::u16string_view(shown).substr(static_cast<size_t>(data.selStart()),
                                                                static_cast<size_t>(data.selEnd() - data.selStart())));
    RECT band{from, text.top + 2, to, text.bottom - 2};
    FrameRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
  } else if (GetFocus() == hwnd && !(hwnd->style & ES_READONLY)) {
    // The caret, so that a picture of the dialog shows where typing goes.
    int at = kTextInset + textWidth(std::u16string_view(shown).substr(0, static_cast<size_t>(data.caret)));
    RECT caret{at, text.top + 3, at + 1, text.bottom - 3};
    FillRect(dc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
  }
  EndPaint(hwnd, &ps);
}

LRESULT dialogCode(HWND hwnd) {
  // DLGC_HASSETSEL is what makes the dialog manager select the whole text when it moves the focus
  // here.
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  if (hwnd->style & ES_MULTILINE) code |= DLGC_WANTALLKEYS;
  return code;
}

}  // namespace

LRESULT CALLBACK editProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditData& data = editData(hwnd);
  // Starts as true, so editMessage has to clear it for the cases below to be reached.
  bool handled = true;
  LRESULT result = editMessage(hwnd, message, wParam, lParam, &handled);
  if (handled) return result;
  switch (message) {
    case WM_SETTEXT:
      setEditText(hwnd, lParam ? reinterpret_cast<LPCTSTR>(lParam) : u"");
      return TRUE;
    case WM_CHAR:
      typeCharacter(hwnd, static_cast<char16_t>(wParam));
      return 0;
    case WM_KEYDOWN:
      keyDown(hwnd, wParam);
      return 0;
    case WM_GETDLGCODE:
      return dialogCode(hwnd);
    case WM_LBUTTONDOWN:
      // The focus comes first because its notifications run the parent's code, which may change
      // the text that the click is then measured against.
      SetFocus(hwnd);
      data.anchor = data.caret = characterAt(hwnd, GET_X_LPARAM(lParam));
      return 0;
    case WM_SETFOCUS:
      // The caret and the selection frame depend on the focus, so gaining or losing it needs a
      // repaint.
      InvalidateRect(hwnd, nullptr, TRUE);
      notifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd, nullptr, TRUE);
      notifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_PAINT:
      paint(hwnd, data);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace ky::win
