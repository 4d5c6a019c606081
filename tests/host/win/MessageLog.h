#pragma once

// The message recorder of the host/win tests: one hook in the dispatcher logs what reaches the
// windows of a test, and ExpectSequence compares the log with an expected table.

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "host/win/Windows.h"

namespace ky::win::test {

inline constexpr int kDialog = -1;  // the receiver is the dialog (a top-level window)
inline constexpr int kAnyItem = -2;

struct Msg {
  UINT message;
  int window;           // the receiver's control id, or kDialog
  UINT code = 0;        // WM_COMMAND and WM_NOTIFY: the notification code
  int from = 0;         // WM_COMMAND and WM_NOTIFY: the control that notifies
  int item = kAnyItem;  // LVN_ITEMCHANGED, NM_CUSTOMDRAW: the row; TCN: ignored
  UINT oldState = 0;    // LVN_ITEMCHANGED: the row's states before and after
  UINT newState = 0;
};

class MessageLog {
 public:
  // Records the given messages; WM_COMMAND and WM_NOTIFY by default.
  explicit MessageLog(std::set<UINT> messages = {WM_COMMAND, WM_NOTIFY});
  // Painting notifications are left out unless a test asks for them.
  ~MessageLog();
  MessageLog(const MessageLog&) = delete;
  MessageLog& operator=(const MessageLog&) = delete;

  void clear() { m_log.clear(); }
  void ignoreNotification(UINT code) { m_ignored.insert(code); }
  void recordNotification(UINT code) { m_ignored.erase(code); }
  const std::vector<Msg>& log() const { return m_log; }

 private:
  void record(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  std::set<UINT> m_messages;
  std::set<UINT> m_ignored{NM_CUSTOMDRAW};
  std::vector<Msg> m_log;
};

std::string describe(const Msg& msg);

::testing::AssertionResult ExpectSequence(const MessageLog& log, std::initializer_list<Msg> expected,
                                          const char* context);
::testing::AssertionResult ExpectSequence(const MessageLog& log, const std::vector<Msg>& expected, const char* context);

}  // namespace ky::win::test
