/*
 * Turns formatted multi-line text into plain text by one pass from left to right, then wraps it if
 * asked. The pass keeps a position and a growing result; each handler is entered at a known
 * position and must leave it past what it consumed, or the loop would not end. Flags decide
 * whether breaks, fields and percent codes survive. Wrapping works on the stripped text, so codes
 * do not count towards a line's length.
 */
#include "host/db/MTextFormatting.h"

#include <cstdlib>

#include "host/db/KyDbMText.h"

namespace {

// Codes whose argument runs to the next ';'.
bool takesArgument(KyChar code) {
  // Case matters here: `p` carries an argument while `P` is a paragraph break. `S` and `U` are
  // absent because their arguments produce text and have handlers of their own.
  switch (code) {
    case u'f':
    case u'F':
    case u'H':
    case u'h':
    case u'W':
    case u'w':
    case u'Q':
    case u'q':
    case u'T':
    case u't':
    case u'A':
    case u'a':
    case u'C':
    case u'c':
    case u'p':
      return true;
    default:
      return false;
  }
}

// Holds only a view of the text, which must outlive the run, and serves for one run, since the
// result is moved out. With kKeepParagraphs, "{\fArial;Hi\Pyou}" gives "Hi", a line break and
// "you".
class Stripper {
 public:
  Stripper(std::u16string_view text, int flags) : m_text(text), m_flags(flags) {}

  std::u16string run() {
    while (m_at < m_text.size()) step();
    return std::move(m_result);
  }

 private:
  void step() {
    KyChar c = m_text[m_at];
    // Fields are tested before braces and backslashes so that those inside a kept field are copied
    // instead of being stripped.
    if ((m_flags & KyDbMTextStrip::kKeepFields) != 0 && m_text.substr(m_at).starts_with(u"%<")) return copyField();
    if ((m_flags & KyDbMTextStrip::kKeepSpecials) != 0 && m_text.substr(m_at).starts_with(u"%%")) return special();
    if (c == u'{' || c == u'}') {
      ++m_at;
      return;
    }
    // A backslash at the very end has no code after it and is copied as an ordinary character.
    if (c == u'\\' && m_at + 1 < m_text.size()) return escape();
    m_result += c;
    ++m_at;
  }

  void escape() {
    KyChar code = m_text[m_at + 1];
    // The handlers below start just after the code letter.
    m_at += 2;
    if (takesArgument(code)) return skipArgument();
    switch (code) {
      case u'P':
      case u'X':
      case u'N':
        m_result += (m_flags & KyDbMTextStrip::kKeepParagraphs) != 0 ? u'\n' : u' ';
        return;
      case u'~':
        m_result += u'\u00A0';
        return;
      case u'S':
        return stacked();
      case u'U':
        return unicode();
      case u'L':
      case u'l':
      case u'O':
      case u'o':
      case u'K':
      case u'k':
        return;
      default:
        // This covers escaped literals: "\\" gives one backslash and "\{" a brace. An unknown code
        // loses its backslash but keeps its letter.
        m_result += code;
        return;
    }
  }

  void skipArgument() {
    std::size_t end = m_text.find(u';', m_at);
    // Without a closing ';' the rest of the text counts as the argument and is dropped.
    m_at = end == std::u16string_view::npos ? m_text.size() : end + 1;
  }

  // "\S1^2;" reads as "1/2".
  void stacked() {
    std::size_t end = m_text.find(u';', m_at);
    std::u16string_view body =
        m_text.substr(m_at, end == std::u16string_view::npos ? std::u16string_view::npos : end - m_at);
    for (KyChar c : body) m_result += (c == u'^' || c == u'#') ? u'/' : c;
    m_at = end == std::u16string_view::npos ? m_text.size() : end + 1;
  }

  // "\U+00B0" is the character it names.
  void unicode() {
    // The position is on the '+', and four digits must follow it within the text.
    if (m_at < m_text.size() && m_text[m_at] == u'+' && m_at + 5 <= m_text.size()) {
      std::string hex(m_text.begin() + static_cast<long>(m_at) + 1, m_text.begin() + static_cast<long>(m_at) + 5);
      char* end = nullptr;
      long value = std::strtol(hex.c_str(), &end, 16);
      // All four characters must be hexadecimal. Otherwise only "U" is written and the position
      // stays, so "\U+00G1" comes out as "U+00G1".
      if (end == hex.c_str() + 4) {
        m_result += static_cast<KyChar>(value);
        m_at += 5;
        return;
      }
    }
    m_result += u'U';
  }

  void special() {
    KyChar code = m_at + 2 < m_text.size() ? m_text[m_at + 2] : 0;
    switch (code) {
      case u'd':
      case u'D':
        m_result += u'\u00B0';
        break;
      case u'p':
      case u'P':
        m_result += u'\u00B1';
        break;
      case u'c':
      case u'C':
        m_result += u'\u2300';
        break;
      case u'%':
        m_result += u'%';
        break;
      default:
        m_result += u"%%";
        // An unknown code keeps its "%%", and the character after it goes back to the main loop,
        // where it may still start a code of its own.
        m_at += 2;
        return;
    }
    m_at += 3;
  }

  void copyField() {
    int depth = 0;
    while (m_at < m_text.size()) {
      std::u16string_view rest = m_text.substr(m_at);
      if (rest.starts_with(u"%<")) ++depth;
      // The depth falls only at a ">%", and only the outermost one ends the copy; an inner one is
      // copied as plain characters. An unclosed field is copied to the end of the text.
      if (rest.starts_with(u">%") && --depth == 0) {
        m_result += u">%";
        m_at += 2;
        return;
      }
      m_result += m_text[m_at++];
    }
  }

  std::u16string_view m_text;
  int m_flags;
  std::size_t m_at = 0;
  std::u16string m_result;
};

void wrapLine(std::u16string_view line, int lineLength, std::u16string& out) {
  std::size_t limit = static_cast<std::size_t>(lineLength);
  while (line.size() > limit) {
    // The window is one character wider than the limit, so a blank right after a full line counts
    // as a break. With a limit of 5, "hello world" is cut at 5 into "hello" and "world". The limit
    // must be positive, or a cut could consume nothing.
    std::size_t cut = line.substr(0, limit + 1).find_last_of(u' ');
    // With no blank, or only a leading one that would give an empty line, the word itself is cut:
    // "abcdefgh" at 3 gives "abc", "def" and "gh".
    if (cut == std::u16string_view::npos || cut == 0) cut = limit;
    out.append(line.substr(0, cut));
    out += u'\n';
    line.remove_prefix(cut);
    while (!line.empty() && line.front() == u' ') line.remove_prefix(1);
  }
  out.append(line);
}

}  // namespace

KyString kydbStripMTextFormatting(const KyChar* contents, KyDbObjectId, int flags) {
  if (contents == nullptr) return KyString();
  return KyString(Stripper(contents, flags).run());
}

KyString explodeMTextToSimpleString(const KyDbMText* mtext, bool keepLineBreaks, int lineLength) {
  if (mtext == nullptr) return KyString();
  int flags = KyDbMTextStrip::kKeepParagraphs | KyDbMTextStrip::kKeepSpecials;
  std::u16string text = Stripper(mtext->contentsConst(), flags).run();
  if (!keepLineBreaks) {
    for (KyChar& c : text) c = c == u'\n' ? u' ' : c;
  }
  if (lineLength <= 0) return KyString(text);
  std::u16string wrapped;
  std::size_t start = 0;
  // The bound is inclusive so that a trailing line break keeps its empty last line: for "a\n" the
  // second pass starts at 2, the text's size, and writes the break.
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    if (start != 0) wrapped += u'\n';
    wrapLine(std::u16string_view(text).substr(start, end - start), lineLength, wrapped);
    start = end + 1;
  }
  return KyString(wrapped);
}
