#pragma once

// Message maps: per class a table from (message, notification code, control id range) to a
// member function, chained to the base class's table. Dispatch looks at the most derived table
// first and at each table's entries in the order the class declares them. The tables are built
// from typed entries, so a handler's signature is checked where the entry is written:
//
//   const AFX_MSGMAP* CMyDialog::GetThisMessageMap() {
//     using namespace ky::win;
//     static const AFX_MSGMAP map = messageMap<CMyDialog, CDialog>(
//         onBnClicked(1031, &CMyDialog::OnApply),
//         onNotify(LVN_ITEMCHANGED, 1001, &CMyDialog::OnItemChanged),
//         onWmTimer(&CMyDialog::OnTimer));
//     return &map;
//   }
//   const AFX_MSGMAP* CMyDialog::GetMessageMap() const { return GetThisMessageMap(); }

#include <functional>
#include <type_traits>
#include <vector>

#include "host/win/CRect.h"
#include "host/win/CommCtrl.h"

class CCmdTarget;
class CWnd;
class CDC;

struct AFX_MSGMAP_ENTRY {
  UINT message = 0;  // WM_COMMAND, WM_NOTIFY, any other message, or WM_REFLECT_BASE + one
  UINT code = 0;     // the notification code for WM_COMMAND and WM_NOTIFY
  UINT id = 0;       // first and last control id; 0 to 0xFFFF for "any"
  UINT lastId = 0;
  // Runs the handler; answers false when an _EX handler declines the message.
  std::function<bool(CCmdTarget& target, WPARAM wParam, LPARAM lParam, LRESULT* result)> call;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)() = nullptr;
  std::vector<AFX_MSGMAP_ENTRY> entries;
};

namespace ky::win {

// An entry whose handler is a member of `Handler`; messageMap() checks that the map's class
// derives from it.
template <class Handler>
struct TypedEntry {
  AFX_MSGMAP_ENTRY entry;
};

template <class Derived, class Base, class... Handlers>
AFX_MSGMAP messageMap(TypedEntry<Handlers>... entries) {
  static_assert(std::is_base_of_v<Base, Derived>, "the base map must be a base class's");
  static_assert((std::is_base_of_v<Handlers, Derived> && ...),
                "a handler must be a member of the class or of a base class");
  return AFX_MSGMAP{&Base::GetThisMessageMap, {std::move(entries.entry)...}};
}

CWnd* wndFromHandle(HWND hwnd);

template <class T, class Fn>
TypedEntry<T> entry(UINT message, UINT code, UINT id, UINT lastId, Fn&& call) {
  static_assert(std::is_base_of_v<CCmdTarget, T>);
  return {{message, code, id, lastId, [call](CCmdTarget& target, WPARAM w, LPARAM l, LRESULT* r) {
             return call(static_cast<T&>(target), w, l, r);
           }}};
}

template <class T>
TypedEntry<T> onControl(UINT code, UINT id, void (T::*fn)()) {
  return entry<T>(WM_COMMAND, code, id, id, [fn](T& t, WPARAM, LPARAM, LRESULT*) {
    (t.*fn)();
    return true;
  });
}
template <class T>
TypedEntry<T> onControlRange(UINT code, UINT first, UINT last, void (T::*fn)(UINT)) {
  return entry<T>(WM_COMMAND, code, first, last, [fn](T& t, WPARAM w, LPARAM, LRESULT*) {
    (t.*fn)(LOWORD(w));
    return true;
  });
}
template <class T>
TypedEntry<T> onCommand(UINT id, void (T::*fn)()) {
  return onControl(0, id, fn);
}
template <class T>
TypedEntry<T> onCommandRange(UINT first, UINT last, void (T::*fn)(UINT)) {
  return onControlRange(0, first, last, fn);
}
template <class T>
TypedEntry<T> onBnClicked(UINT id, void (T::*fn)()) {
  return onControl(BN_CLICKED, id, fn);
}
template <class T>
TypedEntry<T> onEnChange(UINT id, void (T::*fn)()) {
  return onControl(EN_CHANGE, id, fn);
}
template <class T>
TypedEntry<T> onEnSetFocus(UINT id, void (T::*fn)()) {
  return onControl(EN_SETFOCUS, id, fn);
}
template <class T>
TypedEntry<T> onEnKillFocus(UINT id, void (T::*fn)()) {
  return onControl(EN_KILLFOCUS, id, fn);
}
template <class T>
TypedEntry<T> onCbnSelChange(UINT id, void (T::*fn)()) {
  return onControl(CBN_SELCHANGE, id, fn);
}

template <class T>
TypedEntry<T> onNotify(UINT code, UINT id, void (T::*fn)(NMHDR*, LRESULT*)) {
  return entry<T>(WM_NOTIFY, code, id, id, [fn](T& t, WPARAM, LPARAM l, LRESULT* r) {
    (t.*fn)(reinterpret_cast<NMHDR*>(l), r);
    return true;
  });
}
template <class T>
TypedEntry<T> onNotifyRange(UINT code, UINT first, UINT last, void (T::*fn)(UINT, NMHDR*, LRESULT*)) {
  return entry<T>(WM_NOTIFY, code, first, last, [fn](T& t, WPARAM, LPARAM l, LRESULT* r) {
    auto* header = reinterpret_cast<NMHDR*>(l);
    (t.*fn)(static_cast<UINT>(header->idFrom), header, r);
    return true;
  });
}

// Handlers a control declares for its own notifications, reflected to it by its parent. The
// plain forms keep the notification from the parent; the _EX forms pass it on when they answer
// FALSE.
template <class T>
TypedEntry<T> onControlReflect(UINT code, void (T::*fn)()) {
  return entry<T>(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0xFFFF, [fn](T& t, WPARAM, LPARAM, LRESULT*) {
    (t.*fn)();
    return true;
  });
}
template <class T>
TypedEntry<T> onControlReflectEx(UINT code, BOOL (T::*fn)()) {
  return entry<T>(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0xFFFF,
                  [fn](T& t, WPARAM, LPARAM, LRESULT*) { return (t.*fn)() != FALSE; });
}
template <class T>
TypedEntry<T> onNotifyReflect(UINT code, void (T::*fn)(NMHDR*, LRESULT*)) {
  return entry<T>(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0xFFFF, [fn](T& t, WPARAM, LPARAM l, LRESULT* r) {
    (t.*fn)(reinterpret_cast<NMHDR*>(l), r);
    return true;
  });
}
template <class T>
TypedEntry<T> onNotifyReflectEx(UINT code, BOOL (T::*fn)(NMHDR*, LRESULT*)) {
  return entry<T>(WM_REFLECT_BASE + WM_NOTIFY, code, 0, 0xFFFF, [fn](T& t, WPARAM, LPARAM l, LRESULT* r) {
    return (t.*fn)(reinterpret_cast<NMHDR*>(l), r) != FALSE;
  });
}

template <class T>
TypedEntry<T> onMessage(UINT message, LRESULT (T::*fn)(WPARAM, LPARAM)) {
  return entry<T>(message, 0, 0, 0xFFFF, [fn](T& t, WPARAM w, LPARAM l, LRESULT* r) {
    *r = (t.*fn)(w, l);
    return true;
  });
}

}  // namespace ky::win

#include "host/win/MessageMapWm.h"
