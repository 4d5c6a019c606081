/*
 * Keeps timers in the queue's list and turns them into WM_TIMER messages only when asked. SetTimer
 * and KillTimer edit the list by window and id, takeDueTimer builds a message for the earliest due
 * timer, and nextTimerDue tells when the next one is due.
 */
#include <algorithm>

#include "host/win/Clock.h"
#include "host/win/MessageQueueState.h"
#include "host/win/WindowInternals.h"

namespace ky::win {

bool takeDueTimer(LPMSG msg, HWND hwnd, bool remove) {
  Queue& q = queue();
  uint64_t now = ky::win::clock().now();
  Timer* due = nullptr;
  for (Timer& t : q.timers)
    if (t.due <= now && forWindow(t.hwnd, hwnd) && (!due || t.due < due->due)) due = &t;
  if (!due) return false;
  *msg = MSG{due->hwnd, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), static_cast<DWORD>(now), q.cursor, 0};
  // The next time counts from now, so a late timer does not catch up: period 10, due at 100 and
  // taken at 135, it is next due at 145. Without remove it stays due.
  if (remove) due->due = now + due->elapse;
  return true;
}

uint64_t nextTimerDue() {
  // 0 means there are no timers, so a due time of 0 is reported as 1.
  uint64_t next = 0;
  for (const Timer& t : queue().timers)
    if (next == 0 || t.due < next) next = std::max<uint64_t>(t.due, 1);
  return next;
}

}  // namespace ky::win

using namespace ky::win;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC timerProc) {
  if (hwnd && !liveWindow(hwnd)) return 0;
  Queue& q = queue();
  // Without a window the caller's id is ignored and a new one is answered, which KillTimer needs.
  if (!hwnd) id = ++q.nextTimerId;
  elapse = std::max<UINT>(elapse, 10);
  uint64_t due = ky::win::clock().now() + elapse;
  for (Timer& t : q.timers)
    if (t.hwnd == hwnd && t.id == id) {
      // Setting a timer again replaces its period and callback and restarts its wait.
      t = Timer{hwnd, id, elapse, timerProc, due};
      return hwnd ? 1 : id;
    }
  q.timers.push_back(Timer{hwnd, id, elapse, timerProc, due});
  return hwnd ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& timers = queue().timers;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}
