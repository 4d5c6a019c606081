/*
 * Keeps a combo box's list: adding, deleting, finding, selecting and reading back entries.
 * comboListMessage takes the CB_ messages and passes the longer jobs to the helpers, which work on
 * the ComboBoxData of the window. The selection is an index into entries, -1 for none, so a step
 * that inserts, deletes or clears entries must adjust it as well. Changes to what is shown end by
 * invalidating the window.
 */
#include <algorithm>

#include "host/win/CaseCompare.h"
#include "host/win/ComboBoxData.h"
#include "host/win/WinControls.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

// lParam is a string if the combo box keeps strings, otherwise the item data itself. An index
// outside 0..count asks for no fixed place: the entry goes to the end, or to its sorted place
// under CBS_SORT.
int insertEntry(HWND hwnd, int index, LPARAM lParam) {
  ComboBoxData& data = comboData(hwnd);
  ComboBoxData::Entry entry;
  if (comboHasStrings(hwnd))
    entry.text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : u"";
  else
    entry.data = static_cast<DWORD_PTR>(lParam);
  int count = static_cast<int>(data.entries.size());
  if (index < 0 || index > count) {
    index = count;
    // After the entries it does not sort before, found by halves: a list of thousands of layers
    // is filled one entry at a time.
    if (hwnd->style & CBS_SORT)
      index = static_cast<int>(std::upper_bound(data.entries.begin(), data.entries.end(), entry,
                                                [](const ComboBoxData::Entry& a, const ComboBoxData::Entry& b) {
                                                  // A new entry lands behind equal ones: BETA added to
                                                  // Alpha, beta, Gamma gets index 2. The halving works
                                                  // as long as the list is already in this order.
                                                  return compareNoCase(a.text, b.text) < 0;
                                                }) -
                               data.entries.begin());
  }
  data.entries.insert(data.entries.begin() + index, entry);
  // Keeps the same entry selected: with 2 selected, an insert at 1 makes it 3. No selection (-1)
  // stays as it is.
  if (data.selection >= index) ++data.selection;
  InvalidateRect(hwnd, nullptr, TRUE);
  return index;
}

// The buffer must have room for the text and a terminator, one unit more than the length returned
// here and by CB_GETLBTEXTLEN.
LRESULT copyText(const ComboBoxData& data, WPARAM index, LPARAM buffer) {
  if (index >= data.entries.size()) return CB_ERR;
  const std::u16string& text = data.entries[index].text;
  auto* out = reinterpret_cast<LPTSTR>(buffer);
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return static_cast<LRESULT>(text.size());
}

LRESULT deleteEntry(HWND hwnd, WPARAM index) {
  ComboBoxData& data = comboData(hwnd);
  if (index >= data.entries.size()) return CB_ERR;
  data.entries.erase(data.entries.begin() + static_cast<ptrdiff_t>(index));
  int removed = static_cast<int>(index);
  // With entry 3 selected, deleting entry 1 moves the selection to 2.
  if (data.selection == removed)
    data.selection = -1;
  else if (data.selection > removed)
    --data.selection;
  InvalidateRect(hwnd, nullptr, TRUE);
  return static_cast<LRESULT>(data.entries.size());
}

LRESULT setSelection(HWND hwnd, int index) {
  ComboBoxData& data = comboData(hwnd);
  bool valid = index >= 0 && index < static_cast<int>(data.entries.size());
  data.selection = valid ? index : -1;
  InvalidateRect(hwnd, nullptr, TRUE);
  return valid ? index : CB_ERR;
}

}  // namespace

int findEntry(HWND hwnd, int startAfter, std::u16string_view text, bool exact) {
  const ComboBoxData& data = comboData(hwnd);
  int count = static_cast<int>(data.entries.size());
  // With 5 entries and startAfter 3 the order is 4, 0, 1, 2, 3, so the starting entry is tried
  // last. An empty list skips the loop and so the division by count.
  int first = startAfter < 0 || startAfter >= count ? 0 : startAfter + 1;
  for (int n = 0; n < count; ++n) {
    int i = (first + n) % count;
    std::u16string_view entry = data.entries[static_cast<size_t>(i)].text;
    if (!exact && entry.size() >= text.size()) entry = entry.substr(0, text.size());
    if (compareNoCase(entry, text) == 0) return i;
  }
  return CB_ERR;
}

// The list messages change entries and selection and, as on the platform, notify nothing.
LRESULT comboListMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool* handled) {
  ComboBoxData& data = comboData(hwnd);
  // Evaluated on demand: building the view reads memory up to a terminator, which must not happen
  // for messages whose lParam is a number or item data.
  auto text = [lParam] { return std::u16string_view(lParam ? reinterpret_cast<LPCTSTR>(lParam) : u""); };
  // An unknown message sets *handled to false and a known one leaves it alone, so the caller must
  // start with true.
  switch (message) {
    case CB_ADDSTRING:
      return insertEntry(hwnd, -1, lParam);
    case CB_INSERTSTRING:
      return insertEntry(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), lParam);
    case CB_DELETESTRING:
      return deleteEntry(hwnd, wParam);
    case CB_RESETCONTENT:
      data.entries.clear();
      data.selection = -1;
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case CB_GETCOUNT:
      return static_cast<LRESULT>(data.entries.size());
    case CB_GETCURSEL:
      return data.selection;
    case CB_SETCURSEL:
      return setSelection(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)));
    case CB_GETLBTEXT:
      return copyText(data, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return wParam < data.entries.size() ? static_cast<LRESULT>(data.entries[wParam].text.size()) : CB_ERR;
    case CB_FINDSTRING:
      return findEntry(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), text(), false);
    case CB_FINDSTRINGEXACT:
      return findEntry(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), text(), true);
    case CB_SELECTSTRING: {
      int found = findEntry(hwnd, static_cast<int>(static_cast<INT_PTR>(wParam)), text(), false);
      return found == CB_ERR ? CB_ERR : setSelection(hwnd, found);
    }
    case CB_GETITEMDATA:
      return wParam < data.entries.size() ? static_cast<LRESULT>(data.entries[wParam].data) : CB_ERR;
    case CB_SETITEMDATA:
      if (wParam >= data.entries.size()) return CB_ERR;
      data.entries[wParam].data = static_cast<DWORD_PTR>(lParam);
      return 0;
    case CB_SETITEMHEIGHT:
      data.itemHeight = static_cast<int>(lParam);
      return 0;
    case CB_GETITEMHEIGHT:
      return data.itemHeight;
    case CB_GETDROPPEDSTATE:
      return data.dropped;
  }
  *handled = false;
  return 0;
}

}  // namespace ky::win
