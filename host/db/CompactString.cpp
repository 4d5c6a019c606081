#include "host/db/CompactString.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace ky::db {

CompactString::CompactString(std::u16string_view text) {
  if (text.empty()) return;
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
  auto size = static_cast<std::uint32_t>(text.size());
  auto* block = static_cast<std::byte*>(::operator new(kCharsOffset + (text.size() + 1) * sizeof(char16_t)));
  std::memcpy(block, &size, sizeof size);
  auto* chars = reinterpret_cast<char16_t*>(block + kCharsOffset);
  std::memcpy(chars, text.data(), text.size() * sizeof(char16_t));
  chars[text.size()] = 0;
  m_chars = chars;
}

CompactString::~CompactString() {
  if (m_chars != kEmpty.chars)
    ::operator delete(reinterpret_cast<std::byte*>(const_cast<char16_t*>(m_chars)) - kCharsOffset);
}

}  // namespace ky::db
