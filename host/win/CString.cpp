/*
 * Implements the string on a std::u16string behind an interface of int indexes. Lengths and
 * positions count UTF-16 code units, so a character outside the basic plane takes two. Null text
 * arguments mostly act as empty text, substring counts are clamped, and failed searches give -1.
 * ICU supplies case mapping and the space test, and the modifying methods return the string itself
 * so that calls can be chained.
 */
#include "host/win/CString.h"

#include "host/win/CaseCompare.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cassert>

namespace {

const UChar* asUChar(const char16_t* text) { return reinterpret_cast<const UChar*>(text); }

bool isSpace(char16_t ch) { return u_isspace(ch); }

// The inner max keeps the upper bound from falling below 0, which std::clamp requires. With 4
// available, a count of 7 gives 4 and a count of -2 gives 0.
int clampCount(int count, int available) { return std::clamp(count, 0, std::max(available, 0)); }

}  // namespace

CString::CString(const char* utf8) : m_text(ky::win::fromUtf8(utf8 ? utf8 : "")) {}

TCHAR CString::GetAt(int index) const {
  // The index of the terminator, equal to the length, is rejected too. The check is gone when
  // NDEBUG is defined.
  assert(index >= 0 && index < GetLength() && "CString index out of range");
  return m_text[static_cast<size_t>(index)];
}

void CString::SetAt(int index, TCHAR ch) {
  assert(index >= 0 && index < GetLength() && "CString index out of range");
  m_text[static_cast<size_t>(index)] = ch;
}

CString& CString::operator=(LPCTSTR text) {
  m_text = text ? text : u"";
  return *this;
}

CString& CString::operator=(TCHAR ch) {
  m_text.assign(1, ch);
  return *this;
}

CString& CString::operator+=(const CString& other) {
  m_text += other.m_text;
  return *this;
}

CString& CString::operator+=(LPCTSTR text) {
  if (text) m_text += text;
  return *this;
}

CString& CString::operator+=(TCHAR ch) {
  m_text += ch;
  return *this;
}

CString operator+(const CString& a, const CString& b) { return CString(a.m_text + b.m_text); }
CString operator+(const CString& a, LPCTSTR b) { return CString(a.m_text + (b ? b : u"")); }
CString operator+(LPCTSTR a, const CString& b) { return CString((a ? a : u"") + b.m_text); }
CString operator+(const CString& a, TCHAR b) { return CString(a.m_text + b); }

int CString::Compare(LPCTSTR other) const {
  int c = m_text.compare(other ? other : u"");
  // The library promises only the sign, so it is reduced to exactly -1, 0 or 1.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCTSTR other) const {
  int c = ky::win::compareNoCase(m_text, other ? other : u"");
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::Find(TCHAR ch, int start) const {
  // A start equal to the length is allowed and simply finds nothing.
  if (start < 0 || start > GetLength()) return -1;
  size_t at = m_text.find(ch, static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCTSTR sub, int start) const {
  // Null gives -1, but an empty string is found at start itself, even at the very end.
  if (!sub || start < 0 || start > GetLength()) return -1;
  size_t at = m_text.find(sub, static_cast<size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(TCHAR ch) const {
  size_t at = m_text.rfind(ch);
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCTSTR chars) const {
  size_t at = m_text.find_first_of(chars ? chars : u"");
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
  return CString(m_text.substr(0, static_cast<size_t>(clampCount(count, GetLength()))));
}

// The full length is more than can remain after first, and the other overload cuts it down.
CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  // first must be clamped before count, whose limit depends on it. On "abcde", Mid(3, 10) becomes
  // 3 and 2 and gives "de", while Mid(9, 1) becomes 5 and 0 and gives an empty string.
  first = clampCount(first, GetLength());
  count = clampCount(count, GetLength() - first);
  return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Right(int count) const {
  // Clamping keeps the start below from going negative: 2 of 5 units start at 3.
  count = clampCount(count, GetLength());
  return CString(m_text.substr(static_cast<size_t>(GetLength() - count)));
}

CString CString::SpanIncluding(LPCTSTR chars) const {
  // If every unit is in the set, end is npos and substr returns the whole string. A null set gives
  // an empty result.
  size_t end = m_text.find_first_not_of(chars ? chars : u"");
  return CString(m_text.substr(0, end));
}

namespace {

std::u16string mapCase(const std::u16string& text, bool upper) {
  // Case mapping can lengthen text, as when the German sharp s becomes SS, so the buffer has room
  // to spare.
  std::u16string out(text.size() * 2 + 4, u'\0');
  UErrorCode status = U_ZERO_ERROR;
  auto* dest = reinterpret_cast<UChar*>(out.data());
  int32_t capacity = static_cast<int32_t>(out.size());
  int32_t length = upper ? u_strToUpper(dest, capacity, asUChar(text.c_str()), -1, "", &status)
                         : u_strToLower(dest, capacity, asUChar(text.c_str()), -1, "", &status);
  // On failure, including a result too long for the buffer, the text comes back unchanged rather
  // than cut off.
  if (U_FAILURE(status)) return text;
  out.resize(static_cast<size_t>(length));
  return out;
}

}  // namespace

CString& CString::MakeUpper() {
  m_text = mapCase(m_text, true);
  return *this;
}

CString& CString::MakeLower() {
  m_text = mapCase(m_text, false);
  return *this;
}

CString& CString::Trim() { return TrimLeft().TrimRight(); }

CString& CString::TrimLeft() {
  // If all units are spaces, the iterator is the end and the whole text is erased.
  auto it = std::find_if_not(m_text.begin(), m_text.end(), isSpace);
  m_text.erase(m_text.begin(), it);
  return *this;
}

CString& CString::TrimRight() {
  while (!m_text.empty() && isSpace(m_text.back())) m_text.pop_back();
  return *this;
}

CString& CString::Trim(TCHAR ch) { return TrimLeft(ch).TrimRight(ch); }

CString& CString::TrimLeft(TCHAR ch) {
  // The search gives npos when the text is empty or holds nothing but ch; min turns that into the
  // size, so all of it is erased.
  m_text.erase(0, std::min(m_text.find_first_not_of(ch), m_text.size()));
  return *this;
}

CString& CString::TrimRight(TCHAR ch) {
  while (!m_text.empty() && m_text.back() == ch) m_text.pop_back();
  return *this;
}
