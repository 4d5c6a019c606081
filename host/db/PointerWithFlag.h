#pragma once

// A pointer and a flag in one word: the flag takes the lowest bit, which the pointer to an
// aligned object leaves free. For a member that every one of a drawing's million objects holds,
// a separate flag would cost a word of padding.

#include <cstdint>

namespace ky::db {

template <class T>
class PointerWithFlag {
 public:
  T* pointer() const { return reinterpret_cast<T*>(m_bits & ~kFlag); }
  bool flag() const { return (m_bits & kFlag) != 0; }

  void setPointer(T* pointer) {
    static_assert(alignof(T) > kFlag, "the flag needs the pointer's lowest bit free");
    m_bits = reinterpret_cast<std::uintptr_t>(pointer) | (m_bits & kFlag);
  }
  void setFlag(bool flag) { m_bits = (m_bits & ~kFlag) | (flag ? kFlag : 0); }

 private:
  static constexpr std::uintptr_t kFlag = 1;

  std::uintptr_t m_bits = 0;
};

}  // namespace ky::db
