/*
 * Keeps m_content in step with the rich edit's own text around each window message. WindowProc
 * forwards messages untouched while m_passThrough is set; otherwise it offers them to
 * handleEditing and, for those not handled there, compares both texts afterwards. replaceRange
 * changes the runs, forwards the message and checks that the control arrived at the same text.
 * Where the two differ, reconcile works out the change from the control's text.
 */
#include "host/ui/KyFdUiEdit.h"

// What reaches the field edit as messages: typing, Backspace, Delete and text set or replaced
// by code. Each edit is widened to whole fields, refused when it would remove a field the edit
// keeps read-only, and then left to the rich edit itself, so that the limit, the modified flag
// and the change notification behave as for any rich edit.

namespace {

bool controlHeld() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

void CKyFdUiEdit::PreSubclassWindow() {
  CRichEditCtrl::PreSubclassWindow();
  // The bit is added to the existing mask, since a rich edit sends its change notification only
  // when ENM_CHANGE is set.
  SetEventMask(GetEventMask() | ENM_CHANGE);
  m_content.clear();
  m_content.appendText(controlText());
}

std::u16string CKyFdUiEdit::controlText() const {
  bool passing = m_passThrough;
  m_passThrough = true;
  CString text;
  GetWindowText(text);
  // The earlier state is put back instead of false, so a call made while messages already pass
  // through does not end that state early.
  m_passThrough = passing;
  return text.str();
}

ky::ui::TextRange CKyFdUiEdit::selection() const {
  CHARRANGE range;
  bool passing = m_passThrough;
  m_passThrough = true;
  GetSel(range);
  m_passThrough = passing;
  std::size_t length = m_content.length();
  auto clamp = [length](LONG position) {
    // A negative position counts as the end of the text. The upper limit is needed because a rich
    // edit can report a selection that reaches past the last visible character, over its final
    // paragraph mark.
    return position < 0 ? length : std::min(static_cast<std::size_t>(position), length);
  };
  return {clamp(range.cpMin), clamp(range.cpMax)};
}

void CKyFdUiEdit::selectRange(ky::ui::TextRange range) {
  CHARRANGE chars{static_cast<LONG>(range.start), static_cast<LONG>(range.end)};
  m_passThrough = true;
  SetSel(chars);
  m_passThrough = false;
}

void CKyFdUiEdit::showContent() {
  if (!GetSafeHwnd()) return;
  // Without the flag WindowProc would take this as new plain text from outside and clear the
  // fields just shown.
  m_passThrough = true;
  SetWindowText(CString(m_content.visibleText()));
  m_passThrough = false;
  Invalidate();
}

LRESULT CKyFdUiEdit::replaceRange(ky::ui::TextRange range, const std::u16string& text, UINT message, WPARAM wParam,
                                  LPARAM lParam) {
  // This test comes before anything changes. holdsField widens the range itself, so a selection
  // that covers only part of a field is refused too.
  if (m_fieldsReadOnly && m_content.holdsField(range)) {
    ::MessageBeep(0);
    return 0;
  }
  range = m_content.widenToFields(range);
  // The runs change first, so that a handler of the change notification reads the new content.
  ky::ui::FieldText before = m_content;
  std::vector<int> removed = m_content.replace(range, text);
  // The forwarded message acts on the control's selection, so that must first cover the same
  // widened range as the runs: 3 to 4 inside a field at 2 to 5 becomes 2 to 5.
  selectRange(range);
  m_passThrough = true;
  LRESULT result = CRichEditCtrl::WindowProc(message, wParam, lParam);
  m_passThrough = false;
  // The control may take less than was asked, for example at its text limit. The old runs then
  // come back and reconcile finds the real change; the removed fields are released only on
  // success, so their objects are still there for it.
  if (controlText() == m_content.visibleText()) {
    releaseFields(removed);
  } else {
    m_content = std::move(before);
    reconcile();
  }
  Invalidate();
  return result;
}

LRESULT CKyFdUiEdit::removeRange(ky::ui::TextRange range) {
  if (range.empty()) return 0;
  static const TCHAR kNothing[] = {0};
  // A deletion is sent as a replacement by an empty string, with TRUE so that the user can undo
  // it.
  return replaceRange(range, std::u16string(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(kNothing));
}

bool CKyFdUiEdit::handleEditing(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  bool typing = message == WM_KEYDOWN || message == WM_CHAR;
  bool editing = typing || message == EM_REPLACESEL || message == EM_SETTEXTEX;
  // The read-only style stops keys only; replacements sent by code continue below.
  if (!editing || (typing && (GetStyle() & ES_READONLY))) return false;
  ky::ui::TextRange selected = selection();
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_DELETE && !controlHeld()) {
        result = removeRange(selected.empty() ? m_content.deleteRange(selected.start) : selected);
        return true;
      }
      if (wParam == VK_BACK) {
        result = removeRange(selected.empty() ? m_content.backspaceRange(selected.start) : selected);
        return true;
      }
      return false;
    case WM_CHAR:
      // WM_KEYDOWN has already done the deletion, and the character message that follows it would
      // delete a second time.
      if (wParam == VK_BACK) return true;
      // Control characters such as Enter (13) go to the rich edit, and WindowProc reconciles the
      // runs with the outcome.
      if (wParam < 32 || controlHeld()) return false;
      result = replaceRange(selected, std::u16string(1, static_cast<char16_t>(wParam)), message, wParam, lParam);
      return true;
    case EM_REPLACESEL: {
      auto* text = reinterpret_cast<LPCTSTR>(lParam);
      result = replaceRange(selected, text ? text : u"", message, wParam, lParam);
      return true;
    }
    case EM_SETTEXTEX: {
      auto* how = reinterpret_cast<const SETTEXTEX*>(wParam);
      auto* text = reinterpret_cast<LPCTSTR>(lParam);
      // Without ST_SELECTION the message replaces the whole text, which WindowProc handles by
      // reloading the content.
      if (!how || !(how->flags & ST_SELECTION)) return false;
      result = replaceRange(selected, text ? text : u"", message, wParam, lParam);
      return true;
    }
    default:
      return false;
  }
}

LRESULT CKyFdUiEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_passThrough) return CRichEditCtrl::WindowProc(message, wParam, lParam);
  if (message == WM_PAINT) {
    paint();
    return 0;
  }
  // The color is noted for paint, and the message still goes on to the control.
  if (message == EM_SETBKGNDCOLOR) {
    m_systemBackground = wParam != 0;
    m_background = static_cast<COLORREF>(lParam);
  }
  LRESULT result = 0;
  if (handleEditing(message, wParam, lParam, result)) return result;
  bool setsAll = message == WM_SETTEXT || message == EM_SETTEXTEX;
  result = CRichEditCtrl::WindowProc(message, wParam, lParam);
  if (setsAll) {
    m_content.clear();
    m_content.appendText(controlText());
    m_fields.clear();
  } else if (GetSafeHwnd() && controlText() != m_content.visibleText()) {
    reconcile();
  }
  return result;
}

// Brings the runs in line with a change the edit made on its own (paste, undo): the changed
// stretch, widened to whole fields, becomes plain text.
void CKyFdUiEdit::reconcile() {
  std::u16string before = m_content.visibleText();
  std::u16string now = controlText();
  std::size_t prefix = 0;
  while (prefix < before.size() && prefix < now.size() && before[prefix] == now[prefix]) ++prefix;
  std::size_t suffix = 0;
  // The suffix may use only what the prefix left over, so the two cannot overlap: from "aa" to
  // "aaa" the prefix is 2, the suffix 0 and the inserted text "a".
  while (suffix < before.size() - prefix && suffix < now.size() - prefix &&
         before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix])
    ++suffix;
  ky::ui::TextRange changed = m_content.widenToFields({prefix, before.size() - suffix});
  std::size_t keptAfter = before.size() - changed.end;
  // A field that was cut survives as plain text. If "ab", field "XYZ" and "c" become "abXZc", the
  // change 3 to 4 widens to 2 to 5, one character is kept after it, and "XZ" replaces the field.
  std::u16string inserted = now.substr(changed.start, now.size() - keptAfter - changed.start);
  releaseFields(m_content.replace(changed, inserted));
}
