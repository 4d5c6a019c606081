/*
 * Answers message boxes without drawing them: MessageBox fills a record, has askSource get an
 * answer from the current input source when there is more than OK to choose, then hands the
 * finished record to the observers. Both AfxMessageBox overloads end in that call. While the
 * source is asked, g_pending points at the record on MessageBox's stack, so the pointer must not
 * be kept longer.
 */
#include "host/win/MessageBox.h"

#include <map>
#include <utility>

#include "host/win/CString.h"
#include "host/win/ModuleState.h"
#include "host/win/Window.h"

using namespace ky::win;

namespace {

std::map<int, MessageBoxObserver>& observers() {
  static std::map<int, MessageBoxObserver> map;
  return map;
}

int g_nextCookie = 0;
const MessageBoxRecord* g_pending = nullptr;

// The answers a box's buttons offer, by script name.
int answerFor(UINT buttons, const std::string& answer) {
  // Zero can stand for an answer the box does not offer, since no button id is 0: with MB_YESNO,
  // "yes" gives IDYES but "cancel" falls through to 0.
  bool ok = buttons == MB_OK || buttons == MB_OKCANCEL;
  bool cancel = buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL || buttons == MB_RETRYCANCEL;
  bool yesNo = buttons == MB_YESNO || buttons == MB_YESNOCANCEL;
  if (answer == "ok" && ok) return IDOK;
  if (answer == "cancel" && cancel) return IDCANCEL;
  if (answer == "yes" && yesNo) return IDYES;
  if (answer == "no" && yesNo) return IDNO;
  return 0;
}

// What Escape does: Cancel where the box has it, No for a box of Yes and No.
int escapeAnswer(UINT buttons) {
  switch (buttons) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    case MB_YESNO:
      return IDNO;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
  }
  return IDOK;
}

const char* expectedAnswers(UINT buttons) {
  switch (buttons) {
    case MB_OKCANCEL:
      return "an answer: ok or cancel";
    case MB_YESNOCANCEL:
      return "an answer: yes, no or cancel";
    case MB_YESNO:
      return "an answer: yes or no";
  }
  return "an answer the message box offers";
}

int askSource(UINT buttons) {
  ky::InputSource* source = ky::currentInputSource();
  for (;;) {
    // A null source is treated like one that has no action left: both take the Escape answer.
    std::optional<ky::UserAction> action = source ? source->next(ky::Waiting::MessageBox) : std::nullopt;
    if (!action) return escapeAnswer(buttons);
    int answer = action->kind == ky::ActionKind::Answer ? answerFor(buttons, action->answer) : 0;
    if (answer) return answer;
    source->unusable(*action, ky::Waiting::MessageBox, expectedAnswers(buttons));
    if (!source->asksAgainAfterUnusable()) return escapeAnswer(buttons);
  }
}

}  // namespace

int MessageBox(HWND, LPCTSTR text, LPCTSTR caption, UINT type) {
  ky::win::modalBoxTakesMouse();
  UINT buttons = type & MB_TYPEMASK;
  MessageBoxRecord record{text ? text : u"", caption ? caption : u"", type, IDOK, buttons != MB_OK};
  if (record.asked) {
    // If asking opens another box, that box restores this pointer when it is answered, so the
    // outer one is pending again.
    const MessageBoxRecord* outer = std::exchange(g_pending, &record);
    record.answer = askSource(buttons);
    g_pending = outer;
  }
  // Looping over a copy lets an observer add or remove observers while it runs; one removed
  // meanwhile is still called this round.
  for (auto& [cookie, observer] : std::map<int, MessageBoxObserver>(observers())) observer(record);
  return record.answer;
}

int AFXAPI AfxMessageBox(LPCTSTR text, UINT type, UINT) { return MessageBox(nullptr, text, AfxGetAppName(), type); }

int AFXAPI AfxMessageBox(UINT promptId, UINT type, UINT) {
  CString text;
  text.LoadString(promptId);
  return AfxMessageBox(text, type, 0);
}

BOOL MessageBeep(UINT) { return TRUE; }

namespace ky::win {

int addMessageBoxObserver(MessageBoxObserver observer) {
  // Cookies start at 1 and rise, so the ordered map calls observers in the order they were added.
  observers()[++g_nextCookie] = std::move(observer);
  return g_nextCookie;
}

void removeMessageBoxObserver(int cookie) { observers().erase(cookie); }

void modalBoxTakesMouse() {
  if (GetCapture()) ReleaseCapture();
}

const MessageBoxRecord* pendingMessageBox() { return g_pending; }

}  // namespace ky::win
