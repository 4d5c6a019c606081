#pragma once

// The thread's message queue. SendMessage calls the window procedure at once; PostMessage
// queues. Retrieval follows the platform's order: posted messages first, then input (keyboard
// and mouse), then WM_PAINT for windows that need painting, and WM_TIMER only when nothing else
// waits and a timer is due on the clock.

#include <functional>

#include "host/win/WinMessages.h"
#include "host/win/Window.h"

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
DWORD GetMessagePos();
LONG GetMessageTime();
DWORD GetTickCount();
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC timerProc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

// High bit set while the key is down, low bit toggled on each press: the state as of the last
// keyboard message taken from the queue.
short GetKeyState(int virtualKey);

namespace ky::win {

// How a message reached a window procedure, for the message recorder.
enum class Delivery { Sent, Posted };

// One hook sees every message that reaches a window procedure through SendMessage or
// DispatchMessage, before the procedure runs; the test recorder and the shell's tracing use it.
using MessageRecorder = std::function<void(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, Delivery delivery)>;
void setMessageRecorder(MessageRecorder recorder);

// Queues an input message (keyboard or mouse) as the input driver produces it; `character` is
// what TranslateMessage turns a key press into (0 for none).
void postInput(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT screenPoint, char16_t character);

// When the next timer falls due on the clock, or 0 when no timer runs.
uint64_t nextTimerDue();

// Drops every queued message, timer and key state: a fresh thread, for tests and the shell.
void resetMessageQueue();

}  // namespace ky::win
