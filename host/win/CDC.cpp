/*
 * Wraps device contexts and GDI objects around raw handles. Many drawing calls pass m_hDC to the
 * global function of the same name, while others read or write the HDC__ structure directly.
 * CPaintDC and CClientDC acquire their context in the constructor and give it back in the
 * destructor, so the object's scope bounds its use. A CGdiObject deletes its handle when it is
 * destroyed, and brushes from CBrush::FromHandle opt out of that.
 */
#include <map>
#include <memory>

#include "host/win/CWnd.h"
#include "host/win/Dc.h"

using namespace ky::win;

HDC__::HDC__() = default;
// The structure holds a smart pointer to its CDC wrapper, and destroying that needs the complete
// CDC type.
HDC__::~HDC__() = default;

CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  // The wrapper is made on first use and stored in the handle's own structure, so later calls
  // return the same CDC. It belongs to the handle and callers must not delete it.
  if (!dc->wrapper) dc->wrapper = std::make_unique<CDC>(), dc->wrapper->m_hDC = dc;
  return dc->wrapper.get();
}

BOOL CDC::Attach(HDC dc) {
  m_hDC = dc;
  return dc != nullptr;
}

// Only forgets the handle; releasing the context becomes the caller's job.
HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = nullptr;
  return dc;
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  // The brush lives on the stack for this one call, so there is no GDI object to delete
  // afterwards.
  HBRUSH__ brush{color, true};
  ::FillRect(m_hDC, rect, &brush);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(&rect, color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}
void CDC::FrameRect(LPCRECT rect, CBrush* brush) {
  ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  // The top and left edges stop one pixel short, leaving both shared corners to bottomRight. For a
  // rectangle 0,0,10,10 the top edge covers x 0 to 8, and the pixel at 9,0 belongs to the right
  // edge.
  FillSolidRect(rect->left, rect->top, rect->right - rect->left - 1, 1, topLeft);
  FillSolidRect(rect->left, rect->top, 1, rect->bottom - rect->top - 1, topLeft);
  FillSolidRect(rect->right - 1, rect->top, 1, rect->bottom - rect->top, bottomRight);
  FillSolidRect(rect->left, rect->bottom - 1, rect->right - rect->left, 1, bottomRight);
}

void CDC::MoveTo(int x, int y) { m_hDC->position = POINT{x, y}; }

void CDC::LineTo(int x, int y) {
  // Without a target nothing is recorded, but the position still moves, so the next LineTo starts
  // from the right point.
  if (m_hDC->target)
    m_hDC->target->add(
        DrawOp{DrawKind::Line, RECT{m_hDC->position.x, m_hDC->position.y, x, y}, m_hDC->textColor, CLR_NONE, {}});
  m_hDC->position = POINT{x, y};
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
  RECT rect{x, y, x, y};
  ::DrawText(m_hDC, text, text.GetLength(), &rect, DT_LEFT | DT_SINGLELINE);
  return TRUE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return ::DrawText(m_hDC, text, text.GetLength(), rect, format);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }

CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  SIZE size;
  GetTextExtentPoint32(m_hDC, text, count, &size);
  return CSize(size);
}

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
COLORREF CDC::GetTextColor() const { return m_hDC->textColor; }
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
COLORREF CDC::GetBkColor() const { return m_hDC->backColor; }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

CBrush* CDC::SelectObject(CBrush* brush) {
  m_hDC->brush = brush ? static_cast<HBRUSH>(*brush) : nullptr;
  return nullptr;
}

CFont* CDC::SelectObject(CFont*) { return nullptr; }

// The window must not be null here. m_ps is kept because EndPaint needs the same structure.
CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->m_hWnd) { m_hDC = BeginPaint(m_hWnd, &m_ps); }
CPaintDC::~CPaintDC() { EndPaint(m_hWnd, &m_ps); }

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->m_hWnd : nullptr) { m_hDC = ::GetDC(m_hWnd); }
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, m_hDC); }

BOOL CGdiObject::DeleteObject() {
  // Clearing the handle below makes a second call return FALSE, so an explicit delete followed by
  // the destructor frees it once.
  if (!m_hObject) return FALSE;
  BOOL deleted = ::DeleteObject(m_hObject);
  m_hObject = nullptr;
  return deleted;
}

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CBrush::CreateSolidBrush(COLORREF color) {
  // Frees the brush held so far, so one CBrush can be created repeatedly without leaking.
  DeleteObject();
  m_hObject = ::CreateSolidBrush(color);
  return TRUE;
}

BOOL CBrush::CreateStockObject(int index) {
  DeleteObject();
  m_hObject = GetStockObject(index);
  return m_hObject != nullptr;
}

namespace {

// A wrapper that does not own the brush it wraps.
class BorrowedBrush : public CBrush {
 public:
  // Runs before the base destructor, which then finds a null handle and deletes nothing.
  ~BorrowedBrush() override { m_hObject = nullptr; }
};

}  // namespace

CBrush* CBrush::FromHandle(HBRUSH brush) {
  static std::map<HBRUSH, std::unique_ptr<BorrowedBrush>> wrappers;
  auto& wrapper = wrappers[brush];
  if (!wrapper) wrapper = std::make_unique<BorrowedBrush>();
  // Set on each call, since a DeleteObject through the cached wrapper would have cleared it.
  wrapper->m_hObject = brush;
  return wrapper.get();
}
