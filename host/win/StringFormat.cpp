/*
 * Expands printf-style UTF-16 format strings with arguments from a va_list. formatV copies plain
 * text and, at a '%', lets readDirective parse the flags, width, precision, length and conversion
 * into a Directive, from which convert fetches and renders the value. Numbers go through a rebuilt
 * narrow format and snprintf, while characters and strings are cut and padded here in UTF-16
 * units. One argument list is passed by reference through all of these steps, so the order of
 * reading must stay star width, star precision, then value.
 */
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

// For width and precision, -1 means not given. That differs from 0: "%.0s" has a precision of 0
// and prints nothing.
struct Directive {
  std::string flags;
  int width = -1;
  int precision = -1;
  Length length = Length::None;
  char conversion = 0;
};

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A number written in the directive, or the next argument for '*'.
std::optional<int> readNumber(const char16_t*& p, va_list& args) {
  // Takes an int from the shared list, so each '*' moves the later arguments along by one.
  if (*p == u'*') return ++p, va_arg(args, int);
  if (!isDigit(*p)) return std::nullopt;
  int n = 0;
  while (isDigit(*p)) n = n * 10 + (*p++ - u'0');
  return n;
}

// As in C, a negative width taken from the arguments justifies to the left and a negative
// precision counts as none.
void readWidthAndPrecision(const char16_t*& p, Directive& directive, va_list& args) {
  if (std::optional<int> width = readNumber(p, args)) {
    if (*width < 0) directive.flags += '-';
    // INT_MIN has no positive counterpart in an int, so std::abs cannot be used on it. An argument
    // of -8 adds the '-' flag and becomes width 8.
    directive.width = *width == INT_MIN ? INT_MAX : std::abs(*width);
  }
  if (*p != u'.') return;
  ++p;
  // A '.' with no number after it means precision 0, as in C, so value_or supplies 0 and not the
  // "none" value of -1.
  int precision = readNumber(p, args).value_or(0);
  directive.precision = precision < 0 ? -1 : precision;
}

// Doubled letters are found by asking twice: after one 'h', a second makes it Char, otherwise it
// is Short. An 'I' without "64" is not consumed, and readDirective then rejects it as a
// conversion.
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
bool readDirective(const char16_t*& p, Directive& directive, va_list& args) {
  while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'0' || *p == u'#') directive.flags += static_cast<char>(*p++);
  readWidthAndPrecision(p, directive, args);
  directive.length = readLength(p);
  // Units of 128 and above are refused before the cast to char, which could otherwise fold them
  // onto a valid letter: U+0164 would be cut to 0x64, a 'd'.
  if (*p == 0 || *p >= 128 ||
      std::string_view("diuxXofFeEgGaApcCsS").find(static_cast<char>(*p)) == std::string_view::npos)
    return false;
  directive.conversion = static_cast<char>(*p++);
  return true;
}

// The width is a minimum counted in UTF-16 units, and longer text passes unchanged. "ab" at width
// 5 gets three spaces in front, or behind it with the '-' flag.
std::u16string pad(std::u16string text, const Directive& directive) {
  if (directive.width > static_cast<int>(text.size())) {
    std::u16string fill(static_cast<size_t>(directive.width) - text.size(), u' ');
    text = directive.flags.find('-') != std::string::npos ? text + fill : fill + text;
  }
  return text;
}

std::u16string wideString(std::u16string text, const Directive& directive) {
  // The cut comes before the padding, so "abcdef" with "%5.3s" becomes two spaces and "abc".
  if (directive.precision >= 0 && static_cast<int>(text.size()) > directive.precision)
    text.resize(static_cast<size_t>(directive.precision));
  return pad(std::move(text), directive);
}

// Rebuilds the directive as a narrow C format with any '*' already replaced by its number and the
// length chosen by the caller. "%*.3d" with a width argument of -8 becomes "%-8.3lld".
std::string cFormat(const Directive& directive, const char* length) {
  std::string f = "%" + directive.flags;
  if (directive.width >= 0) f += std::to_string(directive.width);
  if (directive.precision >= 0) f += "." + std::to_string(directive.precision);
  return f + length + directive.conversion;
}

template <class T>
std::u16string number(const Directive& directive, const char* length, T value) {
  char buffer[512];
  // snprintf answers the length the full text would have had, which can exceed the buffer. The min
  // below keeps the view within the 511 characters actually stored, so longer output is cut.
  int written = std::snprintf(buffer, sizeof buffer, cFormat(directive, length).c_str(), value);
  if (written < 0) return {};
  return fromUtf8(std::string_view(buffer, std::min<size_t>(static_cast<size_t>(written), sizeof buffer - 1)));
}

bool isSigned(const Directive& directive) { return directive.conversion == 'd' || directive.conversion == 'i'; }

// Each integer argument is read as the type its length names and printed as a long long.
template <class Signed, class Unsigned>
std::u16string integerAs(const Directive& directive, va_list& args) {
  if (isSigned(directive)) return number(directive, "ll", static_cast<long long>(va_arg(args, Signed)));
  return number(directive, "ll", static_cast<unsigned long long>(va_arg(args, Unsigned)));
}

// A char or a short arrives promoted to int and is cut back to its own type.
template <class Signed, class Unsigned>
std::u16string promotedAs(const Directive& directive, va_list& args) {
  // With "%hhd" an argument of 200 is cut to a signed char and prints -56; with "%hhu" an argument
  // of -1 prints 255.
  if (isSigned(directive))
    return number(directive, "ll", static_cast<long long>(static_cast<Signed>(va_arg(args, int))));
  return number(directive, "ll", static_cast<unsigned long long>(static_cast<Unsigned>(va_arg(args, unsigned))));
}

// Picks the C type to fetch from the length. The type must match what the caller passed, because
// va_arg with another type is undefined and can put every later argument out of step.
std::u16string integer(const Directive& directive, va_list& args) {
  switch (directive.length) {
    case Length::None:
      return integerAs<int, unsigned>(directive, args);
    case Length::Char:
      return promotedAs<signed char, unsigned char>(directive, args);
    case Length::Short:
      return promotedAs<short, unsigned short>(directive, args);
    case Length::Long:
      return integerAs<long, unsigned long>(directive, args);
    case Length::LongLong:
      return integerAs<long long, unsigned long long>(directive, args);
    case Length::Size:
      return integerAs<std::ptrdiff_t, std::size_t>(directive, args);
    case Length::Max:
      return integerAs<std::intmax_t, std::uintmax_t>(directive, args);
    case Length::PtrDiff:
      return integerAs<std::ptrdiff_t, std::size_t>(directive, args);
  }
  return {};
}

std::u16string narrowString(const Directive& directive, va_list& args) {
  const char* s = va_arg(args, const char*);
  // Converting before the cut makes the precision count UTF-16 units, not UTF-8 bytes.
  return wideString(fromUtf8(s ? s : "(null)"), directive);
}

std::u16string convert(const Directive& directive, va_list& args) {
  switch (directive.conversion) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      return integer(directive, args);
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      // A float arrives promoted to double, so the length plays no part here.
      return number(directive, "", va_arg(args, double));
    case 'p':
      return number(directive, "", va_arg(args, void*));
    case 'c':
    case 'C':
      // The character arrives as an int and is cut to one UTF-16 unit. A zero is kept as a real
      // character in the result, and the precision is ignored.
      return pad(std::u16string(1, static_cast<char16_t>(va_arg(args, int))), directive);
    case 'S':
      return narrowString(directive, args);
    // Plain "%s" and "%ls" take UTF-16 text, and "%hs" takes narrow text, as "%S" does with any
    // length.
    case 's': {
      if (directive.length == Length::Short) return narrowString(directive, args);
      const char16_t* s = va_arg(args, const char16_t*);
      return wideString(s ? s : u"(null)", directive);
    }
  }
  return {};
}

}  // namespace

// A directive this formatter does not know is copied to the result as written.
std::u16string formatV(const char16_t* format, va_list args) {
  // The helpers take the list by reference, which needs a real local va_list: where that type is
  // an array, a parameter of it is only a pointer. The copy also leaves the caller's list where it
  // was.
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
    // Marks the place just after the '%'. When parsing fails, only the '%' is written and reading
    // resumes here, so "%q" comes out as "%q" and a '%' at the very end as itself.
    const char16_t* start = ++p;
    Directive directive;
    if (readDirective(p, directive, own))
      out += convert(directive, own);
    else
      out += u'%', p = start;
  }
  va_end(own);
  return out;
}

}  // namespace ky::win
