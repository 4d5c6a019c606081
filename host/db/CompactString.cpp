/*
 * Builds and frees the string's block; the mark written into the length on creation decides how
 * the destructor releases it.
 */
#include "host/db/CompactString.h"

#include "host/db/Slabs.h"

#include <new>
#include <stdexcept>

namespace ky::db {

CompactString::CompactString(std::u16string_view text) {
  if (text.empty()) return;
  // The length has 31 bits, as the top one is the mark.
  if (text.size() >= kInSlab) throw std::length_error("text too long");
  auto size = static_cast<std::uint32_t>(text.size());
  auto* block = static_cast<std::byte*>(allocateInSlab(blockBytes(size)));
  std::uint32_t sizeField = size | kInSlab;
  // Without slab room the heap serves, and the length stays unmarked.
  if (!block) {
    block = static_cast<std::byte*>(::operator new(blockBytes(size)));
    sizeField = size;
  }
  std::memcpy(block, &sizeField, sizeof sizeField);
  auto* chars = reinterpret_cast<char16_t*>(block + kCharsOffset);
  std::memcpy(chars, text.data(), text.size() * sizeof(char16_t));
  chars[text.size()] = 0;
  m_chars = chars;
}

CompactString::~CompactString() {
  // The shared empty block is static and must not be freed.
  if (m_chars == kEmpty.chars) return;
  auto* block = reinterpret_cast<std::byte*>(const_cast<char16_t*>(m_chars)) - kCharsOffset;
  if (sizeField() & kInSlab)
    freeInSlab(block);
  else
    ::operator delete(block);
}

}  // namespace ky::db
