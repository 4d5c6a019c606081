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
  append(other.bytes(), other.header().size);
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

void RawTags::append(const void* data, std::size_t length) {
  if (length == 0) return;
  std::size_t size = m_buffer ? header().size : 0;
  std::size_t capacity = m_buffer ? header().capacity : 0;
  if (size + length > capacity) reserve(std::max(size + length, capacity * 2));
  std::memcpy(m_buffer + sizeof(Header) + size, data, length);
  header().size = static_cast<std::uint32_t>(size + length);
}

void RawTags::push_back(const RawTag& tag) {
  auto code = static_cast<std::int16_t>(tag.code);
  append(&code, sizeof code);
  if (tag.value.size() < kLongLength) {
    auto length = static_cast<unsigned char>(tag.value.size());
    append(&length, 1);
  } else {
    auto length = static_cast<std::uint32_t>(tag.value.size());
    append(&kLongLength, 1);
    append(&length, sizeof length);
  }
  append(tag.value.data(), tag.value.size());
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
