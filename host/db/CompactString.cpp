#include "host/db/CompactString.h"

#include "host/db/Slabs.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace ky::db {

namespace {

// A block's length tells where it lies: a short one in a slab, a long one on the heap.
void* allocateBlock(std::size_t bytes) {
  return bytes <= kLongestInSlab ? allocateInSlab(bytes) : ::operator new(bytes);
}

void freeBlock(void* block, std::size_t bytes) noexcept {
  if (bytes <= kLongestInSlab)
    freeInSlab(block);
  else
    ::operator delete(block);
}

}  // namespace

CompactString::CompactString(std::u16string_view text) {
  if (text.empty()) return;
  if (text.size() > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("text too long");
  auto size = static_cast<std::uint32_t>(text.size());
  auto* block = static_cast<std::byte*>(allocateBlock(blockBytes(size)));
  std::memcpy(block, &size, sizeof size);
  auto* chars = reinterpret_cast<char16_t*>(block + kCharsOffset);
  std::memcpy(chars, text.data(), text.size() * sizeof(char16_t));
  chars[text.size()] = 0;
  m_chars = chars;
}

CompactString::~CompactString() {
  if (m_chars != kEmpty.chars)
    freeBlock(reinterpret_cast<std::byte*>(const_cast<char16_t*>(m_chars)) - kCharsOffset, blockBytes(size()));
}

}  // namespace ky::db
