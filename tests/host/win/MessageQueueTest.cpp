/*
 * Checks the order in which the queue hands out posted messages, key input and due timers. The
 * tests work on the open form, move the clock themselves with advance() and then empty the queue,
 * so that each period can be checked to the millisecond.
 */
#include "tests/host/win/WinTestFixture.h"

namespace ky::win::test {
namespace {

constexpr UINT kPing = WM_USER + 5;

class MessageQueueTest : public WinTest {
 protected:
  void SetUp() override {
    WinTest::SetUp();
    openForm(m_dialog);
    paintPending();
  }
  // The messages, in the order the queue hands them out.
  std::vector<UINT> drain() {
    std::vector<UINT> taken;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A paint message is dispatched but not reported: it keeps coming back until its window has
      // been painted, and would otherwise keep this loop running.
      if (msg.message != WM_PAINT) taken.push_back(msg.message);
      DispatchMessage(&msg);
    }
    return taken;
  }
  CDialog m_dialog;
};

TEST_F(MessageQueueTest, TimerFiresOnlyWhenDueAndNothingElseWaits) {
  SetTimer(m_form, 1, 350, nullptr);
  PostMessage(m_form, kPing, 0, 0);
  advance(349);
  EXPECT_EQ(drain(), std::vector<UINT>{kPing});
  advance(1);
  PostMessage(m_form, kPing, 0, 0);
  // The timer was due before kPing was posted, yet the posted message comes first.
  EXPECT_EQ(drain(), (std::vector<UINT>{kPing, WM_TIMER}));
  advance(349);
  EXPECT_EQ(drain(), std::vector<UINT>{}) << "a fired timer waits a whole period again";
}

TEST_F(MessageQueueTest, SettingATimerAgainRestartsItsPeriod) {
  SetTimer(m_form, 1, 350, nullptr);
  advance(300);
  // The same id restarts the timer: at 600 ms only 300 have passed since this call, so it fires at
  // 650.
  SetTimer(m_form, 1, 350, nullptr);
  advance(300);
  EXPECT_EQ(drain(), std::vector<UINT>{});
  advance(50);
  EXPECT_EQ(drain(), std::vector<UINT>{WM_TIMER});
  KillTimer(m_form, 1);
  advance(1000);
  EXPECT_EQ(drain(), std::vector<UINT>{});
}

TEST_F(MessageQueueTest, QueuedKeyMessageIsSeenWithoutRemovingItAndComesBeforeTheTimer) {
  HWND edit = item(kEditB);
  SetTimer(m_form, 1, 350, nullptr);
  postKeyStroke(edit, KeyStroke{'A', u'a', false, false});
  advance(400);
  MSG msg;
  // PM_NOREMOVE leaves the key message in place, so the loop below still takes it first.
  ASSERT_TRUE(PeekMessage(&msg, edit, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_FALSE(PeekMessage(&msg, item(kEditA), WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) << "another window's filter";
  std::vector<UINT> order;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_PAINT) {
      DispatchMessage(&msg);
      continue;
    }
    order.push_back(msg.message);
    // This call produces the WM_CHAR, which is expected ahead of the WM_KEYUP already waiting.
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_TIMER}));
}

TEST_F(MessageQueueTest, KeyStateFollowsTheKeyMessagesTakenFromTheQueue) {
  postKeyStroke(item(kEditB), KeyStroke{VK_RETURN, u'\n', true, false});
  MSG msg;
  std::vector<bool> controlDownAtEachKey;
  while (PeekMessage(&msg, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
    controlDownAtEachKey.push_back(GetKeyState(VK_CONTROL) < 0);
  // Control down, Enter down, Enter up, Control up: the state is read after each message is taken,
  // so only the last one finds Control released.
  EXPECT_EQ(controlDownAtEachKey, (std::vector<bool>{true, true, true, false}));
}

TEST_F(MessageQueueTest, DestroyedWindowTakesItsTimersAndMessagesAlong) {
  HWND edit = item(kEditB);
  SetTimer(edit, 7, 100, nullptr);
  PostMessage(edit, kPing, 0, 0);
  DestroyWindow(edit);
  advance(200);
  EXPECT_EQ(drain(), std::vector<UINT>{});
  // With its window gone the timer is gone too, and 0 says that none is pending.
  EXPECT_EQ(nextTimerDue(), 0u);
}

}  // namespace
}  // namespace ky::win::test
