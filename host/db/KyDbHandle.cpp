/*
 * Converts handles between 64-bit numbers and hexadecimal text, the wide forms going through the
 * narrow ones.
 */
#include "host/db/KyDbHandle.h"

#include <charconv>

std::optional<KyDbHandle> KyDbHandle::fromText(std::string_view hex) {
  if (hex.empty() || hex.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // Parsing must use up the whole text: "1G" stops after the 1 and gives no handle.
  if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
  return KyDbHandle(value);
}

std::optional<KyDbHandle> KyDbHandle::fromText(std::u16string_view hex) {
  std::string narrow;
  for (char16_t c : hex) {
    // Without this test the cast could make a digit of another character: U+0131 would become '1'.
    if (c > 0x7F) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  return fromText(std::string_view(narrow));
}

std::string KyDbHandle::text() const {
  char buffer[17];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, m_value, 16);
  std::string result(buffer, end);
  for (char& c : result) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::u16string KyDbHandle::wideText() const {
  std::string narrow = text();
  return std::u16string(narrow.begin(), narrow.end());
}
