/*
 * Declares drawing in two layers. The plain functions take an HDC__, which carries the colours,
 * the background mode and the list to draw into. CDC, CBrush and CFont hold a raw handle and
 * convert to it implicitly, so they can be passed to those functions. A context is held for a
 * short time: obtain it, draw, give it back.
 */
#pragma once

// Device contexts, brushes and fonts. A device context draws into the display list of its
// window (see DisplayList.h) and measures text with the deterministic font metrics.

#include <memory>

#include "host/win/CObject.h"
#include "host/win/CRect.h"
#include "host/win/CString.h"
#include "host/win/DisplayList.h"
#include "host/win/Window.h"

struct HBRUSH__ {
  COLORREF color = 0;
  bool stock = false;
};

class CDC;

struct HDC__ {
  // Constructor and destructor are defined elsewhere because CDC is still incomplete here, and
  // unique_ptr needs the full type to delete wrapper.
  HDC__();
  ~HDC__();
  HDC__(const HDC__&) = delete;
  HDC__& operator=(const HDC__&) = delete;

  HWND window = nullptr;
  // Borrowed from the window, which owns the list and must outlive the context; null means drawing
  // goes nowhere.
  ky::win::DisplayList* target = nullptr;
  COLORREF textColor = 0;
  COLORREF backColor = RGB(255, 255, 255);
  // Written as a number because the macro is defined further down.
  int backMode = 2;  // OPAQUE
  HBRUSH brush = nullptr;
  POINT position;
  std::unique_ptr<CDC> wrapper;  // CDC::FromHandle's object, living as long as the context
};

#define TRANSPARENT 1
#define OPAQUE 2
// Zero, so it cannot be tested for: left is what remains without DT_CENTER and DT_RIGHT.
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0001u
#define DT_RIGHT 0x0002u
#define DT_VCENTER 0x0004u
#define DT_SINGLELINE 0x0020u
#define DT_CALCRECT 0x0400u
#define DT_NOPREFIX 0x0800u
#define DT_END_ELLIPSIS 0x8000u
#define BLACK_BRUSH 4
#define WHITE_BRUSH 0

struct PAINTSTRUCT {
  // Starts as null so that EndPaint has nothing to delete after a BeginPaint that failed.
  HDC hdc = nullptr;
  BOOL fErase = FALSE;
  RECT rcPaint;
};

DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
HBRUSH CreateSolidBrush(COLORREF color);
HANDLE GetStockObject(int index);
BOOL DeleteObject(HANDLE object);
// Each successful BeginPaint needs its EndPaint and each GetDC its ReleaseDC, since the context is
// allocated by the first and deleted by the second.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);
int FillRect(HDC dc, LPCRECT rect, HBRUSH brush);
int FrameRect(HDC dc, LPCRECT rect, HBRUSH brush);
BOOL GetTextExtentPoint32(HDC dc, LPCTSTR text, int length, LPSIZE size);
int DrawText(HDC dc, LPCTSTR text, int length, LPRECT rect, UINT format);
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF SetBkColor(HDC dc, COLORREF color);
int SetBkMode(HDC dc, int mode);

class CGdiObject : public CObject {
 public:
  HANDLE m_hObject = nullptr;
  BOOL DeleteObject();
  ~CGdiObject() override;
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateStockObject(int index);
  // The cast is unchecked: m_hObject has to hold a brush or null.
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  static CBrush* FromHandle(HBRUSH brush);
};

class CFont : public CGdiObject {
 public:
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }
};

// Members such as FillRect and DrawText hide the global functions of the same name, so code inside
// the class must write :: to reach those.
class CDC : public CObject {
 public:
  HDC m_hDC = nullptr;
  CDC() = default;
  static CDC* FromHandle(HDC dc);
  BOOL Attach(HDC dc);
  HDC Detach();
  operator HDC() const { return m_hDC; }
  HDC GetSafeHdc() const { return m_hDC; }

  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FillRect(LPCRECT rect, CBrush* brush);
  void FrameRect(LPCRECT rect, CBrush* brush);
  void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  BOOL TextOut(int x, int y, const CString& text);
  int DrawText(const CString& text, LPRECT rect, UINT format);
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(LPCTSTR text, int count) const;
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const;
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const;
  int SetBkMode(int mode);
  // A bare nullptr fits both overloads and does not compile; cast it to the type meant.
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
};

class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;
  PAINTSTRUCT m_ps;

 private:
  HWND m_hWnd;
};

class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};
