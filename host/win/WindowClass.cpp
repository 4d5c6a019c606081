/*
 * Keeps one process-wide table of window classes, keyed by the lower-cased class name, and
 * supplies the default answers to window messages. Registration, removal and lookup share that
 * table; the lookups first put the standard controls in it, so they work before any window exists.
 * Messages that a class procedure leaves to the default end in a switch that works directly on the
 * window's own text, font and parent. The table takes no lock, so calls must not overlap across
 * threads.
 */
#include "host/win/WindowClass.h"

#include <algorithm>
#include <map>

#include "host/win/CommCtrl.h"
#include "host/win/Dc.h"
#include "host/win/Dialog.h"
#include "host/win/MessageQueue.h"
#include "host/win/WindowInternals.h"

namespace ky::win {
namespace {

// Folds A to Z and nothing else, so "Button" and "BUTTON" share a key while "É" and "é" stay two
// names.
std::u16string folded(std::u16string name) {
  for (char16_t& c : name)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return name;
}

struct ClassEntry {
  WNDCLASS info;
  std::u16string name;
  ATOM atom;
};

std::map<std::u16string, ClassEntry>& classes() {
  static std::map<std::u16string, ClassEntry> table;
  return table;
}

// Incremented before use, so the first class gets 0xC001; removing a class does not give its atom
// back.
ATOM g_nextAtom = 0xC000;

void registerStandard(const char16_t* name, WNDPROC proc) {
  WNDCLASS info;
  info.lpfnWndProc = proc;
  info.lpszClassName = name;
  RegisterClass(&info);
}

}  // namespace

void registerStandardClasses() {
  static bool done = false;
  if (done) return;
  // A class registered earlier under a standard name stays, and the standard one is then refused
  // as a duplicate. As this runs once, a standard class removed later is not added again.
  done = true;
  registerStandard(WC_BUTTON, buttonProc);
  registerStandard(WC_STATIC, staticProc);
  registerStandard(WC_EDIT, editProc);
  registerStandard(WC_COMBOBOX, comboBoxProc);
  registerStandard(WC_LISTVIEW, listViewProc);
  registerStandard(WC_HEADER, headerProc);
  registerStandard(WC_TABCONTROL, tabControlProc);
  registerStandard(TOOLTIPS_CLASS, toolTipProc);
  registerStandard(WC_DIALOG, DefDlgProc);
}

WNDPROC findClassProc(const std::u16string& className) {
  registerStandardClasses();
  auto it = classes().find(folded(className));
  return it == classes().end() ? nullptr : it->second.info.lpfnWndProc;
}

}  // namespace ky::win

using namespace ky::win;

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (!windowClass || !windowClass->lpszClassName || !windowClass->lpfnWndProc) return 0;
  std::u16string key = folded(windowClass->lpszClassName);
  if (classes().count(key)) return 0;
  ClassEntry entry{*windowClass, windowClass->lpszClassName, ++g_nextAtom};
  // The caller's string may not outlive the call, so the pointer is dropped; the entry's own copy
  // is in `name`.
  entry.info.lpszClassName = nullptr;
  classes().emplace(key, entry);
  return entry.atom;
}

BOOL UnregisterClass(LPCTSTR className, HINSTANCE) {
  return className && classes().erase(folded(className)) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCTSTR className, WNDCLASS* windowClass) {
  registerStandardClasses();
  auto it = className ? classes().find(folded(className)) : classes().end();
  if (it == classes().end()) return FALSE;
  *windowClass = it->second.info;
  windowClass->lpszClassName = className;
  return TRUE;
}

LRESULT CALLBACK DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      // The initial text is the window's from the start; nobody is told of it.
      auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (create && create->lpszName) hwnd->text = create->lpszName;
      return TRUE;
    }
    case WM_SETTEXT:
      hwnd->text = lParam ? reinterpret_cast<LPCTSTR>(lParam) : u"";
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case WM_GETTEXT: {
      if (wParam == 0) return 0;
      auto* buffer = reinterpret_cast<LPTSTR>(lParam);
      // wParam counts the terminator: for "Hello" and 4 this copies min(5, 3) = 3 characters, and
      // 3 is returned. A wParam of 0 has left already, as 0 - 1 would wrap to a huge size.
      size_t count = std::min(hwnd->text.size(), static_cast<size_t>(wParam) - 1);
      std::copy_n(hwnd->text.data(), count, buffer);
      buffer[count] = 0;
      return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(hwnd->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFONT:
      hwnd->font = reinterpret_cast<HFONT>(wParam);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(hwnd->font);
    case WM_KEYF1:
      // Sent to the window itself, so its own procedure can answer before the default below passes
      // the request to the parent.
      SendMessage(hwnd, WM_HELP, 0, 0);
      return 0;
    case WM_HELP:
      // A control that does not answer its help hands it to the window it sits in.
      if ((hwnd->style & WS_CHILD) && hwnd->parent) return SendMessage(hwnd->parent, WM_HELP, wParam, lParam);
      return 0;
  }
  return 0;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : DefWindowProc(hwnd, message, wParam, lParam);
}
