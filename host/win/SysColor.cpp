/*
 * Gives drawing code colors, brushes and text widths that do not depend on the machine. Colors
 * come from a fixed table, and the system brushes are built from the same table. Brushes from
 * GetSysColorBrush and GetStockObject are static and marked as stock, while those from
 * CreateSolidBrush are allocated and belong to the caller until DeleteObject, which uses the mark
 * to tell the two apart.
 */
#include <array>

#include "host/win/Dc.h"

namespace {

COLORREF systemColor(int index) {
  switch (index) {
    case COLOR_WINDOW:
      return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT:
      return RGB(0, 0, 0);
    case COLOR_WINDOWFRAME:
      return RGB(100, 100, 100);
    case COLOR_HIGHLIGHT:
      return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT:
      return RGB(255, 255, 255);
    case COLOR_BTNFACE:
      return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
      return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
      return RGB(109, 109, 109);
    case COLOR_BTNTEXT:
      return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT:
      return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
      return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
      return RGB(227, 227, 227);
    case COLOR_INFOTEXT:
      return RGB(0, 0, 0);
    case COLOR_INFOBK:
      return RGB(255, 255, 225);
    case COLOR_HOTLIGHT:
      return RGB(0, 102, 204);
    case COLOR_SCROLLBAR:
      return RGB(200, 200, 200);
    case COLOR_BACKGROUND:
      return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION:
      return RGB(153, 180, 209);
  }
  // An index without an entry gives black, so a caller cannot tell it from a color that is black.
  return RGB(0, 0, 0);
}

}  // namespace

DWORD GetSysColor(int index) { return systemColor(index); }

HBRUSH GetSysColorBrush(int index) {
  // One slot per index, so repeated calls for an index answer the same pointer, valid for the
  // whole run. Indexes outside the 32 slots give null.
  static std::array<HBRUSH__, 32> brushes;
  if (index < 0 || index >= static_cast<int>(brushes.size())) return nullptr;
  HBRUSH__& brush = brushes[static_cast<size_t>(index)];
  brush.color = systemColor(index);
  brush.stock = true;
  return &brush;
}

HANDLE GetStockObject(int index) {
  static HBRUSH__ black{RGB(0, 0, 0), true};
  static HBRUSH__ white{RGB(255, 255, 255), true};
  if (index == BLACK_BRUSH) return &black;
  if (index == WHITE_BRUSH) return &white;
  return nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) { return new HBRUSH__{color, false}; }

// The handle must be a brush, since the cast does not check it. Null and stock brushes are refused
// with FALSE; a deleted brush must not be used again.
BOOL DeleteObject(HANDLE object) {
  auto* brush = static_cast<HBRUSH>(object);
  if (!brush || brush->stock) return FALSE;
  delete brush;
  return TRUE;
}

namespace ky::win {

// A proportional font of fixed widths per character class, so that every text measures the same
// on every machine.
int charWidth(char16_t ch) {
  if (ch == u'i' || ch == u'l' || ch == u'j' || ch == u'!' || ch == u'|' || ch == u'.' || ch == u',' || ch == u'\'' ||
      ch == u':' || ch == u';')
    return 3;
  if (ch == u' ' || ch == u'f' || ch == u't' || ch == u'r' || ch == u'I' || ch == u'(' || ch == u')') return 4;
  if (ch == u'm' || ch == u'w' || ch == u'M' || ch == u'W') return 10;
  if (ch >= u'A' && ch <= u'Z') return 8;
  if (ch < 0x20) return 0;
  // This range also holds the surrogates, so a character outside the basic plane counts as two
  // units of 13, or 26.
  if (ch >= 0x2E80 && ch < 0xFFEF) return 13;
  return 7;
}

// Adds the widths with no kerning: "Will" is 10 + 3 + 3 + 3 = 19.
int textWidth(std::u16string_view text) {
  int width = 0;
  for (char16_t ch : text) width += charWidth(ch);
  return width;
}

}  // namespace ky::win
