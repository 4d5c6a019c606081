/*
 * Turns messages reaching windows into Msg rows and compares them with an expected list.
 * Constructing a MessageLog installs a hook that passes each message to record(), which filters
 * it, unpacks its parameters and appends a row. ExpectSequence walks the log and the list side by
 * side, and describe() words both for the failure text. The destructor clears the hook instead of
 * restoring an earlier one, so the lifetimes of two logs should not overlap.
 */
#include "tests/host/win/MessageLog.h"

#include <sstream>

namespace ky::win::test {
namespace {

// Anything without WS_CHILD counts as the dialog, so two top-level windows look alike in the log.
int receiverId(HWND hwnd) { return (hwnd->style & WS_CHILD) ? hwnd->id : kDialog; }

const char* messageName(UINT message) {
  switch (message) {
    case WM_COMMAND:
      return "WM_COMMAND";
    case WM_NOTIFY:
      return "WM_NOTIFY";
    case WM_SETFOCUS:
      return "WM_SETFOCUS";
    case WM_KILLFOCUS:
      return "WM_KILLFOCUS";
    case WM_TIMER:
      return "WM_TIMER";
    case WM_KEYDOWN:
      return "WM_KEYDOWN";
    case WM_KEYUP:
      return "WM_KEYUP";
    case WM_CHAR:
      return "WM_CHAR";
    case WM_LBUTTONDOWN:
      return "WM_LBUTTONDOWN";
    case WM_LBUTTONUP:
      return "WM_LBUTTONUP";
    case WM_INITDIALOG:
      return "WM_INITDIALOG";
  }
  return nullptr;
}

// kAnyItem on either side drops the row and both states from the comparison, so an expected
// LVN_ITEMCHANGED without an item matches a change of any row.
bool same(const Msg& a, const Msg& b) {
  bool itemMatters = a.item != kAnyItem && b.item != kAnyItem;
  return a.message == b.message && a.window == b.window && a.code == b.code && a.from == b.from &&
         (!itemMatters || (a.item == b.item && a.oldState == b.oldState && a.newState == b.newState));
}

}  // namespace

MessageLog::MessageLog(std::set<UINT> messages) : m_messages(std::move(messages)) {
  // The hook holds this, which is why a log cannot be copied and why its destructor must clear the
  // hook.
  setMessageRecorder([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Delivery) {
    record(hwnd, message, wParam, lParam);
  });
}

MessageLog::~MessageLog() { setMessageRecorder(nullptr); }

void MessageLog::record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!m_messages.count(message)) return;
  Msg msg{message, receiverId(hwnd)};
  if (message == WM_COMMAND) {
    // The notification code is in the high word and the control id in the low one: 0x03000065
    // gives code 0x0300 from control 101.
    msg.code = HIWORD(wParam);
    msg.from = LOWORD(wParam);
  } else if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    msg.code = header->code;
    msg.from = static_cast<int>(header->idFrom);
    if (header->code == LVN_ITEMCHANGED) {
      // The larger structure may be read only once the code shows that lParam points to one; for
      // other notifications item stays kAnyItem.
      auto* change = reinterpret_cast<NMLISTVIEW*>(lParam);
      msg.item = change->iItem, msg.oldState = change->uOldState, msg.newState = change->uNewState;
    }
  } else if (message == WM_TIMER || message == WM_KEYDOWN || message == WM_CHAR || message == WM_KEYUP) {
    msg.code = static_cast<UINT>(wParam);
  }
  // A timer id or key that equals an ignored code is still logged. Code 0, which is BN_CLICKED,
  // cannot be ignored.
  if (msg.code && m_ignored.count(msg.code) && (message == WM_COMMAND || message == WM_NOTIFY)) return;
  m_log.push_back(msg);
}

std::string describe(const Msg& msg) {
  std::ostringstream out;
  const char* name = messageName(msg.message);
  if (name)
    out << name;
  else
    out << "message " << msg.message;
  out << " to " << (msg.window == kDialog ? std::string("dialog") : std::to_string(msg.window));
  // Common control codes are negative numbers kept in a UINT; the cast prints LVN_ITEMCHANGED as
  // -101 and not as 4294967195.
  if (msg.message == WM_COMMAND || msg.message == WM_NOTIFY)
    out << " code " << static_cast<int>(msg.code) << " from " << msg.from;
  else if (msg.code)
    out << " wParam " << msg.code;
  if (msg.item != kAnyItem) out << " item " << msg.item << " state " << msg.oldState << "->" << msg.newState;
  return out.str();
}

::testing::AssertionResult ExpectSequence(const MessageLog& log, const std::vector<Msg>& expected,
                                          const char* context) {
  const std::vector<Msg>& actual = log.log();
  // Going to the longer length makes a missing or extra message fail too: with one expected and
  // two logged, index 1 reports "nothing" expected.
  size_t n = std::max(actual.size(), expected.size());
  for (size_t i = 0; i < n; ++i) {
    bool haveExpected = i < expected.size(), haveActual = i < actual.size();
    if (haveExpected && haveActual && same(expected[i], actual[i])) continue;
    auto failure = ::testing::AssertionFailure();
    failure << context << ": message " << i << ": expected "
            << (haveExpected ? describe(expected[i]) : std::string("nothing")) << ", actual "
            << (haveActual ? describe(actual[i]) : std::string("nothing")) << "\nwhole log:";
    for (const Msg& msg : actual) failure << "\n  " << describe(msg);
    return failure;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ExpectSequence(const MessageLog& log, std::initializer_list<Msg> expected,
                                          const char* context) {
  // The explicit vector picks the other overload; passing the list itself would call this one
  // again.
  return ExpectSequence(log, std::vector<Msg>(expected), context);
}

}  // namespace ky::win::test
