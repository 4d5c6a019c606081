#pragma once

// What a combo box keeps per window: its entries, the selection and the drop-down state.

#include <string>
#include <vector>

#include "host/win/Window.h"

namespace ky::win {

class ComboBoxData : public WindowData {
 public:
  struct Entry {
    std::u16string text;
    DWORD_PTR data = 0;
  };
  std::vector<Entry> entries;
  int selection = -1;
  bool dropped = false;
  int itemHeight = 16;
  int dropHeight = 0;
};

inline constexpr int kComboFieldHeight = 22;

ComboBoxData& comboData(HWND hwnd);
bool comboHasStrings(HWND hwnd);
// Entry lookup as CB_FINDSTRING (prefix) and CB_FINDSTRINGEXACT (whole text) do it: from the
// entry after `startAfter`, wrapping, ignoring case.
int findEntry(HWND hwnd, int startAfter, std::u16string_view text, bool exact);
LRESULT comboListMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

}  // namespace ky::win
