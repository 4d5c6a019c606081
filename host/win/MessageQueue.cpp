/*
 * Keeps one thread's messages in a shared Queue and hands them out on demand. PeekMessage tries
 * posted messages, input, the quit flag, windows needing paint and then timers; GetMessage repeats
 * it, moving the clock forward while nothing is ready. A message loop passes the result to
 * TranslateMessage, which may post a follow-up, and to DispatchMessage, which calls the window
 * procedure or a timer's callback. Key state follows input as it is removed, not as postInput
 * queues it.
 */
#include "host/win/MessageQueue.h"

#include <algorithm>

#include "host/win/Clock.h"
#include "host/win/MessageQueueState.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

namespace {

bool inRange(UINT message, UINT min, UINT max) { return (min == 0 && max == 0) || (message >= min && message <= max); }

// Mouse input finds its window when it is taken from the queue, as on the platform: the
// capture set by the press before it, or the window under the point.
bool resolveMouse(MSG& m) {
  if (m.hwnd || m.message < WM_MOUSEFIRST || m.message > WM_MOUSELAST) return true;
  HWND target = GetCapture();
  if (!target) target = WindowFromPoint(m.pt);
  if (!target) return false;
  POINT client = m.pt;
  ScreenToClient(target, &client);
  // The target is written into the queued message itself, so after a peek that leaves it queued, a
  // later change of capture no longer redirects it.
  m.hwnd = target;
  m.lParam = MAKELPARAM(client.x, client.y);
  if (GetKeyState(VK_CONTROL) < 0) m.wParam |= MK_CONTROL;
  if (GetKeyState(VK_SHIFT) < 0) m.wParam |= MK_SHIFT;
  return true;
}

bool takeFrom(std::deque<MSG>& from, LPMSG msg, HWND hwnd, UINT min, UINT max, bool remove) {
  auto it = from.begin();
  while (it != from.end()) {
    // The range test comes first, so a mouse message outside the filter is not yet bound to a
    // window.
    if (!inRange(it->message, min, max)) {
      ++it;
    } else if (!resolveMouse(*it)) {
      // A mouse message over no window is dropped, even when the caller is only peeking.
      it = from.erase(it);
    } else if (!forWindow(it->hwnd, hwnd)) {
      ++it;
    } else {
      break;
    }
  }
  if (it == from.end()) return false;
  *msg = *it;
  if (remove) from.erase(it);
  return true;
}

void noteKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_KEYUP && msg.message != WM_SYSKEYDOWN &&
      msg.message != WM_SYSKEYUP)
    return;
  BYTE& key = queue().keys[msg.wParam & 0xFF];
  bool down = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  // The toggle bit flips only when the key was up, so auto-repeat leaves it alone. From 0x00, a
  // press gives 0x81, a repeat 0x81, the release 0x01 and the next press 0x80.
  if (down && !(key & 0x80)) key ^= 0x01;
  key = static_cast<BYTE>(down ? (key | 0x80) : (key & ~0x80));
}

HWND windowToPaint(HWND filter) {
  std::vector<HWND> pending = topLevelWindows();
  while (!pending.empty()) {
    HWND hwnd = pending.front();
    pending.erase(pending.begin());
    if (!isShown(hwnd)) continue;
    if (hwnd->needsPaint && forWindow(hwnd, filter)) return hwnd;
    // Children join the end of the list, so every shown top-level window is tried before any
    // child. A hidden window is skipped above, and its whole subtree with it.
    pending.insert(pending.end(), hwnd->children.begin(), hwnd->children.end());
  }
  return nullptr;
}

}  // namespace

namespace ky::win {

Queue& queue() {
  static Queue q;
  return q;
}

bool forWindow(HWND target, HWND filter) { return !filter || target == filter || IsChild(filter, target); }

void setMessageRecorder(MessageRecorder recorder) { queue().recorder = std::move(recorder); }

void postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPoint, char16_t character) {
  // The cursor moves at once, so GetCursorPos can be ahead of GetMessagePos, which waits until the
  // input is removed.
  queue().cursor = screenPoint;
  queue().input.push_back(
      MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(ky::win::clock().now()), screenPoint, character});
}

void discardWindowMessages(HWND hwnd) {
  Queue& q = queue();
  auto forIt = [hwnd](const MSG& m) { return m.hwnd == hwnd; };
  q.posted.erase(std::remove_if(q.posted.begin(), q.posted.end(), forIt), q.posted.end());
  q.input.erase(std::remove_if(q.input.begin(), q.input.end(), forIt), q.input.end());
  q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [hwnd](const Timer& t) { return t.hwnd == hwnd; }),
                 q.timers.end());
}

void resetMessageQueue() {
  // The recorder outlives the reset; replacing the Queue would otherwise drop it.
  MessageRecorder recorder = std::move(queue().recorder);
  queue() = Queue{};
  queue().recorder = std::move(recorder);
}

}  // namespace ky::win

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!liveWindow(hwnd)) return 0;
  if (queue().recorder) queue().recorder(hwnd, message, wParam, lParam, Delivery::Sent);
  return hwnd->proc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !liveWindow(hwnd)) return FALSE;
  Queue& q = queue();
  q.posted.push_back(MSG{hwnd, message, wParam, lParam, static_cast<DWORD>(ky::win::clock().now()), q.cursor, 0});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  // Quitting is a flag, not a queued message, so posted messages and input that pass the filter
  // are still delivered before WM_QUIT.
  queue().quit = true;
  queue().quitCode = exitCode;
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT min, UINT max, UINT removeFlags) {
  Queue& q = queue();
  bool remove = (removeFlags & PM_REMOVE) != 0;
  if (takeFrom(q.posted, msg, hwnd, min, max, remove)) return TRUE;
  if (takeFrom(q.input, msg, hwnd, min, max, remove)) {
    if (remove) noteKey(*msg), q.last = *msg;
    return TRUE;
  }
  if (q.quit && inRange(WM_QUIT, min, max)) {
    *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, 0, q.cursor, 0};
    if (remove) q.quit = false;
    return TRUE;
  }
  // WM_PAINT is made up from needsPaint and never queued. PM_REMOVE does not clear the flag, so
  // the same window is reported again until DispatchMessage has run its procedure.
  if (inRange(WM_PAINT, min, max))
    if (HWND paint = windowToPaint(hwnd)) {
      *msg = MSG{paint, WM_PAINT, 0, 0, static_cast<DWORD>(ky::win::clock().now()), q.cursor, 0};
      return TRUE;
    }
  return inRange(WM_TIMER, min, max) && takeDueTimer(msg, hwnd, remove);
}

// Nothing blocks here: with an empty queue, the time until the next timer passes; without a
// timer there is nothing to wait for and the call fails instead of hanging.
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT min, UINT max) {
  while (!PeekMessage(msg, hwnd, min, max, PM_REMOVE)) {
    uint64_t due = nextTimerDue();
    if (due == 0) {
      *msg = MSG{};
      return -1;
    }
    // With the clock at 100 and a timer due at 150, time moves by 50. The comparison keeps the
    // unsigned subtraction from wrapping when the timer is already due.
    ky::win::clock().advance(due > ky::win::clock().now() ? due - ky::win::clock().now() : 0);
  }
  return msg->message != WM_QUIT;
}

// F1 becomes a request for help to the window with the focus, as a character key becomes its
// character.
BOOL TranslateMessage(const MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) {
    queue().posted.push_back(MSG{msg->hwnd, WM_KEYF1, 0, msg->lParam, msg->time, msg->pt, 0});
    return TRUE;
  }
  if (msg->message != WM_KEYDOWN || msg->lPrivate == 0) return FALSE;
  // Posted messages are taken before input, so the character arrives ahead of the next queued key.
  queue().posted.push_back(MSG{msg->hwnd, WM_CHAR, msg->lPrivate, msg->lParam, msg->time, msg->pt, 0});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg->message == WM_TIMER && msg->lParam) {
    reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  HWND hwnd = liveWindow(msg->hwnd);
  if (!hwnd) return 0;
  if (queue().recorder) queue().recorder(hwnd, msg->message, msg->wParam, msg->lParam, Delivery::Posted);
  LRESULT result = hwnd->proc(hwnd, msg->message, msg->wParam, msg->lParam);
  // The procedure may have destroyed its own window, so the handle is checked again before the
  // flag is written.
  if (msg->message == WM_PAINT && liveWindow(hwnd)) hwnd->needsPaint = false;
  return result;
}

DWORD GetMessagePos() { return static_cast<DWORD>(MAKELONG(queue().last.pt.x, queue().last.pt.y)); }
LONG GetMessageTime() { return static_cast<LONG>(queue().last.time); }
DWORD GetTickCount() { return static_cast<DWORD>(ky::win::clock().now()); }

BOOL GetCursorPos(LPPOINT point) {
  *point = queue().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  queue().cursor = POINT{x, y};
  return TRUE;
}

short GetKeyState(int virtualKey) {
  BYTE key = queue().keys[static_cast<size_t>(virtualKey) & 0xFF];
  // Bit 15 makes the short negative while the key is down, which is what the "< 0" tests in
  // resolveMouse rely on: a key byte of 0x81 gives 0x8001.
  return static_cast<short>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
}
