/*
 * Keeps a group's text in 14 bytes whose last byte tells how to read the others: an inline size up
 * to 13, a heap mark or a derived mark. Construction from text goes through assign, while moves
 * and inline copies take the bytes as they are. A heap text has one owner, so a move leaves its
 * source empty.
 */
#include "host/dxf/TagValue.h"

#include <cstring>
#include <stdexcept>

namespace ky::dxf {

TagValue::TagValue(const TagValue& other) {
  if (other.isInline())
    std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
  else
    assign(other.view());
}

// The derived mark, 0x81, is not kHeapMark, so nothing is ever deleted for it, and being above 13
// it makes inlineSize give 0.
TagValue TagValue::derived(std::uint8_t spelling) noexcept {
  TagValue value;
  value.m_bytes[0] = static_cast<char>(spelling);
  value.m_bytes[kInlineCapacity] = static_cast<char>(kDerivedMark);
  return value;
}

TagValue::TagValue(TagValue&& other) noexcept {
  std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
  other.setInlineSize(0);
}

TagValue& TagValue::operator=(const TagValue& other) {
  if (this == &other) return *this;
  if (!other.isInline()) return *this = other.view();
  release();
  std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
  return *this;
}

TagValue& TagValue::operator=(TagValue&& other) noexcept {
  if (this == &other) return *this;
  release();
  std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
  other.setInlineSize(0);
  return *this;
}

// The text may view this value itself, so it is copied before the old text goes.
TagValue& TagValue::operator=(std::string_view text) {
  TagValue copy(text);
  *this = std::move(copy);
  return *this;
}

std::string_view TagValue::heapView() const noexcept {
  const char* text = nullptr;
  std::uint32_t size = 0;
  // The char array has no pointer alignment, so both parts are copied out.
  std::memcpy(&text, m_bytes, sizeof text);
  std::memcpy(&size, m_bytes + sizeof text, sizeof size);
  return {text, size};
}

// Overwrites the bytes without freeing a former text, so it serves only values under construction.
void TagValue::assign(std::string_view text) {
  if (text.size() <= kInlineCapacity) {
    if (!text.empty()) std::memcpy(m_bytes, text.data(), text.size());
    setInlineSize(text.size());
    return;
  }
  if (text.size() > kLongest) throw std::length_error("a DXF value of more than 4 GiB");
  char* copy = new char[text.size()];
  std::memcpy(copy, text.data(), text.size());
  auto size = static_cast<std::uint32_t>(text.size());
  std::memcpy(m_bytes, &copy, sizeof copy);
  std::memcpy(m_bytes + sizeof copy, &size, sizeof size);
  m_bytes[kInlineCapacity] = static_cast<char>(kHeapMark);
}

// The bytes still hold the freed pointer afterwards; the caller must overwrite them at once or be
// the destructor.
void TagValue::release() noexcept {
  if (isInline()) return;
  delete[] heapView().data();
}

}  // namespace ky::dxf
