#pragma once

// Multi-line text formatting codes: removing them, and turning a text into a simple string for
// tips and lists.

#include "host/db/KyDbObjectId.h"
#include "host/db/KyString.h"

class KyDbMText;

namespace KyDbMTextStrip {
// Flags of kydbStripMTextFormatting.
enum Flags {
  kKeepParagraphs = 0x1,  // a paragraph break (\P) becomes a line break, else a blank
  kKeepFields = 0x2,      // field markers "%<…>%" stay untouched
  kKeepSpecials = 0x100,  // %%d, %%p, %%c become °, ±, ⌀
};
}  // namespace KyDbMTextStrip

// The text of `contents` without formatting codes ({\fArial;…}, \H2.5x;, \P, \~, braces, …).
// `style` is the text style in effect (it changes nothing the host strips).
KyString kydbStripMTextFormatting(const KyChar* contents, KyDbObjectId style, int flags);

// The text without formatting, on one line (`keepLineBreaks` false: paragraphs joined by
// blanks) or several, each line wrapped at word boundaries to at most `lineLength` characters
// (0: no wrapping).
KyString explodeMTextToSimpleString(const KyDbMText* mtext, bool keepLineBreaks, int lineLength);
