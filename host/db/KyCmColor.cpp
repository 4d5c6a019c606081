/*
 * Turns a color's method and index into each other and shares color names through the interned
 * store. The method decides what a color is; the index and the RGB bytes are kept beside it. Names
 * cost an object one pointer, which keeps it within the 16 bytes asserted below.
 */
#include "host/db/KyCmColor.h"

#include "host/db/Interned.h"

// Every entity holds a color.
static_assert(sizeof(KyCmColor) <= 16);

// ByLayer and ByBlock answer from the method, because setByLayer and setByBlock leave m_index as
// it was.
std::int16_t KyCmColor::colorIndex() const {
  switch (colorMethod()) {
    case KyCm::kByLayer:
      return 256;
    case KyCm::kByBlock:
      return 0;
    case KyCm::kByACI:
    case KyCm::kByColor:
    case KyCm::kForeground:
    case KyCm::kNone:
      return m_index;
  }
  return m_index;
}

bool KyCmColor::setColorIndex(int index) {
  if (index < 0 || index > 256) return false;
  m_names = nullptr;
  if (index == 256) {
    m_method = KyCm::kByLayer;
  } else if (index == 0) {
    m_method = KyCm::kByBlock;
  } else {
    m_method = KyCm::kByACI;
  }
  m_index = static_cast<std::int16_t>(index);
  return true;
}

void KyCmColor::setRGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  m_method = KyCm::kByColor;
  m_red = red;
  m_green = green;
  m_blue = blue;
  // Keeps a usable index beside the true color: a default color's 256 becomes 7, while 30 stays
  // 30.
  if (m_index <= 0 || m_index >= 256) m_index = 7;
}

std::uint32_t KyCmColor::rgb() const {
  return (static_cast<std::uint32_t>(m_red) << 16) | (static_cast<std::uint32_t>(m_green) << 8) | m_blue;
}

void KyCmColor::setNames(std::u16string colorName, std::u16string bookName) {
  // Two empty names are stored as null, so the color equals one that was never named.
  if (colorName.empty() && bookName.empty())
    m_names = nullptr;
  else
    m_names = ky::db::interned(Names{std::move(colorName), std::move(bookName)});
}

namespace {

const std::u16string& noName() {
  static const std::u16string none;
  return none;
}

}  // namespace

const std::u16string& KyCmColor::colorName() const { return m_names ? m_names->color : noName(); }

const std::u16string& KyCmColor::bookName() const { return m_names ? m_names->book : noName(); }

// Comparing the name pointers is enough, as equal names are interned to one pointer.
bool KyCmColor::operator==(const KyCmColor& other) const {
  return m_method == other.m_method && m_index == other.m_index && m_red == other.m_red && m_green == other.m_green &&
         m_blue == other.m_blue && m_names == other.m_names;
}
