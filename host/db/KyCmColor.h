#pragma once

// A color: ByLayer (index 256), ByBlock (index 0), an index color 1 to 255, or a true color.

#include <cstdint>
#include <string>

namespace KyCm {
enum ColorMethod { kByLayer = 0xC0, kByBlock = 0xC1, kByColor = 0xC2, kByACI = 0xC3, kForeground = 0xC5, kNone = 0xC8 };
}

class KyCmColor {
 public:
  KyCmColor() = default;  // ByLayer

  KyCm::ColorMethod colorMethod() const { return static_cast<KyCm::ColorMethod>(m_method); }
  bool isByLayer() const { return colorMethod() == KyCm::kByLayer; }
  bool isByBlock() const { return colorMethod() == KyCm::kByBlock; }
  bool isByColor() const { return colorMethod() == KyCm::kByColor; }
  bool isByACI() const { return colorMethod() == KyCm::kByACI; }

  // 256 for ByLayer, 0 for ByBlock, 1 to 255 for an index color; for a true color the nearest
  // index the host keeps with it (7 unless set).
  std::int16_t colorIndex() const;
  // Sets an index color; 256 and 0 give ByLayer and ByBlock. False for a value outside 0 to 256.
  bool setColorIndex(int index);
  void setByLayer() { m_method = KyCm::kByLayer; }
  void setByBlock() { m_method = KyCm::kByBlock; }

  std::uint8_t red() const { return m_red; }
  std::uint8_t green() const { return m_green; }
  std::uint8_t blue() const { return m_blue; }
  void setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
  // The file form of a true color: 0x00RRGGBB.
  std::uint32_t rgb() const;
  void setTrueColorIndex(std::int16_t nearestIndex) { m_index = nearestIndex; }

  // A named color (book and name) kept as given.
  const std::u16string& colorName() const;
  const std::u16string& bookName() const;
  void setNames(std::u16string colorName, std::u16string bookName);

  bool operator==(const KyCmColor& other) const;

 private:
  struct Names {
    std::u16string color;
    std::u16string book;
    auto operator<=>(const Names&) const = default;
  };
  // Every entity holds a color, in 16 bytes: the method's code fits a byte, and as nearly no color
  // is named, the names are held once for all colors that have them, null when there are none.
  std::uint8_t m_method = KyCm::kByLayer;
  std::uint8_t m_red = 0;
  std::uint8_t m_green = 0;
  std::uint8_t m_blue = 0;
  std::int16_t m_index = 256;
  const Names* m_names = nullptr;
};
