/*
 * Builds small binary DXF files in memory and checks what the tag reader makes of them.
 * BinaryBuilder appends groups behind the sentinel in either group code width, and sampleFile uses
 * it for a drawing with each kind of value. The tests then compare the groups read with the text
 * an ASCII file would hold, and check the errors for cut, malformed and non-finite input.
 */
#include "host/dxf/TagReader.h"

#include <gtest/gtest.h>
#include <limits>

#include <cstring>

namespace ky::dxf {
namespace {

// The length is given because the sentinel ends in a NUL, which a view made from the bare literal
// would leave out.
constexpr std::string_view kSentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// Encodes groups as a binary file does, with one- or two-byte group codes.
class BinaryBuilder {
 public:
  explicit BinaryBuilder(bool twoByteCodes) : m_data(kSentinel), m_twoByteCodes(twoByteCodes) {}

  BinaryBuilder& code(int code) {
    // In the one-byte form 0xFF announces a two-byte code, so 255 itself must take the long way
    // too: 290 becomes FF 22 01 on a little-endian machine.
    if (m_twoByteCodes || code >= 255) {
      if (!m_twoByteCodes) m_data += '\xff';
      raw(static_cast<std::int16_t>(code));
    } else {
      m_data += static_cast<char>(code);
    }
    return *this;
  }
  BinaryBuilder& text(int groupCode, std::string_view value) {
    code(groupCode);
    m_data.append(value);
    m_data += '\0';
    return *this;
  }
  // T sets how many bytes are written, so the caller must pick the width that belongs to the group
  // code, as sampleFile does with 16 bits for 62 and 32 for 90.
  template <class T>
  BinaryBuilder& number(int groupCode, T value) {
    code(groupCode);
    raw(value);
    return *this;
  }
  BinaryBuilder& chunk(int groupCode, std::string_view bytes) {
    code(groupCode);
    // The length goes into a single byte, so a chunk can hold at most 255 bytes.
    m_data += static_cast<char>(bytes.size());
    m_data.append(bytes);
    return *this;
  }
  // The reference lives only as long as the builder; callers that chain on a temporary copy it
  // into a string in the same statement.
  const std::string& data() const { return m_data; }

 private:
  template <class T>
  void raw(T value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    m_data.append(bytes, sizeof(T));
  }

  std::string m_data;
  bool m_twoByteCodes;
};

std::string sampleFile(bool twoByteCodes, bool leadingComment) {
  BinaryBuilder file(twoByteCodes);
  // As first group, 999 starts the data with FF E7 03 in one-byte form and E7 03 in two-byte form,
  // where code 0 gives 00 or 00 00.
  if (leadingComment) file.text(999, "made by kyhost");
  return file.text(0, "SECTION")
      .text(2, "ENTITIES")
      .text(0, "LINE")
      .text(5, "2A")
      .number(10, 1.25)
      .number<std::int16_t>(62, -3)
      .number<std::int32_t>(90, 70000)
      .number<std::int8_t>(290, 1)
      .number<std::int16_t>(1070, 12)
      .chunk(310, "\x01\xab")
      .text(0, "ENDSEC")
      .text(0, "EOF")
      .data();
}

// Either code width is told from the first group, also when that is a comment.
TEST(BinaryTagReaderTest, ReadsValuesOfEveryKindAsAsciiText) {
  for (bool twoByteCodes : {false, true}) {
    for (bool leadingComment : {false, true}) {
      std::string data = sampleFile(twoByteCodes, leadingComment);
      ASSERT_TRUE(isBinaryDxf(data));
      DxfResult<TagSource> source = readTags(data);
      ASSERT_TRUE(source) << source.error().text();
      std::vector<std::pair<int, std::string>> groups;
      for (const Tag& tag : source.value().tags) groups.emplace_back(tag.code, tag.value);
      // EOF ends the reading and is not among the groups.
      std::vector<std::pair<int, std::string>> expected = {{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},   {5, "2A"},
                                                           {10, "1.25"},   {62, "-3"},      {90, "70000"}, {290, "1"},
                                                           {1070, "12"},   {310, "01AB"},   {0, "ENDSEC"}};
      if (leadingComment) expected.insert(expected.begin(), {999, "made by kyhost"});
      EXPECT_EQ(groups, expected) << (twoByteCodes ? "two-byte codes" : "one-byte codes")
                                  << (leadingComment ? ", a leading comment" : "");
    }
  }
}

// A binary string keeps its line breaks as they are; the writer escapes them when it writes
// ASCII.
TEST(BinaryTagReaderTest, LineBreaksInStringsAreKeptAsTheyAre) {
  std::string data = BinaryBuilder(false).text(0, "SECTION").text(1, "two\r\nlines\n").text(5, "A\nB").data();
  DxfResult<TagSource> source = readTags(data);
  ASSERT_TRUE(source) << source.error().text();
  ASSERT_EQ(source.value().tags.size(), 3u);
  EXPECT_EQ(source.value().tags[1].value, "two\r\nlines\n");
  EXPECT_EQ(source.value().tags[2].value, "A\nB");
}

TEST(BinaryTagReaderTest, EveryTruncationIsAnErrorWithItsOffset) {
  std::string data = sampleFile(true, false);
  // The EOF group takes six bytes: two of code, three letters and a NUL. The cuts therefore all
  // fall before it.
  std::size_t end = data.size() - std::strlen("EOF") - 3;
  for (std::size_t length = kSentinel.size() + 1; length < end; ++length) {
    DxfResult<TagSource> source = readBinaryTags(data.substr(0, length));
    // A cut between two groups leaves only whole ones, which read without an EOF.
    if (source) continue;
    EXPECT_NE(source.error().text().find("truncated"), std::string::npos) << length;
    EXPECT_LE(source.error().where, length);
  }
  std::string badCode = BinaryBuilder(true).text(0, "SECTION").number<std::int16_t>(1500, 0).data();
  // The bad code sits at 22 bytes of sentinel plus 10 for the SECTION group.
  EXPECT_EQ(readBinaryTags(badCode).error().text(), "byte 32: bad group code 1500");
}

// The ASCII form has no spelling for these numbers, so a drawing holding one could not be read
// again once saved.
TEST(BinaryTagReaderTest, ANumberThatIsNotFiniteIsRefused) {
  for (double value : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    std::string data = BinaryBuilder(true).text(0, "SECTION").number<double>(40, value).data();
    DxfResult<TagSource> source = readBinaryTags(data);
    ASSERT_FALSE(source) << value;
    EXPECT_NE(source.error().text().find("bad value"), std::string::npos) << source.error().text();
    EXPECT_NE(source.error().text().find("group code 40"), std::string::npos) << source.error().text();
  }
}

}  // namespace
}  // namespace ky::dxf
