/*
 * Holds the text and selection operations that typing and the edit messages share. A change
 * updates the text, caret and modified flag first and notifies the parent last, so that a handler
 * reads the new state.
 */
#include <algorithm>

#include "host/win/EditData.h"
#include "host/win/WindowInternals.h"

namespace ky::win {

EditData& editData(HWND hwnd) {
  // Must be read before windowData is called, which leaves the window with data; the defaults
  // below are set only on first use.
  bool fresh = !hwnd->data;
  EditData& data = windowData<EditData>(hwnd);
  if (fresh) {
    std::u16string name = hwnd->className;
    for (char16_t& c : name) c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    // Class names ignore case, so "EDIT" is a plain edit; a name other than "edit" makes a rich
    // one.
    data.rich = name != u"edit";
    data.limit = data.rich ? 32767 : 0x7FFFFFFE;
  }
  return data;
}

bool isReadOnly(HWND hwnd) { return (hwnd->style & ES_READONLY) != 0; }

void notifyEditChange(HWND hwnd) {
  EditData& data = editData(hwnd);
  if (data.rich) {
    // The mask starts as ENM_NONE, so a rich edit reports no changes until EM_SETEVENTMASK asks
    // for them.
    if (data.eventMask & ENM_UPDATE) notifyParent(hwnd, EN_UPDATE);
    if (data.eventMask & ENM_CHANGE) notifyParent(hwnd, EN_CHANGE);
    return;
  }
  notifyParent(hwnd, EN_UPDATE);
  notifyParent(hwnd, EN_CHANGE);
}

void setSelection(HWND hwnd, int start, int end) {
  EditData& data = editData(hwnd);
  int length = static_cast<int>(hwnd->text.size());
  if (start < 0) {
    data.anchor = data.caret;
    return;
  }
  // In a text of 5 characters, (0, -1) selects 0 to 5 and (3, 99) selects 3 to 5. A start beyond
  // the end is kept: the anchor may lie after the caret.
  if (end < 0 || end > length) end = length;
  data.anchor = std::min(start, length);
  data.caret = end;
  InvalidateRect(hwnd, nullptr, TRUE);
}

bool replaceSelection(HWND hwnd, std::u16string_view text) {
  EditData& data = editData(hwnd);
  std::u16string& current = hwnd->text;
  size_t start = static_cast<size_t>(data.selStart());
  size_t removed = static_cast<size_t>(data.selEnd()) - start;
  size_t limit = static_cast<size_t>(data.limit);
  size_t kept = current.size() - removed;
  // With limit 10, 8 characters and 2 of them selected, 6 are kept and 4 fit: inserting 6
  // characters stores the first 4, sends EN_MAXTEXT and answers false. The comparison keeps the
  // unsigned subtraction from wrapping when the text is already over the limit.
  size_t room = limit > kept ? limit - kept : 0;
  bool fits = text.size() <= room;
  text = text.substr(0, std::min(text.size(), room));
  // Nothing to insert or remove: no change is notified and the modified flag stays as it was.
  if (text.empty() && removed == 0) {
    if (!fits) notifyParent(hwnd, EN_MAXTEXT);
    return fits;
  }
  current.replace(start, removed, text);
  data.anchor = data.caret = static_cast<int>(start + text.size());
  data.modified = true;
  InvalidateRect(hwnd, nullptr, TRUE);
  notifyEditChange(hwnd);
  if (!fits) notifyParent(hwnd, EN_MAXTEXT);
  return fits;
}

// The platform does not notify a multi-line plain edit of text set from code; every other edit
// hears EN_CHANGE exactly as for typing.
void setEditText(HWND hwnd, std::u16string_view text) {
  EditData& data = editData(hwnd);
  hwnd->text = text;
  data.anchor = data.caret = 0;
  data.modified = false;
  InvalidateRect(hwnd, nullptr, TRUE);
  if (data.rich || !(hwnd->style & ES_MULTILINE)) notifyEditChange(hwnd);
}

}  // namespace ky::win
