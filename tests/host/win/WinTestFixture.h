#pragma once

// The fixture of the host/win tests: a fresh queue, a virtual clock, a resource module in
// memory with the test form (template 100), and a scripted input source.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "host/win/Afx.h"
#include "host/win/DisplayList.h"
#include "host/win/InputDriver.h"
#include "host/win/WindowQueries.h"
#include "tests/host/win/MessageLog.h"

namespace ky::win::test {

// Controls of the test form.
enum FormControl {
  kEditA = 1001,
  kEditB = 1002,
  kCombo = 1003,
  kList = 1004,
  kCheck = 1005,
  kTabs = 1006,
  kRich = 1007,
  kDisabledButton = 1010,
  kHiddenEdit = 1011,
  kPageEdit = 2001
};
inline constexpr UINT kFormTemplate = 100;
inline constexpr UINT kPageTemplate = 101;  // a child page (DS_CONTROL), as the tabs of a tabbed dialog
inline constexpr UINT kGreetingString = 1;
inline constexpr UINT kFormatString = 2;

class ScriptedSource : public InputSource {
 public:
  std::optional<UserAction> next(Waiting waiting) override;
  void unusable(const UserAction& action, Waiting waiting, std::string_view expected) override;

  std::deque<UserAction> actions;
  std::vector<Waiting> asked;
  std::vector<std::string> refused;  // what would have fitted, per unusable action
};

UserAction action(ActionKind kind, HWND target);
UserAction click(HWND target);
UserAction focus(HWND target);
UserAction type(HWND target, std::u16string text);
UserAction key(std::string name, HWND target = nullptr);
UserAction choose(HWND target, int index);
UserAction wait(int milliseconds);
UserAction answer(std::string answer);

class WinTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the test form modeless and visible.
  void openForm(CDialog& form);
  HWND item(int id) const { return ::GetDlgItem(m_form, id); }
  // Takes every queued message through PreTranslateMessage and dispatch, as the modal loop does.
  void pump();
  void advance(uint64_t milliseconds) { m_clock.advance(milliseconds); }

  VirtualClock m_clock;
  ScriptedSource m_source;
  HINSTANCE m_resources = nullptr;
  HWND m_form = nullptr;
};

}  // namespace ky::win::test
