#pragma once

// A drawing handle: the number that names an object in the drawing and in its file, written as
// upper-case hexadecimal text. Stable for the object's life; new objects get handles above the
// database's handle seed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class KyDbHandle {
 public:
  KyDbHandle() = default;
  KyDbHandle(std::uint64_t value) : m_value(value) {}

  // Hexadecimal text without prefix ("1F"); empty or malformed text gives no handle.
  static std::optional<KyDbHandle> fromText(std::string_view hex);
  static std::optional<KyDbHandle> fromText(std::u16string_view hex);

  std::uint64_t value() const { return m_value; }
  bool isNull() const { return m_value == 0; }
  std::string text() const;
  std::u16string wideText() const;

  bool operator==(const KyDbHandle&) const = default;
  auto operator<=>(const KyDbHandle&) const = default;

 private:
  std::uint64_t m_value = 0;
};
