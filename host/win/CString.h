#pragma once

// MFC's string: UTF-16 code units, value semantics. Format takes %s as a wide string (pass
// `(LPCTSTR)str` or `str.GetString()`), %c as a wide character, %S as a UTF-8 string, and the
// usual integer and floating-point conversions with flags, width and precision.

#include <compare>
#include <cstdarg>
#include <string>
#include <string_view>

#include "host/win/WinTypes.h"

class CString {
 public:
  CString() = default;
  CString(LPCTSTR text) : m_text(text ? text : u"") {}
  CString(LPCTSTR text, int length) : m_text(text, static_cast<size_t>(length)) {}
  CString(TCHAR ch, int repeat = 1) : m_text(static_cast<size_t>(repeat), ch) {}
  CString(std::u16string_view text) : m_text(text) {}
  explicit CString(const char* utf8);

  operator LPCTSTR() const { return m_text.c_str(); }
  LPCTSTR GetString() const { return m_text.c_str(); }
  const std::u16string& str() const { return m_text; }

  int GetLength() const { return static_cast<int>(m_text.size()); }
  BOOL IsEmpty() const { return m_text.empty(); }
  void Empty() { m_text.clear(); }
  TCHAR GetAt(int index) const;
  void SetAt(int index, TCHAR ch);
  TCHAR operator[](int index) const { return GetAt(index); }

  CString& operator=(LPCTSTR text);
  CString& operator=(TCHAR ch);
  CString& operator+=(const CString& other);
  CString& operator+=(LPCTSTR text);
  CString& operator+=(TCHAR ch);
  friend CString operator+(const CString& a, const CString& b);
  friend CString operator+(const CString& a, LPCTSTR b);
  friend CString operator+(LPCTSTR a, const CString& b);
  friend CString operator+(const CString& a, TCHAR b);
  friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
  friend bool operator==(const CString& a, LPCTSTR b) { return a.m_text == (b ? b : u""); }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }

  int Compare(LPCTSTR other) const;
  // Compares with Unicode case folding, as the platform's locale-independent comparison does.
  int CompareNoCase(LPCTSTR other) const;

  int Find(TCHAR ch, int start = 0) const;
  int Find(LPCTSTR sub, int start = 0) const;
  int ReverseFind(TCHAR ch) const;
  int FindOneOf(LPCTSTR chars) const;

  CString Left(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Right(int count) const;
  CString SpanIncluding(LPCTSTR chars) const;

  CString& MakeUpper();
  CString& MakeLower();
  CString& Trim();
  CString& TrimLeft();
  CString& TrimRight();
  CString& Trim(TCHAR ch);
  CString& TrimLeft(TCHAR ch);
  CString& TrimRight(TCHAR ch);
  int Replace(TCHAR from, TCHAR to);
  int Replace(LPCTSTR from, LPCTSTR to);
  int Remove(TCHAR ch);
  int Insert(int index, TCHAR ch);
  int Insert(int index, LPCTSTR text);
  int Delete(int index, int count = 1);

  void Format(LPCTSTR format, ...);
  void AppendFormat(LPCTSTR format, ...);
  void FormatV(LPCTSTR format, va_list args);

  // Loads a string from the current resource handle, then from the extension modules' chain.
  BOOL LoadString(UINT id);
  BOOL LoadString(HINSTANCE instance, UINT id);

  LPTSTR GetBuffer(int minLength);
  LPTSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

 private:
  std::u16string m_text;
};

namespace ky::win {

// Conversions at the edges (files, console, the C library): UTF-8 to and from UTF-16. Invalid
// input becomes U+FFFD rather than being dropped.
std::string toUtf8(std::u16string_view text);
std::u16string fromUtf8(std::string_view text);

// The printf-like formatting behind CString::Format, kyutPrintf and kyrx_abort: %s takes a wide
// string, %hs and %S a UTF-8 one, %c a wide character; flags, width, precision and the lengths
// h, hh, l, ll, I64, z, j and t are those of C. A directive it does not know is copied as written.
std::u16string formatV(const char16_t* format, va_list args);

}  // namespace ky::win
