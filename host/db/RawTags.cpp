#include "host/db/RawTags.h"

#include <cstring>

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

std::size_t RawTags::packedSize(std::string_view value) {
  return sizeof(std::int16_t) + (value.size() < kLongLength ? 1 : 1 + sizeof(std::uint32_t)) + value.size();
}

void RawTags::push_back(const RawTag& tag) {
  auto code = static_cast<std::int16_t>(tag.code);
  m_bytes.append(reinterpret_cast<const char*>(&code), sizeof code);
  if (tag.value.size() < kLongLength) {
    m_bytes.push_back(static_cast<char>(tag.value.size()));
  } else {
    auto length = static_cast<std::uint32_t>(tag.value.size());
    m_bytes.push_back(static_cast<char>(kLongLength));
    m_bytes.append(reinterpret_cast<const char*>(&length), sizeof length);
  }
  m_bytes.append(tag.value);
  ++m_count;
}

RawTags RawTags::withValueAt(std::size_t index, std::string_view value) const {
  RawTags changed;
  changed.reserve(m_bytes.size() + packedSize(value));
  std::size_t i = 0;
  for (RawTag tag : *this) changed.push_back(i++ == index ? RawTag{tag.code, value} : tag);
  return changed;
}

}  // namespace ky::db
