#pragma once

// A UTF-16 string held in one pointer: the length and the characters are in one block (in a
// slab while a drawing is loaded, see Slabs.h), and every empty string shares one static block.
// A drawing holds a text value for each attribute, where a std::u16string would spend four
// pointers' room in the object.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

namespace ky::db {

class CompactString {
 public:
  CompactString() = default;
  explicit CompactString(std::u16string_view text);
  CompactString(const CompactString& other) : CompactString(other.view()) {}
  CompactString(CompactString&& other) noexcept : m_chars(std::exchange(other.m_chars, kEmpty.chars)) {}
  CompactString& operator=(CompactString other) noexcept {
    std::swap(m_chars, other.m_chars);
    return *this;
  }
  ~CompactString();

  // Null-terminated, valid while the string is neither changed nor destroyed.
  const char16_t* c_str() const { return m_chars; }
  std::size_t size() const { return sizeField() & ~kInSlab; }
  std::u16string_view view() const { return {m_chars, size()}; }

 private:
  // The layout of every block: the length, then the characters and a terminating zero. The
  // length's top bit tells a block cut from a slab (see Slabs.h) from one on the heap.
  struct Block {
    std::uint32_t size;
    char16_t chars[1];
  };
  static constexpr Block kEmpty{0, {0}};
  static constexpr std::size_t kCharsOffset = offsetof(Block, chars);
  static constexpr std::uint32_t kInSlab = std::uint32_t{1} << 31;
  static std::size_t blockBytes(std::size_t size) { return kCharsOffset + (size + 1) * sizeof(char16_t); }
  std::uint32_t sizeField() const {
    std::uint32_t size = 0;
    std::memcpy(&size, reinterpret_cast<const std::byte*>(m_chars) - kCharsOffset, sizeof size);
    return size;
  }

  const char16_t* m_chars = kEmpty.chars;
};

}  // namespace ky::db
