/*
 * Edits the UTF-16 text kept in m_text: replacing, removing, inserting, formatting, loading from
 * string resources and lending out a raw buffer. Null text counts as empty in Replace and Insert.
 * GetBuffer and GetBufferSetLength hand out a pointer into m_text itself, so ReleaseBuffer has to
 * follow the caller's writing to bring the length back in line with the contents.
 */
#include <algorithm>

#include "host/win/CString.h"
#include "host/win/ModuleState.h"
#include "host/win/ResourceModule.h"

int CString::Replace(TCHAR from, TCHAR to) {
  int count = static_cast<int>(std::count(m_text.begin(), m_text.end(), from));
  std::replace(m_text.begin(), m_text.end(), from, to);
  return count;
}

int CString::Replace(LPCTSTR from, LPCTSTR to) {
  std::u16string_view needle(from ? from : u"");
  std::u16string_view replacement(to ? to : u"");
  if (needle.empty()) return 0;
  int count = 0;
  // The search resumes behind the inserted text, so a replacement that contains the needle is not
  // matched again: "a" to "aa" in "aba" gives "aabaa" and a count of 2.
  for (size_t at = m_text.find(needle); at != std::u16string::npos; at = m_text.find(needle, at + replacement.size())) {
    m_text.replace(at, needle.size(), replacement);
    ++count;
  }
  return count;
}

int CString::Remove(TCHAR ch) {
  auto end = std::remove(m_text.begin(), m_text.end(), ch);
  int count = static_cast<int>(m_text.end() - end);
  m_text.erase(end, m_text.end());
  return count;
}

int CString::Insert(int index, TCHAR ch) {
  m_text.insert(static_cast<size_t>(std::clamp(index, 0, GetLength())), 1, ch);
  return GetLength();
}

int CString::Insert(int index, LPCTSTR text) {
  m_text.insert(static_cast<size_t>(std::clamp(index, 0, GetLength())), text ? text : u"");
  return GetLength();
}

int CString::Delete(int index, int count) {
  // An index outside the text deletes nothing, while a count that runs past the end deletes up to
  // the end.
  if (index < 0 || index >= GetLength() || count <= 0) return GetLength();
  m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
  return GetLength();
}

void CString::Format(LPCTSTR format, ...) {
  va_list args;
  va_start(args, format);
  FormatV(format, args);
  va_end(args);
}

void CString::AppendFormat(LPCTSTR format, ...) {
  va_list args;
  va_start(args, format);
  m_text += ky::win::formatV(format, args);
  va_end(args);
}

void CString::FormatV(LPCTSTR format, va_list args) { m_text = ky::win::formatV(format, args); }

BOOL CString::LoadString(UINT id) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_STRING);
  return module ? LoadString(module, id) : FALSE;
}

BOOL CString::LoadString(HINSTANCE instance, UINT id) {
  const char16_t* text = ky::win::findString(instance, id);
  if (!text) return FALSE;
  m_text = text;
  return TRUE;
}

LPTSTR CString::GetBuffer(int minLength) {
  if (minLength > GetLength()) m_text.resize(static_cast<size_t>(minLength));
  return m_text.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
  m_text.resize(static_cast<size_t>(std::max(length, 0)));
  return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
  // A negative length means that the caller wrote a terminated string, so the text ends at its
  // first null: an empty string after GetBuffer(10) and a write of "abc" gets length 3.
  if (newLength < 0) newLength = static_cast<int>(std::u16string_view(m_text.c_str()).size());
  m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}
