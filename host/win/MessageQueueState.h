#pragma once

// The state of the thread's message queue, shared by the queue and its timers.

#include <array>
#include <deque>
#include <vector>

#include "host/win/MessageQueue.h"

namespace ky::win {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  TIMERPROC proc;
  uint64_t due;
};

struct Queue {
  std::deque<MSG> posted;
  std::deque<MSG> input;
  std::vector<Timer> timers;
  std::array<BYTE, 256> keys{};
  bool quit = false;
  int quitCode = 0;
  POINT cursor;
  MSG last;
  UINT_PTR nextTimerId = 0x7FFF;
  MessageRecorder recorder;
};

Queue& queue();

// Whether a message for `target` passes a PeekMessage window filter (the window and its children).
bool forWindow(HWND target, HWND filter);

// The WM_TIMER of the timer due first, if any is due; taking it starts the timer's next period.
bool takeDueTimer(LPMSG msg, HWND filter, bool remove);

}  // namespace ky::win
