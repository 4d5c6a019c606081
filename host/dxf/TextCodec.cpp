/*
 * Converts text between UTF-8 and the code page of a DXF file, using an ICU converter, and reads
 * the \U+XXXX escapes that stand for characters a code page lacks. forFile chooses by version:
 * UTF-8 from AC1021 on, the named code page before that. encode writes an escape where the
 * converter refuses a character, and decodeUnicodeEscapes is the way back; decode itself leaves
 * escapes alone.
 */
#include "host/dxf/TextCodec.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

namespace ky::dxf {

namespace {

bool isAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// "ansi_1251" becomes "windows-1251" and "dos850" becomes "ibm-850". A name with neither prefix is
// taken as windows-1252.
std::string icuNameOf(std::string_view codePage) {
  std::string upper;
  for (char c : codePage) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper.starts_with("ANSI_")) return "windows-" + upper.substr(5);
  if (upper.starts_with("DOS")) return "ibm-" + upper.substr(3);
  return "windows-1252";
}

void appendCodePoint(std::string& out, UChar32 codePoint) {
  char buffer[4];
  std::int32_t length = 0;
  UBool error = false;
  U8_APPEND(buffer, length, 4, codePoint, error);
  // A code point that UTF-8 cannot hold, such as half of a surrogate pair, adds nothing.
  out.append(buffer, error ? 0 : length);
}

// Three characters of prefix and four hexadecimal digits.
constexpr std::size_t kEscapeLength = 7;

// The UTF-16 unit of a \U+XXXX escape at `at`.
std::optional<unsigned> escapedUnit(std::string_view text, std::size_t at) {
  if (at + kEscapeLength > text.size() || text.compare(at, 3, "\\U+") != 0) return std::nullopt;
  const char* digits = text.data() + at + 3;
  unsigned unit = 0;
  auto [end, error] = std::from_chars(digits, digits + 4, unit, 16);
  // All four digits must be there: "\U+12G4" stops after two and is no escape.
  if (error != std::errc() || end != digits + 4) return std::nullopt;
  return unit;
}

void appendEscape(std::string& out, unsigned unit) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "\\U+%04X", unit);
  out += buffer;
}

}  // namespace

void TextCodec::Closer::operator()(UConverter* converter) const { ucnv_close(converter); }

TextCodec TextCodec::utf8() { return TextCodec(); }

TextCodec TextCodec::forCodePage(std::string_view codePage) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(icuNameOf(codePage).c_str(), &status);
  // A code page ICU does not know falls back to windows-1252. If that cannot be opened either, the
  // codec returned is the same as that of utf8().
  if (U_FAILURE(status)) {
    if (converter) ucnv_close(converter);
    status = U_ZERO_ERROR;
    converter = ucnv_open("windows-1252", &status);
  }
  TextCodec codec;
  if (U_SUCCESS(status)) {
    // By default ICU puts in a substitute character and reports success; stopping makes it fail,
    // which is what leads encode to write an escape.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    codec.m_converter.reset(converter, Closer());
  }
  return codec;
}

// Accepts AC10 and two digits, and gives an empty view for anything else. Since an empty text
// sorts before the rest, callers can compare with >= and have unknown versions count as old.
std::string_view knownVersion(std::string_view version) {
  bool known = version.size() == 6 && version.starts_with("AC10") &&
               std::isdigit(static_cast<unsigned char>(version[4])) &&
               std::isdigit(static_cast<unsigned char>(version[5]));
  return known ? version : std::string_view();
}

TextCodec TextCodec::forFile(std::string_view version, std::string_view codePage) {
  if (knownVersion(version) >= "AC1021") return utf8();
  return forCodePage(codePage);
}

std::string TextCodec::decode(std::string_view bytes) const {
  if (isUtf8() || isAscii(bytes)) return std::string(bytes);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<UChar> units(bytes.size() * 2 + 2);
  std::int32_t length = ucnv_toUChars(m_converter.get(), units.data(), static_cast<std::int32_t>(units.size()),
                                      bytes.data(), static_cast<std::int32_t>(bytes.size()), &status);
  // Bytes that cannot be converted are returned unchanged, not dropped.
  if (U_FAILURE(status)) return std::string(bytes);
  std::string out;
  for (std::int32_t i = 0; i < length;) {
    UChar32 codePoint;
    U16_NEXT(units.data(), i, length, codePoint);
    appendCodePoint(out, codePoint);
  }
  return out;
}

std::string TextCodec::encode(std::string_view utf8) const {
  if (isUtf8() || isAscii(utf8)) return std::string(utf8);
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(utf8.data());
  const auto length = static_cast<std::int32_t>(utf8.size());
  // Characters are converted one at a time, so one that the code page lacks becomes an escape
  // without affecting its neighbours.
  for (std::int32_t i = 0; i < length;) {
    UChar32 codePoint;
    U8_NEXT(bytes, i, length, codePoint);
    if (codePoint >= 0 && codePoint < 0x80) {
      out += static_cast<char>(codePoint);
      continue;
    }
    // U8_NEXT gives a negative value for malformed UTF-8, which is replaced by U+FFFD.
    if (codePoint < 0) codePoint = 0xFFFD;
    UChar units[2] = {static_cast<UChar>(codePoint), 0};
    std::int32_t unitCount = 1;
    // Characters beyond FFFF need two UTF-16 units. U+1F600 is D83D DE00, and if it has to be
    // escaped it becomes \U+D83D\U+DE00, which decodeUnicodeEscapes joins again.
    if (codePoint > 0xFFFF) {
      units[0] = U16_LEAD(codePoint);
      units[1] = U16_TRAIL(codePoint);
      unitCount = 2;
    }
    char encoded[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(m_converter.get());
    std::int32_t written = ucnv_fromUChars(m_converter.get(), encoded, sizeof encoded, units, unitCount, &status);
    if (U_SUCCESS(status)) {
      out.append(encoded, written);
      continue;
    }
    for (std::int32_t unit = 0; unit < unitCount; ++unit) appendEscape(out, units[unit]);
  }
  return out;
}

// An escape that stands for no character a text can hold (NUL, half of a surrogate pair) stays
// as the text it is, and what follows it is kept.
std::string decodeUnicodeEscapes(std::string_view text) {
  if (text.find("\\U+") == std::string_view::npos) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::optional<unsigned> unit = escapedUnit(text, i);
    // A leading half counts only with its trailing half right behind it, and the two are consumed
    // together as 14 characters.
    if (unit && U16_IS_LEAD(*unit)) {
      std::optional<unsigned> trail = escapedUnit(text, i + kEscapeLength);
      if (trail && U16_IS_TRAIL(*trail)) {
        appendCodePoint(out, U16_GET_SUPPLEMENTARY(*unit, *trail));
        i += 2 * kEscapeLength;
        continue;
      }
    } else if (unit && *unit != 0 && !U16_IS_TRAIL(*unit)) {
      appendCodePoint(out, static_cast<UChar32>(*unit));
      i += kEscapeLength;
      continue;
    }
    // Copies one byte and moves on by one, so a rejected escape passes through as text while a
    // valid one right after it is still recognized.
    out += text[i++];
  }
  return out;
}

}  // namespace ky::dxf
