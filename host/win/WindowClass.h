#pragma once

// Window classes: a name and the window procedure that gives every window of that class its
// behaviour. The standard controls register themselves; frameworks register their own classes
// and subclass single windows with SetWindowLongPtr(GWLP_WNDPROC) and CallWindowProc.

#include "host/win/Window.h"

ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCTSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCTSTR className, WNDCLASS* windowClass);

LRESULT CALLBACK DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

namespace ky::win {

// Registers the standard controls' classes once; every window call does it before it needs them.
void registerStandardClasses();

// The window procedure registered under a class name (compared ignoring case), or null.
WNDPROC findClassProc(const std::u16string& className);

}  // namespace ky::win
