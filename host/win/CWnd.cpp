/*
 * Ties window objects to window handles and back. A window points to its attached object through
 * `permanent`, and the object holds the handle in m_hWnd; a window without one gets a temporary
 * object from a map keyed by handle. Subclassing attaches the object, keeps the window's earlier
 * procedure in m_pfnSuper and puts AfxWndProc in its place. CreateEx does the same through a
 * creation hook, and a destroy hook breaks the links when a window goes.
 */
#include "host/win/CWnd.h"

#include <map>
#include <memory>

#include "host/win/CDialog.h"
#include "host/win/Dialog.h"
#include "host/win/WindowClass.h"
#include "host/win/WindowInternals.h"

using namespace ky::win;

namespace {

std::map<HWND, std::unique_ptr<CWnd>>& temporaries() {
  static std::map<HWND, std::unique_ptr<CWnd>> map;
  return map;
}

void forgetWindow(HWND hwnd) {
  if (hwnd->permanent) hwnd->permanent->m_hWnd = nullptr, hwnd->permanent = nullptr;
  auto it = temporaries().find(hwnd);
  if (it == temporaries().end()) return;
  // The handle is cleared before the erase, so the temporary object's destructor has no window
  // left to look at.
  it->second->m_hWnd = nullptr;
  temporaries().erase(it);
}

void installDestroyHook() {
  static bool installed = false;
  if (!installed) setDestroyHook(forgetWindow), installed = true;
}

// MFC's creation hook: the object is attached and the window subclassed before WM_NCCREATE.
void attachOnCreate(HWND hwnd, void* context) {
  auto* wnd = static_cast<CWnd*>(context);
  wnd->Attach(hwnd);
  wnd->PreSubclassWindow();
  // A window may already have AfxWndProc as its procedure. Kept as m_pfnSuper, it would make
  // DefWindowProc call back into AfxWndProc without end, so the system default takes its place.
  wnd->m_pfnSuper = hwnd->proc == AfxWndProc ? ::DefWindowProc : hwnd->proc;
  hwnd->proc = AfxWndProc;
}

}  // namespace

namespace ky::win {

CWnd* wndFromHandle(HWND hwnd) { return CWnd::FromHandle(hwnd); }

void hookWindowCreate(CWnd* wnd) {
  installDestroyHook();
  setCreationHook(attachOnCreate, wnd);
}

}  // namespace ky::win

CWnd::CWnd() { installDestroyHook(); }

CWnd::~CWnd() {
  // Only the attached object destroys its window; a temporary one fails this test. The old
  // procedure is restored and the link cut first, so messages sent during the destruction do not
  // reach an object that is half gone.
  if (m_hWnd && FromHandlePermanent(m_hWnd) == this) {
    HWND hwnd = m_hWnd;
    if (m_pfnSuper) hwnd->proc = m_pfnSuper;
    Detach();
    ::DestroyWindow(hwnd);
  }
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (!liveWindow(hwnd)) return nullptr;
  if (hwnd->permanent) return hwnd->permanent;
  auto& temp = temporaries()[hwnd];
  if (!temp) temp = std::make_unique<CWnd>(), temp->m_hWnd = hwnd;
  return temp.get();
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) { return liveWindow(hwnd) ? hwnd->permanent : nullptr; }

BOOL CWnd::Attach(HWND hwnd) {
  // One object per window and one window per object: a second attachment fails and leaves both
  // sides as they were.
  if (!liveWindow(hwnd) || m_hWnd || hwnd->permanent) return FALSE;
  m_hWnd = hwnd;
  hwnd->permanent = this;
  return TRUE;
}

HWND CWnd::Detach() {
  HWND hwnd = m_hWnd;
  if (liveWindow(hwnd) && hwnd->permanent == this) hwnd->permanent = nullptr;
  m_hWnd = nullptr;
  return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd) {
  if (!Attach(hwnd)) return FALSE;
  PreSubclassWindow();
  m_pfnSuper = hwnd->proc == AfxWndProc ? ::DefWindowProc : hwnd->proc;
  hwnd->proc = AfxWndProc;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  HWND control = parent ? ::GetDlgItem(parent->m_hWnd, static_cast<int>(id)) : nullptr;
  return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  m_hWnd->proc = m_pfnSuper;
  m_pfnSuper = nullptr;
  return Detach();
}

BOOL CWnd::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*) {
  return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param) {
  hookWindowCreate(this);
  HWND hwnd = ::CreateWindowEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                               rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, param);
  // If creation failed before the hook was used, a hook left in place would attach this object to
  // some later window.
  setCreationHook(nullptr, nullptr);
  return hwnd != nullptr;
}

BOOL CWnd::DestroyWindow() { return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE; }

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
void CWnd::DoDataExchange(CDataExchange*) {}
void CWnd::PreSubclassWindow() {}
void CWnd::PostNcDestroy() {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.failed();
}

BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg) {
  for (HWND hwnd = msg->hwnd; liveWindow(hwnd); hwnd = ::GetParent(hwnd)) {
    CWnd* wnd = FromHandlePermanent(hwnd);
    // The stop window still gets its turn before the walk ends, and windows without an attached
    // object are passed over.
    if (wnd && wnd->PreTranslateMessage(msg)) return TRUE;
    if (hwnd == stop) break;
  }
  return FALSE;
}

BOOL CWnd::IsDialogMessage(LPMSG msg) { return ::IsDialogMessage(m_hWnd, msg); }

BOOL CWnd::ContinueModal() { return m_continueModal; }

void CWnd::EndModalLoop(int result) {
  m_nModalResult = result;
  m_continueModal = FALSE;
}
