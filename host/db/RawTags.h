#pragma once

// What the database keeps for a file but never interprets: group codes with their values as
// text, in order. The database stores, copies and rolls them back with their object; only the
// file reader and writer give them meaning.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

namespace ky::db {

// One group, a view into the RawTags that holds it.
struct RawTag {
  int code = 0;
  std::string_view value;  // UTF-8, as the file had it

  bool operator==(const RawTag&) const = default;
};

// The groups packed into one buffer, each as its code, its length and its bytes: a drawing keeps
// tens of millions of short groups, which as strings of their own would cost several times the
// file.
class RawTags {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RawTag;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = RawTag;

    const_iterator() = default;
    explicit const_iterator(const char* at) : m_at(at) {}
    RawTag operator*() const;
    const_iterator& operator++();
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    const char* m_at = nullptr;
  };

  RawTags() = default;
  RawTags(std::initializer_list<RawTag> tags);

  // The bytes a group takes, for reserving a buffer in one go.
  static std::size_t packedSize(std::string_view value);
  void reserve(std::size_t bytes) { m_bytes.reserve(bytes); }
  void push_back(const RawTag& tag);
  // The same groups with the value of the one at `index` replaced.
  RawTags withValueAt(std::size_t index, std::string_view value) const;

  std::size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  RawTag front() const { return *begin(); }
  const_iterator begin() const { return const_iterator(m_bytes.data()); }
  const_iterator end() const { return const_iterator(m_bytes.data() + m_bytes.size()); }

  bool operator==(const RawTags& other) const { return m_count == other.m_count && m_bytes == other.m_bytes; }

 private:
  std::string m_bytes;
  std::uint32_t m_count = 0;
};

}  // namespace ky::db
