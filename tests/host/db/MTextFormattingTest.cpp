/*
 * Turns MText contents with inline format codes into plain text, in two ways: by stripping under
 * flags that choose what is kept, and by flattening a whole KyDbMText with optional paragraph
 * breaks and wrapping.
 */
#include <gtest/gtest.h>

#include "host/db/KyDbMText.h"
#include "host/db/MTextFormatting.h"

namespace {

struct Case {
  const char16_t* contents;
  int flags;
  const char16_t* stripped;
};

// The same input appears under different flags: \P becomes a newline with kKeepParagraphs and a
// space without it, and %%d turns into a degree sign under kKeepSpecials alone.
const Case kCases[] = {
    {u"{\\fArial|b1;Bold} text", 0, u"Bold text"},
    {u"one\\Ptwo", KyDbMTextStrip::kKeepParagraphs, u"one\ntwo"},
    {u"one\\Ptwo", 0, u"one two"},
    {u"\\H2.5x;\\C1;red\\~end", 0, u"red\u00A0end"},
    {u"\\S1^2; inch", 0, u"1/2 inch"},
    {u"\\Lunder\\l \\\\ \\{x\\}", 0, u"under \\ {x}"},
    {u"45%%d \\U+00B1", KyDbMTextStrip::kKeepSpecials, u"45\u00B0 \u00B1"},
    {u"45%%d", 0, u"45%%d"},
    {u"Rev %<\\KyVar Date \\f \"yyyy\">%", 259, u"Rev %<\\KyVar Date \\f \"yyyy\">%"},
};

TEST(MTextFormatting, StripsCodes) {
  for (const Case& c : kCases) {
    EXPECT_EQ(kydbStripMTextFormatting(c.contents, KyDbObjectId::kNull, c.flags).str(), c.stripped)
        << ky::toUtf8(c.contents);
  }
}

TEST(MTextFormatting, SimpleStringJoinsAndWraps) {
  KyDbMText mtext;
  mtext.setContents(u"{\\fArial;Project} title\\Pfor the new building");
  EXPECT_EQ(explodeMTextToSimpleString(&mtext, false, 0).str(), u"Project title for the new building");
  EXPECT_EQ(explodeMTextToSimpleString(&mtext, true, 0).str(), u"Project title\nfor the new building");
  // At 20 characters "Project title for" takes 17; adding " the" would make 21, so the line breaks
  // before it.
  EXPECT_EQ(explodeMTextToSimpleString(&mtext, false, 20).str(), u"Project title for\nthe new building");
  EXPECT_EQ(explodeMTextToSimpleString(nullptr, false, 20).str(), u"");
}

}  // namespace
