#include "host/db/RawTags.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ky::db {

namespace {

// A length below this takes one byte; longer ones take the marker and four bytes.
constexpr unsigned char kLongLength = 0xFF;

}  // namespace

RawTag RawTags::const_iterator::operator*() const {
  std::int16_t code = 0;
  std::memcpy(&code, m_at, sizeof code);
  const char* at = m_at + sizeof code;
  std::uint32_t length = static_cast<unsigned char>(*at++);
  if (length == kLongLength) {
    std::memcpy(&length, at, sizeof length);
    at += sizeof length;
  }
  return RawTag{code, std::string_view(at, length)};
}

RawTags::const_iterator& RawTags::const_iterator::operator++() {
  RawTag tag = **this;
  m_at = tag.value.data() + tag.value.size();
  return *this;
}

RawTags::RawTags(std::initializer_list<RawTag> tags) {
  std::size_t bytes = 0;
  for (const RawTag& tag : tags) bytes += packedSize(tag.value);
  reserve(bytes);
  for (const RawTag& tag : tags) push_back(tag);
}

RawTags::RawTags(const RawTags& other) {
  if (other.empty()) return;
  reserve(other.header().size);
  std::memcpy(m_buffer + sizeof(Header), other.bytes(), other.header().size);
  header().size = other.header().size;
  header().count = other.header().count;
}

RawTags::~RawTags() { std::free(m_buffer); }

bool RawTags::operator==(const RawTags& other) const { return size() == other.size() && packed() == other.packed(); }

std::size_t RawTags::packedSize(std::string_view value) {
  return sizeof(std::int16_t) + (value.size() < kLongLength ? 1 : 1 + sizeof(std::uint32_t)) + value.size();
}

void RawTags::reserve(std::size_t bytes) {
  std::size_t size = m_buffer ? header().size : 0;
  std::size_t count = m_buffer ? header().count : 0;
  if (bytes <= (m_buffer ? header().capacity : 0) || bytes == 0) return;
  // Groups of one object never reach 4 GiB; the header's fields say so.
  if (bytes > UINT32_MAX - sizeof(Header)) throw std::bad_alloc();
  auto* grown = static_cast<char*>(std::realloc(m_buffer, sizeof(Header) + bytes));
  if (!grown) throw std::bad_alloc();
  m_buffer = grown;
  header() =
      Header{static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(size), static_cast<std::uint32_t>(bytes)};
}

void RawTags::push_back(const RawTag& tag) {
  std::size_t size = m_buffer ? header().size : 0;
  std::size_t capacity = m_buffer ? header().capacity : 0;
  std::size_t needed = packedSize(tag.value);
  if (size + needed > capacity) reserve(std::max(size + needed, capacity * 2));
  char* at = m_buffer + sizeof(Header) + size;
  auto code = static_cast<std::int16_t>(tag.code);
  std::memcpy(at, &code, sizeof code);
  at += sizeof code;
  if (tag.value.size() < kLongLength) {
    *at++ = static_cast<char>(tag.value.size());
  } else {
    auto length = static_cast<std::uint32_t>(tag.value.size());
    *at++ = static_cast<char>(kLongLength);
    std::memcpy(at, &length, sizeof length);
    at += sizeof length;
  }
  if (!tag.value.empty()) std::memcpy(at, tag.value.data(), tag.value.size());
  header().size = static_cast<std::uint32_t>(size + needed);
  ++header().count;
}

RawTags RawTags::withValueAt(std::size_t index, std::string_view value) const {
  RawTags changed;
  changed.reserve((m_buffer ? header().size : 0) + packedSize(value));
  std::size_t i = 0;
  for (RawTag tag : *this) changed.push_back(i++ == index ? RawTag{tag.code, value} : tag);
  return changed;
}

}  // namespace ky::db
