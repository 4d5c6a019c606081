/*
 * Builds message-map entries that unpack WPARAM and LPARAM and pass them to a member function with
 * typed parameters. Each helper ends in a lambda that holds the member pointer, calls it on the
 * object it is given and returns true. Messages whose arguments share a layout share a builder:
 * onWm for those without arguments, onWmMouse and onWmKey for mouse and keyboard input. The
 * LRESULT is written only for creation, dialog codes and owner drawing; the other entries leave it
 * as it was.
 */
#pragma once

// Message-map entries for the window messages that MFC cracks into typed arguments
// (ON_WM_TIMER, ON_WM_CREATE and their kind).

#include "host/win/MessageMap.h"

class CDC;

namespace ky::win {

template <class T>
TypedEntry<T> onWm(UINT message, void (T::*fn)()) {
  return entry<T>(message, 0, 0, 0xFFFF, [fn](T& t, WPARAM, LPARAM, LRESULT*) {
    (t.*fn)();
    return true;
  });
}
template <class T>
TypedEntry<T> onWmClose(void (T::*fn)()) {
  return onWm(WM_CLOSE, fn);
}
template <class T>
TypedEntry<T> onWmDestroy(void (T::*fn)()) {
  return onWm(WM_DESTROY, fn);
}
template <class T>
TypedEntry<T> onWmPaint(void (T::*fn)()) {
  return onWm(WM_PAINT, fn);
}

template <class T>
TypedEntry<T> onWmCreate(int (T::*fn)(LPCREATESTRUCT)) {
  // The handler's int becomes the message result; by the Win32 convention, -1 refuses the window.
  return entry<T>(WM_CREATE, 0, 0, 0xFFFF, [fn](T& t, WPARAM, LPARAM l, LRESULT* r) {
    *r = (t.*fn)(reinterpret_cast<LPCREATESTRUCT>(l));
    return true;
  });
}
template <class T>
TypedEntry<T> onWmTimer(void (T::*fn)(UINT_PTR)) {
  return entry<T>(WM_TIMER, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM, LRESULT*) {
    (t.*fn)(static_cast<UINT_PTR>(w));
    return true;
  });
}
template <class T>
TypedEntry<T> onWmSize(void (T::*fn)(UINT, int, int)) {
  // Width is the low word and height the high one: an LPARAM of 0x00C80140 arrives as 320 by 200.
  return entry<T>(WM_SIZE, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM l, LRESULT*) {
    (t.*fn)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
    return true;
  });
}
template <class T>
TypedEntry<T> onWmSetFocus(void (T::*fn)(CWnd*)) {
  return entry<T>(WM_SETFOCUS, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM, LRESULT*) {
    (t.*fn)(wndFromHandle(reinterpret_cast<HWND>(w)));
    return true;
  });
}
template <class T>
TypedEntry<T> onWmKillFocus(void (T::*fn)(CWnd*)) {
  return entry<T>(WM_KILLFOCUS, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM, LRESULT*) {
    (t.*fn)(wndFromHandle(reinterpret_cast<HWND>(w)));
    return true;
  });
}
template <class T>
TypedEntry<T> onWmMouse(UINT message, void (T::*fn)(UINT, CPoint)) {
  return entry<T>(message, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM l, LRESULT*) {
    (t.*fn)(static_cast<UINT>(w), CPoint(l));
    return true;
  });
}
template <class T>
TypedEntry<T> onWmLButtonDown(void (T::*fn)(UINT, CPoint)) {
  return onWmMouse(WM_LBUTTONDOWN, fn);
}
template <class T>
TypedEntry<T> onWmLButtonUp(void (T::*fn)(UINT, CPoint)) {
  return onWmMouse(WM_LBUTTONUP, fn);
}
template <class T>
TypedEntry<T> onWmKey(UINT message, void (T::*fn)(UINT, UINT, UINT)) {
  // WPARAM is a virtual key for WM_KEYDOWN but a character for WM_CHAR. The repeat count is the
  // low word of LPARAM and the flags are the high one, so 0x001E0001 gives 1 and 30.
  return entry<T>(message, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM l, LRESULT*) {
    (t.*fn)(static_cast<UINT>(w), LOWORD(l), HIWORD(l));
    return true;
  });
}
template <class T>
TypedEntry<T> onWmKeyDown(void (T::*fn)(UINT, UINT, UINT)) {
  return onWmKey(WM_KEYDOWN, fn);
}
template <class T>
TypedEntry<T> onWmChar(void (T::*fn)(UINT, UINT, UINT)) {
  return onWmKey(WM_CHAR, fn);
}
template <class T>
TypedEntry<T> onWmGetDlgCode(UINT (T::*fn)()) {
  return entry<T>(WM_GETDLGCODE, 0, 0, 0xFFFF, [fn](T& t, WPARAM, LPARAM, LRESULT* r) {
    *r = (t.*fn)();
    return true;
  });
}
template <class T>
TypedEntry<T> onWmDrawItem(void (T::*fn)(int, LPDRAWITEMSTRUCT)) {
  return entry<T>(WM_DRAWITEM, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM l, LRESULT* r) {
    (t.*fn)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
    *r = TRUE;
    return true;
  });
}
template <class T>
TypedEntry<T> onWmMeasureItem(void (T::*fn)(int, LPMEASUREITEMSTRUCT)) {
  // The handler answers by filling in the structure behind LPARAM; TRUE then tells the sender that
  // the message was processed.
  return entry<T>(WM_MEASUREITEM, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM l, LRESULT* r) {
    (t.*fn)(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
    *r = TRUE;
    return true;
  });
}

}  // namespace ky::win
