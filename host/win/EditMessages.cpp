/*
 * Answers the EM_ messages of plain and rich edits, after editProc has passed them on. Selection
 * and text changes are handed to setSelection, replaceSelection and setEditText; the other cases
 * read or set fields of EditData or the window style. A message not listed here clears the handled
 * flag, and editProc then deals with it.
 */
#include <algorithm>

#include "host/win/Dc.h"
#include "host/win/EditData.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

LRESULT getSelection(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  EditData& data = editData(hwnd);
  // Either pointer may be null. The return value packs both ends into 16 bits each, so positions
  // above 65535 come back whole only through the pointers.
  if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(data.selStart());
  if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(data.selEnd());
  return MAKELONG(data.selStart(), data.selEnd());
}

LRESULT setTextEx(HWND hwnd, const SETTEXTEX* how, LPCTSTR text) {
  std::u16string_view value(text ? text : u"");
  // Replacing the selection obeys the text limit and marks the edit modified; setting the whole
  // text does neither and clears the modified flag.
  if (how && (how->flags & ST_SELECTION))
    replaceSelection(hwnd, value);
  else
    setEditText(hwnd, value);
  return 1;
}

int lineCount(HWND hwnd) {
  if (!(hwnd->style & ES_MULTILINE)) return 1;
  // Counts line feeds, so "a\r\nb" has 2 lines and an empty text has 1.
  return 1 + static_cast<int>(std::count(hwnd->text.begin(), hwnd->text.end(), u'\n'));
}

}  // namespace

LRESULT editMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  EditData& data = editData(hwnd);
  switch (message) {
    case EM_GETSEL:
      return getSelection(hwnd, wParam, lParam);
    case EM_SETSEL:
      // A start of -1 must stay negative through the casts, as setSelection takes it to mean "drop
      // the selection".
      setSelection(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
      return 0;
    case EM_REPLACESEL:
      replaceSelection(hwnd, lParam ? reinterpret_cast<LPCTSTR>(lParam) : u"");
      return 0;
    case EM_SCROLLCARET:
      return TRUE;
    case EM_GETMODIFY:
      return data.modified;
    case EM_SETMODIFY:
      data.modified = wParam != 0;
      return 0;
    case EM_GETLINECOUNT:
      return lineCount(hwnd);
    case EM_LIMITTEXT:
      // Zero restores the default that editData gave this kind of edit. A lower limit does not cut
      // text already present; it only holds back later insertions.
      data.limit = wParam ? static_cast<int>(wParam) : (data.rich ? 32767 : 0x7FFFFFFE);
      return 0;
    case EM_EXLIMITTEXT:
      data.limit = lParam ? static_cast<int>(lParam) : 32767;
      return 0;
    case EM_GETLIMITTEXT:
      return data.limit;
    case EM_SETREADONLY:
      hwnd->style = wParam ? (hwnd->style | ES_READONLY) : (hwnd->style & ~ES_READONLY);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case EM_EXGETSEL: {
      auto* range = reinterpret_cast<CHARRANGE*>(lParam);
      range->cpMin = data.selStart();
      range->cpMax = data.selEnd();
      return 0;
    }
    case EM_EXSETSEL: {
      // lParam must point to a CHARRANGE. The answer is the selection's end after clamping: asking
      // for 0 to -1 in a text of 5 characters returns 5.
      auto* range = reinterpret_cast<CHARRANGE*>(lParam);
      setSelection(hwnd, range->cpMin, range->cpMax);
      return data.selEnd();
    }
    case EM_SETBKGNDCOLOR: {
      // Read before the fields change, since the caller gets the previous color back. A nonzero
      // wParam returns to the system color, and the stored one is then ignored.
      COLORREF old = data.systemBackground ? GetSysColor(COLOR_WINDOW) : data.background;
      data.systemBackground = wParam != 0;
      data.background = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    case EM_SETEVENTMASK: {
      DWORD old = data.eventMask;
      // The mask decides which change notifications a rich edit sends; notifyEditChange does not
      // consult it for a plain edit.
      data.eventMask = static_cast<DWORD>(lParam);
      return static_cast<LRESULT>(old);
    }
    case EM_GETEVENTMASK:
      return static_cast<LRESULT>(data.eventMask);
    case EM_SETTEXTEX:
      return setTextEx(hwnd, reinterpret_cast<const SETTEXTEX*>(wParam), reinterpret_cast<LPCTSTR>(lParam));
    case EM_GETTEXTLENGTHEX:
      return static_cast<LRESULT>(hwnd->text.size());
  }
  *handled = false;
  return 0;
}

}  // namespace ky::win
