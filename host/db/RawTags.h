#pragma once

// What the database keeps for a file but never interprets: group codes with their values as
// text, in order. The database stores, copies and rolls them back with their object; only the
// file reader and writer give them meaning.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

namespace ky::db {

// One group, a view into the RawTags that holds it. A derived group keeps no text: the file layer
// writes it again from its object's value, spelled as `spelling` (a byte only it reads) says.
struct RawTag {
  int code = 0;
  std::string_view value;  // UTF-8, as the file had it; empty when derived
  bool derived = false;
  std::uint8_t spelling = 0;

  bool operator==(const RawTag&) const = default;
};

// The groups packed into one buffer, each as its code, its length and its bytes, or for a value
// most records repeat (a record type, a subclass marker) its place in a list of them: a drawing
// keeps tens of millions of short groups, which as strings of their own would cost several times
// the file. Every object keeps two lists, mostly one of them empty, so an empty list is one null
// pointer. Lists that many records repeat whole (derived groups mostly) can share one buffer.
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
  RawTags(const RawTags& other);
  RawTags(RawTags&& other) noexcept : m_buffer(std::exchange(other.m_buffer, nullptr)) {}
  RawTags& operator=(RawTags other) noexcept {
    std::swap(m_buffer, other.m_buffer);
    return *this;
  }
  ~RawTags();

  void reserve(std::size_t bytes);
  // No groups, the buffer kept for the next ones. A copy takes only the bytes its groups need.
  void clear();
  void push_back(const RawTag& tag);
  // The same groups with the value of the one at `index` replaced (no longer derived).
  RawTags withValueAt(std::size_t index, std::string_view value) const;
  // A copy in a buffer that copies of it share, counting them, instead of copying its bytes.
  RawTags shared() const;

  std::size_t size() const { return m_buffer ? header().count : 0; }
  bool empty() const { return size() == 0; }
  RawTag front() const { return *begin(); }
  const_iterator begin() const { return const_iterator(bytes()); }
  const_iterator end() const { return const_iterator(bytes() + (m_buffer ? header().size : 0)); }

  bool operator==(const RawTags& other) const;
  std::size_t hash() const;

 private:
  // The bytes a group takes, for reserving a buffer in one go.
  static std::size_t packedSize(const RawTag& tag);

  // A list copied to be kept lies in a slab (see Slabs.h), one that grows on the heap; a shared
  // one on the heap behind its count of users.
  struct Header {
    std::uint32_t count : 30;
    std::uint32_t inSlab : 1;
    std::uint32_t shared : 1;
    std::uint32_t size;
  };
  std::atomic<std::uint32_t>& users() const;
  std::size_t capacity() const;
  void freeBuffer() noexcept;
  const Header& header() const { return *reinterpret_cast<const Header*>(m_buffer); }
  Header& header() { return *reinterpret_cast<Header*>(m_buffer); }
  const char* bytes() const { return m_buffer ? m_buffer + sizeof(Header) : nullptr; }
  std::string_view packed() const { return {bytes(), m_buffer ? header().size : 0}; }

  // The header, then the packed groups; null while there are none.
  char* m_buffer = nullptr;
};

}  // namespace ky::db
