#include "host/dxf/DxfDrawing.h"

#include "host/dxf/TagReader.h"
#include "host/dxf/TagWriter.h"
#include "tests/host/dxf/DrawingView.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ky::dxf {
namespace {

// A failed read marks the test as failed without ending it, so callers must stop a null result
// with ASSERT_TRUE before using it.
std::unique_ptr<KyDbDatabase> read(const std::string& data) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(data);
  EXPECT_TRUE(database) << database.error().text();
  return database ? std::move(database.value()) : nullptr;
}

std::string encoded(const KyDbDatabase& database, SaveEncoding encoding) {
  DxfResult<std::string> data = encodeDxfDrawing(database, encoding);
  EXPECT_TRUE(data) << data.error().text();
  return data ? data.value() : std::string();
}

// An attribute that cannot be opened gives "(none)", which differs from one whose text is empty.
std::u16string valueOf(KyDbDatabase& database, const std::u16string& tag) {
  KyDbAttribute* attribute = nullptr;
  if (kydbOpenObject(attribute, test::findAttribute(database, tag), KyDb::kForRead) != Qarn::eOk) return u"(none)";
  std::u16string value = attribute->textStringConst();
  attribute->close();
  return value;
}

// The R12 fixture with its TITLE attribute's value spelled as given in the file.
std::unique_ptr<KyDbDatabase> withTitleSpelled(const std::string& fileValue) {
  std::string data = test::readBytes(test::fixturePath("r12_block_attribs.dxf"));
  // The old value is nine bytes, its accented letter being the single byte E9. Adding 1 steps over
  // the leading line break, so both breaks stay and the value remains one line at any length.
  data.replace(data.find("\nCaf\xe9 plan\n") + 1, 9, fileValue);
  return read(data);
}

void setValue(KyDbDatabase& database, const std::u16string& tag, const std::u16string& value) {
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, test::findAttribute(database, tag), KyDb::kForWrite), Qarn::eOk);
  attribute->setTextString(value.c_str());
  attribute->close();
}

// A value with a line break, as binary files hold them, survives both encodings and each keeps
// its own: binary stays binary, and ASCII holds the break as a caret escape.
TEST(DxfDrawingEncodingTest, ABinaryDrawingSavesAsBinaryAndLineBreaksSurviveBothEncodings) {
  std::unique_ptr<KyDbDatabase> source = read(test::readBytes(test::fixturePath("r12_block_attribs.dxf")));
  ASSERT_TRUE(source);
  setValue(*source, u"TITLE", u"one\ntwo");
  std::unique_ptr<KyDbDatabase> binary = read(encoded(*source, SaveEncoding::Binary));
  ASSERT_TRUE(binary);
  EXPECT_EQ(valueOf(*binary, u"TITLE"), u"one\ntwo");
  std::string again = encoded(*binary, SaveEncoding::AsRead);
  EXPECT_TRUE(isBinaryDxf(again));
  std::string ascii = encoded(*binary, SaveEncoding::Ascii);
  // A caret escape names a control character by the one 64 above it: line feed is 10, and 74 is J.
  EXPECT_NE(ascii.find("one^Jtwo"), std::string::npos);
  std::unique_ptr<KyDbDatabase> fromAscii = read(ascii);
  ASSERT_TRUE(fromAscii);
  EXPECT_EQ(valueOf(*fromAscii, u"TITLE"), u"one\ntwo");
  if (!test::hasEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing: the saved drawings were not opened there";
  std::string dir = test::scratchDir();
  test::writeBytes(dir + "/binary.dxf", again);
  test::writeBytes(dir + "/ascii.dxf", ascii);
  for (const test::EzdxfView& view : test::ezdxfViews({dir + "/binary.dxf", dir + "/ascii.dxf"})) {
    ASSERT_TRUE(view.readable) << view.problems;
    EXPECT_EQ(test::withoutHandles(view.attributes), test::withoutHandles(test::attributeView(*binary)));
  }
}

TEST(DxfDrawingEncodingTest, ADrawingKeepsTheLineEndingsItWasReadWith) {
  for (const char* name : {"r12_block_attribs.dxf", "text_field_children.dxf"}) {
    std::string data = test::readBytes(test::fixturePath(name));
    std::unique_ptr<KyDbDatabase> database = read(data);
    ASSERT_TRUE(database) << name;
    std::string written = writeDxfDrawing(*database);
    bool crlf = data.find("\r\n") != std::string::npos;
    EXPECT_EQ(written.find("\r\n") != std::string::npos, crlf) << name;
    // In a CRLF file each line feed needs its carriage return, so one bare line feed would set the
    // counts apart; an LF file must have no carriage return.
    std::size_t breaks = crlf ? std::count(written.begin(), written.end(), '\n') : 0;
    EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), breaks) << name;
  }
}

// Text values as the file has them and as the drawing holds them: nothing after a NUL or an
// escape that stands for no character is lost, and an unchanged drawing saves them as it read them.
TEST(DxfDrawingEncodingTest, TextAfterANulOrABadEscapeIsKept) {
  struct Case {
    std::string fileValue;
    std::u16string value;
  };
  // The first value gives its length, 3, because a plain C string would end at the NUL; the
  // drawing holds that NUL as the two characters ^@. The escapes for U+0000 and the lone surrogate
  // U+D800 stay as spelled, while ^J becomes a line feed.
  const Case cases[] = {
      {std::string("a\0b", 3), u"a^@b"},
      {"x\\U+0000y", u"x\\U+0000y"},
      {"x\\U+D800y", u"x\\U+D800y"},
      {"one^Jtwo", u"one\ntwo"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KyDbDatabase> database = withTitleSpelled(c.fileValue);
    ASSERT_TRUE(database) << c.fileValue;
    EXPECT_EQ(valueOf(*database, u"TITLE"), c.value) << c.fileValue;
    std::unique_ptr<KyDbDatabase> reread = read(writeDxfDrawing(*database));
    ASSERT_TRUE(reread) << c.fileValue;
    EXPECT_EQ(valueOf(*reread, u"TITLE"), c.value) << c.fileValue;
  }
}

// Whether a file holds this value as a whole line.
bool holdsLine(const std::string& file, const std::string& value) {
  // The value needs a line break on both sides: Plain does not match within Plainer, because an e
  // follows it.
  for (std::size_t at = file.find(value); at != std::string::npos; at = file.find(value, at + 1)) {
    std::size_t end = at + value.size();
    if (at > 0 && file[at - 1] == '\n' && end < file.size() && (file[end] == '\r' || file[end] == '\n')) return true;
  }
  return false;
}

// A value the drawing holds as the file had it keeps the file's spelling; a changed one is
// written anew.
TEST(DxfDrawingEncodingTest, AValueThatMeansTheSameKeepsItsSpelling) {
  struct Case {
    const char* fileValue;
    const char16_t* newValue;
    const char* saved;
  };
  // A null newValue leaves the attribute untouched. U+0041 is A, so setting ABC changes nothing
  // and the escape stays, while ABD is written plainly. A caret and a space stand for one caret,
  // so A^ B equals A^B and Pl^ain gains a space.
  const Case cases[] = {
      {"\\U+0041BC", nullptr, "\\U+0041BC"},
      {"\\U+0041BC", u"ABC", "\\U+0041BC"},
      {"\\U+0041BC", u"ABD", "ABD"},
      {"A^ B", u"A^B", "A^ B"},
      {"x\\y", nullptr, "x\\y"},
      {"Plain", u"Plain", "Plain"},
      {"Plain", u"Plainer", "Plainer"},
      {"Plain", u"Pl^ain", "Pl^ ain"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KyDbDatabase> database = withTitleSpelled(c.fileValue);
    ASSERT_TRUE(database) << c.fileValue;
    if (c.newValue) setValue(*database, u"TITLE", c.newValue);
    std::string written = writeDxfDrawing(*database);
    EXPECT_TRUE(holdsLine(written, c.saved)) << c.fileValue << " saved as " << c.saved;
  }
}

// A number that is not finite would make a file no reader opens: the save refuses it, in both
// encodings, and names the group.
TEST(DxfDrawingEncodingTest, ANumberThatIsNotFiniteIsAnErrorInEveryEncoding) {
  for (Encoding encoding : {Encoding::Ascii, Encoding::Binary}) {
    for (const char* value : {"inf", "-inf", "nan"}) {
      std::string out;
      TagWriter writer(out, TextCodec::utf8(), TagLayout{encoding, LineEnding::Lf, true});
      writer.write(40, "2.5");
      EXPECT_FALSE(writer.problem()) << value;
      writer.write(10, value);
      ASSERT_TRUE(writer.problem()) << value;
      EXPECT_NE(writer.problem()->find("of group code 10"), std::string::npos) << *writer.problem();
    }
  }
}

TEST(DxfDrawingEncodingTest, AValueBinaryCannotHoldIsAnErrorAndTheFileIsKept) {
  std::string data = test::readBytes(test::fixturePath("r12_block_attribs.dxf"));
  // Puts a pair of code 70 and value 70000 ahead of the first 70 group. Binary DXF holds this code
  // in 16 bits, at most 32767, whereas ASCII can spell the number, so the reading succeeds.
  data.replace(data.find("\n 70\n"), 5, "\n 70\n70000\n 70\n");
  std::unique_ptr<KyDbDatabase> database = read(data);
  ASSERT_TRUE(database);
  DxfResult<std::string> binary = encodeDxfDrawing(*database, SaveEncoding::Binary);
  ASSERT_FALSE(binary);
  EXPECT_NE(binary.error().text().find("'70000' of group code 70 cannot be written in binary DXF"), std::string::npos)
      << binary.error().text();
  std::string target = test::scratchDir() + "/kept.dxf";
  test::writeBytes(target, "old");
  // A save returns its error, so true here means that it failed.
  EXPECT_TRUE(saveDxfDrawing(*database, target, SaveEncoding::Binary));
  EXPECT_EQ(test::readBytes(target), "old");
}

}  // namespace
}  // namespace ky::dxf
