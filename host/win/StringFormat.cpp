#include <cstdio>
#include <string>

#include "host/win/CString.h"

namespace ky::win {
namespace {

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  char length = 0;  // 'h', 'l', 'L' (long long or I64), 'z'
  char conversion = 0;
};

int readNumber(const char16_t*& p, va_list& args) {
  if (*p == u'*') {
    ++p;
    return va_arg(args, int);
  }
  int n = 0;
  while (*p >= u'0' && *p <= u'9') n = n * 10 + (*p++ - u'0');
  return n;
}

Spec readSpec(const char16_t*& p, va_list& args) {
  Spec spec;
  while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'0' || *p == u'#') spec.flags += static_cast<char>(*p++);
  if ((*p >= u'0' && *p <= u'9') || *p == u'*') spec.width = readNumber(p, args);
  if (*p == u'.') {
    ++p;
    spec.precision = readNumber(p, args);
  }
  if (*p == u'h' || *p == u'z') spec.length = static_cast<char>(*p++);
  else if (*p == u'l') spec.length = (p[1] == u'l') ? (p += 2, 'L') : (++p, 'l');
  else if (p[0] == u'I' && p[1] == u'6' && p[2] == u'4') spec.length = 'L', p += 3;
  spec.conversion = static_cast<char>(*p ? *p++ : 0);
  return spec;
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
  std::snprintf(buffer, sizeof buffer, cFormat(spec, length).c_str(), value);
  return fromUtf8(buffer);
}

std::u16string integer(const Spec& spec, va_list& args) {
  bool isSigned = spec.conversion == 'd' || spec.conversion == 'i';
  if (spec.length == 'L')
    return isSigned ? number(spec, "ll", va_arg(args, long long)) : number(spec, "ll", va_arg(args, unsigned long long));
  if (spec.length == 'l' || spec.length == 'z')
    return isSigned ? number(spec, "l", va_arg(args, long)) : number(spec, "l", va_arg(args, unsigned long));
  return isSigned ? number(spec, "", va_arg(args, int)) : number(spec, "", va_arg(args, unsigned));
}

std::u16string convert(const Spec& spec, va_list& args) {
  switch (spec.conversion) {
    case 'd': case 'i': case 'u': case 'x': case 'X': case 'o':
      return integer(spec, args);
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G':
      return number(spec, "", va_arg(args, double));
    case 'p': return number(spec, "", va_arg(args, void*));
    case 'c': case 'C': return pad(std::u16string(1, static_cast<char16_t>(va_arg(args, int))), spec);
    case 's':
      if (spec.length == 'h') {
        const char* s = va_arg(args, const char*);
        return wideString(fromUtf8(s ? s : "(null)"), spec);
      } else {
        const char16_t* s = va_arg(args, const char16_t*);
        return wideString(s ? s : u"(null)", spec);
      }
    case 'S': {
      const char* s = va_arg(args, const char*);
      return wideString(fromUtf8(s ? s : "(null)"), spec);
    }
    case '%': return u"%";
  }
  return {};
}

}  // namespace

std::u16string formatV(const char16_t* format, va_list args) {
  va_list own;
  va_copy(own, args);
  std::u16string out;
  for (const char16_t* p = format ? format : u""; *p;) {
    if (*p != u'%') {
      out += *p++;
      continue;
    }
    ++p;
    out += convert(readSpec(p, own), own);
  }
  va_end(own);
  return out;
}

}  // namespace ky::win
