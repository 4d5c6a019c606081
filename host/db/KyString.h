#pragma once

// The host's string class and the allocation convention of texts the host hands out: a getter
// that returns `KyChar*` allocates the text, and the caller releases it with kyutDelString.

#include <compare>
#include <string>
#include <string_view>

#include "host/db/KyChar.h"

class KyString {
 public:
  KyString() = default;
  KyString(const KyChar* text) : m_text(text != nullptr ? text : u"") {}
  KyString(std::u16string text) : m_text(std::move(text)) {}
  KyString(std::u16string_view text) : m_text(text) {}

  const KyChar* kwszPtr() const { return m_text.c_str(); }
  const KyChar* constPtr() const { return m_text.c_str(); }
  operator const KyChar*() const { return m_text.c_str(); }
  const std::u16string& str() const { return m_text; }
  std::u16string_view view() const { return m_text; }

  int length() const { return static_cast<int>(m_text.size()); }
  bool isEmpty() const { return m_text.empty(); }

  // Ordinal comparison of UTF-16 code units: case-sensitive, -1, 0 or 1.
  int compare(const KyChar* other) const;
  int compare(const KyString& other) const { return compare(other.kwszPtr()); }
  // Comparison after Unicode case folding: -1, 0 or 1.
  int compareNoCase(const KyChar* other) const;

  bool operator==(const KyString& other) const { return m_text == other.m_text; }
  std::strong_ordering operator<=>(const KyString& other) const { return m_text <=> other.m_text; }

 private:
  std::u16string m_text;
};

// A copy of `text` allocated for a caller who releases it with kyutDelString.
KyChar* kyutNewString(std::u16string_view text);
void kyutDelString(KyChar* text);

namespace ky {

// Case-insensitive equality and the folded form used as a key, with Unicode case folding.
bool equalsNoCase(std::u16string_view a, std::u16string_view b);
std::u16string foldCase(std::u16string_view text);

std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace ky
