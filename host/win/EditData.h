#pragma once

// What an edit or rich edit control keeps per window; its text is the window text.

#include <string>

#include "host/win/WinControls.h"
#include "host/win/Window.h"

namespace ky::win {

class EditData : public WindowData {
 public:
  bool rich = false;
  int anchor = 0;  // the selection runs from anchor to caret
  int caret = 0;
  int limit = 0x7FFFFFFE;
  bool modified = false;
  DWORD eventMask = ENM_NONE;
  bool systemBackground = true;
  COLORREF background = 0;

  int selStart() const { return anchor < caret ? anchor : caret; }
  int selEnd() const { return anchor < caret ? caret : anchor; }
};

EditData& editData(HWND hwnd);
bool isReadOnly(HWND hwnd);

// Replaces the selection as typing or EM_REPLACESEL does, within the text limit, and notifies
// the change; answers false when the limit left no room.
bool replaceSelection(HWND hwnd, std::u16string_view text);
// Sets the whole text as WM_SETTEXT does and notifies the change.
void setEditText(HWND hwnd, std::u16string_view text);
void setSelection(HWND hwnd, int start, int end);
// EN_UPDATE and EN_CHANGE, as the edit's kind and event mask allow.
void notifyEditChange(HWND hwnd);

LRESULT editMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

}  // namespace ky::win
