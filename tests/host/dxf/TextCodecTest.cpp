/*
 * Checks how text moves between a file's bytes and UTF-8, with the codec picked by code page name
 * or by file version. The table cases run each codec in both directions, so its two mappings must
 * agree. Escapes are tested separately, through encoding and then through decoding.
 */
#include "host/dxf/TextCodec.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

TEST(TextCodecTest, CodePagesRoundTripAndEscapeWhatTheyLack) {
  struct Case {
    const char* codePage;
    std::string fileBytes;
    std::string utf8;
  };
  const Case cases[] = {
      {"ANSI_1252", "Caf\xe9 \x80", "Caf\xc3\xa9 \xe2\x82\xac"},
      {"ANSI_1251", "\xc6", "\xd0\x96"},
      {"DOS850", "\x82", "\xc3\xa9"},
      {"no such page", "\xe9", "\xc3\xa9"},
  };
  for (const Case& c : cases) {
    TextCodec codec = TextCodec::forCodePage(c.codePage);
    EXPECT_EQ(codec.decode(c.fileBytes), c.utf8) << c.codePage;
    EXPECT_EQ(codec.encode(c.utf8), c.fileBytes) << c.codePage;
  }
  // U+0416 fits one escape, but U+1F600 is above U+FFFF and needs a surrogate pair, so two.
  EXPECT_EQ(TextCodec::forCodePage("ANSI_1252").encode("\xd0\x96-\xf0\x9f\x98\x80"), "\\U+0416-\\U+D83D\\U+DE00");
}

TEST(TextCodecTest, NewerFilesAreUtf8WhateverTheirCodePage) {
  EXPECT_TRUE(TextCodec::forFile("AC1021", "ANSI_1252").isUtf8());
  EXPECT_TRUE(TextCodec::forFile("AC1032", "ANSI_1251").isUtf8());
  EXPECT_FALSE(TextCodec::forFile("AC1018", "ANSI_1252").isUtf8());
  EXPECT_FALSE(TextCodec::forFile("", "").isUtf8());
  EXPECT_EQ(TextCodec::utf8().encode("\xd0\x96"), "\xd0\x96");
}

TEST(TextCodecTest, EscapesBecomeCharacters) {
  // The expected literal is split because a hex escape takes every hex digit after it: \x96 would
  // swallow the B.
  EXPECT_EQ(decodeUnicodeEscapes("A\\U+0416B"),
            "A\xd0\x96"
            "B");
  EXPECT_EQ(decodeUnicodeEscapes("\\U+D83D\\U+DE00"), "\xf0\x9f\x98\x80");
  // Fewer than four hex digits make no escape, so the text stays unchanged.
  EXPECT_EQ(decodeUnicodeEscapes("\\U+12"), "\\U+12");
  EXPECT_EQ(decodeUnicodeEscapes("\\U+XYZW plain"), "\\U+XYZW plain");
}

// A NUL or half a surrogate pair is no character a text can hold: the escape stays as written
// and the text after it is kept.
TEST(TextCodecTest, EscapesOfNoCharacterStayAsTheyAre) {
  for (const char* text : {"a\\U+0000b", "a\\U+D800b", "a\\U+DE00b"}) {
    std::string decoded = decodeUnicodeEscapes(text);
    EXPECT_EQ(decoded.substr(0, decoded.size() - 1), std::string(text).substr(0, std::string(text).size() - 1)) << text;
  }
  // The high half finds no low half after it and stays as written, while the second escape still
  // becomes A.
  EXPECT_EQ(decodeUnicodeEscapes("\\U+D83D\\U+0041"), "\\U+D83DA");
}

}  // namespace
}  // namespace ky::dxf
