/*
 * Carries the messages of a subclassed window from AfxWndProc to their handlers. AfxWndProc finds
 * the attached object and calls WindowProc, which tries OnWndMsg and falls back to DefWindowProc
 * when nothing handled the message. Commands and notifications are offered as reflected messages
 * to the child control that sent them, then to the parent's own message map; other messages go
 * straight to the map. The stack of messages in progress lets a handler call Default to pass the
 * current one to the earlier procedure.
 */
#include <vector>

#include "host/win/CWnd.h"
#include "host/win/WindowClass.h"

using namespace ky::win;

namespace {

// A stack is needed because a handler may send further messages before it returns; the innermost
// one is at the back. A pointer from currentMessage holds only until the next push or pop.
std::vector<MSG>& messageStack() {
  static std::vector<MSG> stack;
  return stack;
}

bool matchesControl(UINT message) {
  return message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
         message == WM_REFLECT_BASE + WM_NOTIFY;
}

}  // namespace

namespace ky::win {

const MSG* currentMessage() { return messageStack().empty() ? nullptr : &messageStack().back(); }

}  // namespace ky::win

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP map{nullptr, {}};
  return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchMapEntry(UINT message, UINT code, UINT id, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY& entry : map->entries) {
      if (entry.message != message) continue;
      // Code and id count only for commands and notifications, where an entry covers the ids from
      // id to lastId: with 100 to 105, control 103 matches and 106 is passed over.
      if (matchesControl(message) && (entry.code != code || id < entry.id || id > entry.lastId)) continue;
      // The first match ends the search even if its handler declines, so base class entries for
      // the same message are then not tried.
      return entry.call(*this, wParam, lParam, result);
    }
  }
  return FALSE;
}

LRESULT CALLBACK AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
  if (!wnd) return ::DefWindowProc(hwnd, message, wParam, lParam);
  messageStack().push_back(MSG{hwnd, message, wParam, lParam, 0, {}, 0});
  LRESULT result = wnd->WindowProc(message, wParam, lParam);
  messageStack().pop_back();
  // WM_NCDESTROY is the last message a window gets, so the link is cut here, after the handlers
  // have run. PostNcDestroy comes at the very end because an override may delete the object;
  // nothing touches wnd after it. The comparison skips all this when a handler has already
  // detached the object.
  if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == wnd) {
    hwnd->proc = wnd->m_pfnSuper ? wnd->m_pfnSuper : ::DefWindowProc;
    wnd->m_pfnSuper = nullptr;
    wnd->Detach();
    wnd->PostNcDestroy();
  }
  return result;
}

const AFX_MSGMAP* CWnd::GetThisMessageMap() {
  static const AFX_MSGMAP map =
      messageMap<CWnd, CCmdTarget>(onWmDrawItem(&CWnd::OnDrawItem), onWmMeasureItem(&CWnd::OnMeasureItem));
  return &map;
}

const AFX_MSGMAP* CWnd::GetMessageMap() const { return GetThisMessageMap(); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    // FALSE sends the unhandled command on to DefWindowProc through WindowProc.
    if (!OnCommand(wParam, lParam)) return FALSE;
    *result = 1;
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    LRESULT notifyResult = 0;
    if (!OnNotify(wParam, lParam, &notifyResult)) return FALSE;
    *result = notifyResult;
    return TRUE;
  }
  return DispatchMapEntry(message, 0, 0, wParam, lParam, result);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// A control's notification goes to the control itself first (reflection), then to the map.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  auto control = reinterpret_cast<HWND>(lParam);
  LRESULT ignored = 0;
  if (CWnd* child = FromHandlePermanent(control))
    if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored)) return TRUE;
  return DispatchMapEntry(WM_COMMAND, HIWORD(wParam), LOWORD(wParam), wParam, lParam, &ignored);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (CWnd* child = FromHandlePermanent(header->hwndFrom))
    if (child->OnChildNotify(WM_NOTIFY, wParam, lParam, result)) return TRUE;
  return DispatchMapEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom), wParam, lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (message) {
    case WM_COMMAND:
      // The control id is passed as 0, since the control is handling its own notification; a
      // reflected entry matches only if its id range includes 0.
      return DispatchMapEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, wParam, lParam, result);
    case WM_NOTIFY:
      return DispatchMapEntry(WM_REFLECT_BASE + WM_NOTIFY, reinterpret_cast<NMHDR*>(lParam)->code, 0, wParam, lParam,
                              result);
  }
  return DispatchMapEntry(WM_REFLECT_BASE + message, 0, 0, wParam, lParam, result);
}

LRESULT CWnd::Default() {
  const MSG* msg = currentMessage();
  // The three values are read before the call starts, so messages nested inside it may grow the
  // stack without harm.
  return msg ? DefWindowProc(msg->message, msg->wParam, msg->lParam) : 0;
}

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT draw) {
  LRESULT result = 0;
  CWnd* control = FromHandlePermanent(draw->hwndItem);
  if (control && control->OnChildNotify(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(draw), &result)) return;
  Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure) {
  LRESULT result = 0;
  // WM_MEASUREITEM carries no window handle, unlike WM_DRAWITEM, so the control is looked up by
  // its id.
  CWnd* control = FromHandlePermanent(::GetDlgItem(m_hWnd, id));
  if (control && control->OnChildNotify(WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(measure), &result)) return;
  Default();
}
