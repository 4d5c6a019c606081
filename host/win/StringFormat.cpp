#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/win/CString.h"

namespace ky::win {
namespace {

enum class Length { None, Char, Short, Long, LongLong, Size, Max, PtrDiff };

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char conversion = 0;
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A number written in the directive, or the next argument for '*'.
std::optional<int> readNumber(const char16_t*& p, va_list& args) {
  if (*p == u'*') return ++p, va_arg(args, int);
  if (!isDigit(*p)) return std::nullopt;
  int n = 0;
  while (isDigit(*p)) n = n * 10 + (*p++ - u'0');
  return n;
}

// As in C, a negative width taken from the arguments justifies to the left and a negative
// precision counts as none.
void readWidthAndPrecision(const char16_t*& p, Spec& spec, va_list& args) {
  if (std::optional<int> width = readNumber(p, args)) {
    if (*width < 0) spec.flags += '-';
    spec.width = *width == INT_MIN ? INT_MAX : std::abs(*width);
  }
  if (*p != u'.') return;
  ++p;
  int precision = readNumber(p, args).value_or(0);
  spec.precision = precision < 0 ? -1 : precision;
}

Length readLength(const char16_t*& p) {
  auto next = [&](char16_t c) { return *p == c ? (++p, true) : false; };
  if (next(u'h')) return next(u'h') ? Length::Char : Length::Short;
  if (next(u'l')) return next(u'l') ? Length::LongLong : Length::Long;
  if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') return p += 3, Length::LongLong;
  if (next(u'z')) return Length::Size;
  if (next(u'j')) return Length::Max;
  if (next(u't')) return Length::PtrDiff;
  return Length::None;
}

// Reads one directive after its '%'; answers false for one this formatter does not know.
bool readSpec(const char16_t*& p, Spec& spec, va_list& args) {
  while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'0' || *p == u'#') spec.flags += static_cast<char>(*p++);
  readWidthAndPrecision(p, spec, args);
  spec.length = readLength(p);
  if (*p == 0 || *p >= 128 || std::string_view("diuxXofFeEgGaApcCsS").find(static_cast<char>(*p)) == std::string_view::npos)
    return false;
  spec.conversion = static_cast<char>(*p++);
  return true;
}

std::u16string pad(std::u16string text, const Spec& spec) {
  if (spec.width > static_cast<int>(text.size())) {
    std::u16string fill(static_cast<size_t>(spec.width) - text.size(), u' ');
    text = spec.flags.find('-') != std::string::npos ? text + fill : fill + text;
  }
  return text;
}

std::u16string wideString(std::u16string text, const Spec& spec) {
  if (spec.precision >= 0 && static_cast<int>(text.size()) > spec.precision) text.resize(static_cast<size_t>(spec.precision));
  return pad(std::move(text), spec);
}

std::string cFormat(const Spec& spec, const char* length) {
  std::string f = "%" + spec.flags;
  if (spec.width >= 0) f += std::to_string(spec.width);
  if (spec.precision >= 0) f += "." + std::to_string(spec.precision);
  return f + length + spec.conversion;
}

template <class T>
std::u16string number(const Spec& spec, const char* length, T value) {
  char buffer[512];
  int written = std::snprintf(buffer, sizeof buffer, cFormat(spec, length).c_str(), value);
  if (written < 0) return {};
  return fromUtf8(std::string_view(buffer, std::min<size_t>(static_cast<size_t>(written), sizeof buffer - 1)));
}

bool isSigned(const Spec& spec) { return spec.conversion == 'd' || spec.conversion == 'i'; }

// Each integer argument is read as the type its length names and printed as a long long.
template <class Signed, class Unsigned>
std::u16string integerAs(const Spec& spec, va_list& args) {
  if (isSigned(spec)) return number(spec, "ll", static_cast<long long>(va_arg(args, Signed)));
  return number(spec, "ll", static_cast<unsigned long long>(va_arg(args, Unsigned)));
}

// A char or a short arrives promoted to int and is cut back to its own type.
template <class Signed, class Unsigned>
std::u16string promotedAs(const Spec& spec, va_list& args) {
  if (isSigned(spec)) return number(spec, "ll", static_cast<long long>(static_cast<Signed>(va_arg(args, int))));
  return number(spec, "ll", static_cast<unsigned long long>(static_cast<Unsigned>(va_arg(args, unsigned))));
}

std::u16string integer(const Spec& spec, va_list& args) {
  switch (spec.length) {
    case Length::None: return integerAs<int, unsigned>(spec, args);
    case Length::Char: return promotedAs<signed char, unsigned char>(spec, args);
    case Length::Short: return promotedAs<short, unsigned short>(spec, args);
    case Length::Long: return integerAs<long, unsigned long>(spec, args);
    case Length::LongLong: return integerAs<long long, unsigned long long>(spec, args);
    case Length::Size: return integerAs<std::ptrdiff_t, std::size_t>(spec, args);
    case Length::Max: return integerAs<std::intmax_t, std::uintmax_t>(spec, args);
    case Length::PtrDiff: return integerAs<std::ptrdiff_t, std::size_t>(spec, args);
  }
  return {};
}

std::u16string narrowString(const Spec& spec, va_list& args) {
  const char* s = va_arg(args, const char*);
  return wideString(fromUtf8(s ? s : "(null)"), spec);
}

std::u16string convert(const Spec& spec, va_list& args) {
  switch (spec.conversion) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
      return integer(spec, args);
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
      return number(spec, "", va_arg(args, double));
    case 'p': return number(spec, "", va_arg(args, void*));
    case 'c': case 'C': return pad(std::u16string(1, static_cast<char16_t>(va_arg(args, int))), spec);
    case 'S': return narrowString(spec, args);
    case 's': {
      if (spec.length == Length::Short) return narrowString(spec, args);
      const char16_t* s = va_arg(args, const char16_t*);
      return wideString(s ? s : u"(null)", spec);
    }
  }
  return {};
}

}  // namespace

// A directive this formatter does not know is copied to the result as written.
std::u16string formatV(const char16_t* format, va_list args) {
  va_list own;
  va_copy(own, args);
  std::u16string out;
  for (const char16_t* p = format ? format : u""; *p;) {
    if (*p != u'%') {
      out += *p++;
      continue;
    }
    if (p[1] == u'%') {
      out += u'%', p += 2;
      continue;
    }
    const char16_t* directive = ++p;
    Spec spec;
    if (readSpec(p, spec, own)) out += convert(spec, own);
    else out += u'%', p = directive;
  }
  va_end(own);
  return out;
}

}  // namespace ky::win
