/*
 * Expands a UTF-16 format in one pass: ordinary characters are copied, and at each '%' parse
 * rebuilds the directive in narrow characters while formatOne picks the argument type from the
 * conversion letter. Numbers are rendered by snprintf from that directive; text is cut and padded
 * here, in UTF-16 units. The helpers share one va_list by reference, so arguments must be taken in
 * C's order: a '*' width, a '*' precision, then the value.
 */
#include "host/rx/PrintfFormat.h"

#include "host/rx/RxText.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

namespace ky::rx {
namespace {

struct Conversion {
  std::string directive = "%";  // flags, width, precision and length, as C's printf reads them
  std::string_view length;
  char kind = 0;
  int width = -1;  // -1: none, or taken from the arguments with '*'
  int precision = -1;
};

template <class T>
std::u16string formatNumber(const std::string& directive, T value) {
  char buffer[512];
  int written = std::snprintf(buffer, sizeof buffer, directive.c_str(), value);
  // snprintf returns the length it wanted, so a 600-character result is clamped to the 511 that
  // fit; a negative return gives empty text.
  return written < 0 ? std::u16string() : fromUtf8(std::string_view(buffer, std::min<std::size_t>(written, sizeof buffer - 1)));
}

std::u16string padded(std::u16string text, const Conversion& c) {
  // Cutting comes before padding: `%6.3s` with "abcdef" gives three spaces and "abc".
  if (c.precision >= 0 && text.size() > static_cast<std::size_t>(c.precision)) text.resize(c.precision);
  if (c.width > 0 && text.size() < static_cast<std::size_t>(c.width)) {
    std::u16string pad(c.width - text.size(), u' ');
    text = c.directive.find('-') != std::string::npos ? text + pad : pad + text;
  }
  return text;
}

std::u16string formatInteger(const Conversion& c, va_list& args) {
  bool isSigned = c.kind == 'd' || c.kind == 'i';
  // The directive holds no length letters, so `ll` is added here and the value is widened to
  // match: `%5hd` becomes `%5lld`.
  std::string directive = c.directive + (isSigned ? "lld" : std::string("ll") + c.kind);
  if (c.length == "l" || c.length == "ll" || c.length == "z" || c.length == "j" || c.length == "t") {
    long long value = va_arg(args, long long);
    return isSigned ? formatNumber(directive, value) : formatNumber(directive, static_cast<unsigned long long>(value));
  }
  // Variadic calls promote short and char to int, so the argument is read as int and narrowed
  // afterwards: 300 under `%hhu` prints 44.
  int value = va_arg(args, int);
  if (c.length == "h") value = isSigned ? static_cast<short>(value) : static_cast<unsigned short>(value);
  if (c.length == "hh") value = isSigned ? static_cast<signed char>(value) : static_cast<unsigned char>(value);
  // Going through unsigned int keeps -1 under `%x` at ffffffff; widening it directly would give
  // sixteen f digits.
  return isSigned ? formatNumber(directive, static_cast<long long>(value))
                  : formatNumber(directive, static_cast<unsigned long long>(static_cast<unsigned int>(value)));
}

std::u16string formatString(const Conversion& c, va_list& args) {
  if (c.length == "h" || c.kind == 'S') {
    const char* narrow = va_arg(args, const char*);
    return padded(fromUtf8(narrow == nullptr ? "(null)" : narrow), c);
  }
  const char16_t* wide = va_arg(args, const char16_t*);
  return padded(wide == nullptr ? u"(null)" : wide, c);
}

std::u16string formatOne(const Conversion& c, va_list& args) {
  switch (c.kind) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
      return formatInteger(c, args);
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
      return formatNumber(c.directive + c.kind, va_arg(args, double));
    case 'p':
      return formatNumber(c.directive + 'p', va_arg(args, void*));
    case 'c':
      return padded(std::u16string(1, static_cast<char16_t>(va_arg(args, int))), c);
    case 's':
    case 'S':
      return formatString(c, args);
    default:
      return {};
  }
}

// Reads one conversion after its '%'; answers the position after it, or npos when the
// conversion is not one this formatter knows.
std::size_t parse(std::u16string_view format, std::size_t at, Conversion& c, va_list& args) {
  auto take = [&](std::string_view allowed) {
    // The test against 128 comes before the cast, which would otherwise turn U+0130 into the digit
    // 0.
    while (at < format.size() && format[at] < 128 && allowed.find(static_cast<char>(format[at])) != std::string_view::npos)
      c.directive += static_cast<char>(format[at++]);
  };
  auto number = [&](int& into) {
    if (at < format.size() && format[at] == u'*') {
      into = va_arg(args, int);
      c.directive += std::to_string(into);
      ++at;
      return;
    }
    std::size_t start = c.directive.size();
    take("0123456789");
    if (c.directive.size() > start) into = std::stoi(c.directive.substr(start));
  };
  take("-+ #0");
  number(c.width);
  if (at < format.size() && format[at] == u'.') {
    c.directive += '.';
    ++at;
    c.precision = 0;
    number(c.precision);
  }
  std::size_t lengthStart = at;
  while (at < format.size() && std::u16string_view(u"hlzjt").find(format[at]) != std::u16string_view::npos) ++at;
  static const std::string_view kLengths[] = {"", "h", "hh", "l", "ll", "z", "j", "t"};
  std::string length(format.begin() + lengthStart, format.begin() + at);
  // c.length is a view, so it must point at the static table and not at the local string; an
  // unknown run such as `hhh` leaves it empty and fails the comparison below.
  for (std::string_view known : kLengths) {
    if (known == length) c.length = known;
  }
  if (c.length != length || at >= format.size()) return std::u16string_view::npos;
  char16_t kind = format[at];
  // `%n` is not in the list, so it is copied out as text and writes through no argument.
  if (kind >= 128 || std::string_view("diuxXofFeEgGaApcsS").find(static_cast<char>(kind)) == std::string_view::npos)
    return std::u16string_view::npos;
  c.kind = static_cast<char>(kind);
  return at + 1;
}

}  // namespace

std::u16string formatPrintfV(const char16_t* format, va_list args) {
  std::u16string result;
  if (format == nullptr) return result;
  std::u16string_view text(format);
  va_list ap;
  // Where va_list is an array type, the parameter has decayed to a pointer and cannot bind to the
  // helpers' va_list reference; a local copy can.
  va_copy(ap, args);
  for (std::size_t at = 0; at < text.size();) {
    if (text[at] != u'%') {
      result += text[at++];
      continue;
    }
    if (at + 1 < text.size() && text[at + 1] == u'%') {
      result += u'%';
      at += 2;
      continue;
    }
    Conversion conversion;
    std::size_t next = parse(text, at + 1, conversion, ap);
    if (next == std::u16string_view::npos) {
      // Only the '%' is copied; what follows is read again as ordinary text, so `%q` comes out
      // unchanged.
      result += text[at++];
      continue;
    }
    result += formatOne(conversion, ap);
    at = next;
  }
  va_end(ap);
  return result;
}

}  // namespace ky::rx
