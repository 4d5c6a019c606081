/*
 * Fixes the sizes and layouts that ported code relies on. Message parameters and results are as
 * wide as a pointer, so an address can travel through a message and be cast back, as the control
 * procedures do. Most handles point to distinct structures, which lets the compiler reject a brush
 * given as a menu. Structures start with zeroed members, and the macros at the end pack and unpack
 * words, resource ids and colors.
 */
#pragma once

// The basic Win32 types, structures and helper macros, with wide characters as UTF-16 code
// units (char16_t), so that code written for the real platform reads the same here.

#include <cstdint>

#include "host/win/InputSource.h"

#define CALLBACK
#define WINAPI
#define AFXAPI
#define AFX_EXT_CLASS
// Pastes the prefix onto the argument as written, so it works on a string or character literal but
// not on the name of a macro that holds one.
#define _T(x) u##x
#define TEXT(x) u##x

typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
// Not a long, which has 64 bits on many platforms other than Windows.
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef unsigned int UINT;
typedef int INT;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef DWORD COLORREF;
typedef char16_t WCHAR;
typedef char16_t TCHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef TCHAR* LPTSTR;
typedef const TCHAR* LPCTSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
// Typed handles convert to this by themselves, but the way back needs a cast that nothing checks.
typedef void* HANDLE;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

// A loaded module (program, shared library or resource module); instances and modules are the
// same thing, as on the real platform.
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct HMENU__* HMENU;
typedef struct HFONT__* HFONT;
typedef struct HBRUSH__* HBRUSH;
typedef struct HDC__* HDC;
typedef struct HICON__* HICON;
typedef struct HBITMAP__* HBITMAP;

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef INT_PTR(WINAPI* FARPROC)();

struct POINT {
  LONG x = 0;
  LONG y = 0;
};
typedef POINT* LPPOINT;

struct SIZE {
  LONG cx = 0;
  LONG cy = 0;
};
typedef SIZE* LPSIZE;

// Right and bottom lie just outside the area, so the width is right - left.
struct RECT {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;

// Keep the order of the members: code fills a MSG by position in braces.
struct MSG {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  DWORD time = 0;
  POINT pt;
  DWORD lPrivate = 0;  // the character a key press produces, for TranslateMessage
};
typedef MSG* LPMSG;

// Larger notification structures begin with this one, so a receiver can read code first and then
// cast to the full type.
struct NMHDR {
  HWND hwndFrom = nullptr;
  UINT_PTR idFrom = 0;
  UINT code = 0;
};
typedef NMHDR* LPNMHDR;

struct CREATESTRUCT {
  LPVOID lpCreateParams = nullptr;
  HINSTANCE hInstance = nullptr;
  HMENU hMenu = nullptr;
  HWND hwndParent = nullptr;
  // The sizes and positions come in reverse, cy before cx and y before x, which matters when
  // filling by position.
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  LONG style = 0;
  LPCTSTR lpszName = nullptr;
  LPCTSTR lpszClass = nullptr;
  DWORD dwExStyle = 0;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

struct WNDCLASS {
  UINT style = 0;
  WNDPROC lpfnWndProc = nullptr;
  int cbClsExtra = 0;
  int cbWndExtra = 0;
  HINSTANCE hInstance = nullptr;
  HICON hIcon = nullptr;
  HANDLE hCursor = nullptr;
  HBRUSH hbrBackground = nullptr;
  LPCTSTR lpszMenuName = nullptr;
  LPCTSTR lpszClassName = nullptr;
};
typedef WORD ATOM;

#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
// The cast to short keeps the sign for points left of or above the origin: 0xFFFB gives -5, where
// LOWORD alone gives 65531.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define MAKELONG(a, b) \
  ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// The cast to DWORD stops sign extension. MAKELONG(0, 0x8000) is negative and would otherwise set
// the upper half of a 64-bit WPARAM.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
// Carries a 16-bit id in a pointer. IS_INTRESOURCE recognizes it because all the higher bits are
// zero, which is also true of null.
#define MAKEINTRESOURCE(i) ((LPTSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

// Red is in the lowest byte: RGB(0, 120, 215) is 0x00D77800.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
// RGB leaves the top byte zero, so these two marks never equal a color it makes.
#define CLR_NONE 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

// Includes the terminating zero, which leaves 259 characters for the path.
#define MAX_PATH 260
