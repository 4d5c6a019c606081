#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace ky::dxf {

// The text of one group. A file holds tens of millions of groups and nearly all their values are
// short, so a value of up to 13 bytes is held inside the object and a longer one on the heap: 14
// bytes each, which leaves a group with its code 16, instead of a string's 32.
class TagValue {
 public:
  // The longest value a group can hold.
  static constexpr std::size_t kLongest = UINT32_MAX;

  TagValue() noexcept { setInlineSize(0); }
  TagValue(std::string_view text) { assign(text); }
  TagValue(const char* text) : TagValue(std::string_view(text)) {}
  TagValue(const std::string& text) : TagValue(std::string_view(text)) {}
  TagValue(const TagValue& other);
  TagValue(TagValue&& other) noexcept;
  TagValue& operator=(const TagValue& other);
  TagValue& operator=(TagValue&& other) noexcept;
  TagValue& operator=(std::string_view text);
  TagValue& operator=(const char* text) { return *this = std::string_view(text); }
  TagValue& operator=(const std::string& text) { return *this = std::string_view(text); }
  // Checked here: a file's list of tens of millions of groups is taken down once its values have
  // gone to the database, nearly all inline by then.
  ~TagValue() {
    if (!isInline()) release();
  }

  std::string_view view() const noexcept { return isInline() ? std::string_view(m_bytes, inlineSize()) : heapView(); }
  operator std::string_view() const noexcept { return view(); }
  const char* data() const noexcept { return view().data(); }
  std::size_t size() const noexcept { return view().size(); }
  bool empty() const noexcept { return size() == 0; }
  bool starts_with(std::string_view prefix) const noexcept { return view().starts_with(prefix); }
  // Whether the value holds memory of its own, which clearing it frees.
  bool onHeap() const noexcept { return !isInline(); }

  // A group whose text the writer makes again from its object (see DerivedGroups.h): it has no
  // text of its own, only how its number is spelled, and reads as empty.
  static TagValue derived(std::uint8_t spelling) noexcept;
  bool isDerived() const noexcept { return static_cast<unsigned char>(m_bytes[kInlineCapacity]) == kDerivedMark; }
  std::uint8_t spelling() const noexcept { return static_cast<std::uint8_t>(m_bytes[0]); }

  bool operator==(std::string_view other) const noexcept { return view() == other; }
  bool operator==(const TagValue& other) const noexcept { return view() == other.view(); }
  bool operator==(const char* other) const noexcept { return view() == other; }
  bool operator==(const std::string& other) const noexcept { return view() == other; }

 private:
  static constexpr std::size_t kInlineCapacity = 13;
  static constexpr unsigned char kHeapMark = 0x80;
  static constexpr unsigned char kDerivedMark = 0x81;

  bool isInline() const noexcept { return static_cast<unsigned char>(m_bytes[kInlineCapacity]) != kHeapMark; }
  std::size_t inlineSize() const noexcept {
    auto size = static_cast<unsigned char>(m_bytes[kInlineCapacity]);
    return size <= kInlineCapacity ? size : 0;
  }
  void setInlineSize(std::size_t size) noexcept { m_bytes[kInlineCapacity] = static_cast<char>(size); }
  std::string_view heapView() const noexcept;
  void assign(std::string_view text);
  void release() noexcept;

  // Inline: the bytes, then their count in the last byte. On the heap: the pointer and the size,
  // and kHeapMark in the last byte. Derived: the spelling, and kDerivedMark in the last byte.
  // All-zero bytes are the empty value, so that groups already copied out of a file's list can be
  // given back to the system (see releaseGroups).
  char m_bytes[kInlineCapacity + 1];
};

inline std::ostream& operator<<(std::ostream& out, const TagValue& value) { return out << value.view(); }

}  // namespace ky::dxf
