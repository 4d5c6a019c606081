#include "host/dxf/DrawingWriter.h"

#include "host/dxf/DxfDrawing.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

// What a write gave, in one text: the file, or the error; and how many pieces threads wrote.
std::string written(const KyDbDatabase& database, Encoding encoding, std::size_t pieces,
                    std::size_t* piecesWritten = nullptr) {
  DrawingWriter writer(database, encoding);
  writer.writeEntityListsInPieces(pieces);
  DxfResult<std::string> text = writer.write();
  if (piecesWritten) *piecesWritten += writer.piecesWritten();
  return text ? text.value() : "error " + text.error().text();
}

// Answers how many pieces threads wrote.
std::size_t expectPiecesWriteAsOne(const KyDbDatabase& database, const std::string& name) {
  std::size_t piecesWritten = 0;
  for (Encoding encoding : {Encoding::Ascii, Encoding::Binary}) {
    std::string whole = written(database, encoding, 1);
    for (std::size_t pieces : {2, 3, 7})
      EXPECT_EQ(written(database, encoding, pieces, &piecesWritten), whole) << name << ", " << pieces << " pieces";
  }
  return piecesWritten;
}

// Split among threads, every drawing writes exactly as one writer writes it, in both encodings,
// including the value that binary cannot hold.
TEST(DrawingWriterPiecesTest, EntityListsWrittenInPiecesGiveWhatOneWriterGives) {
  std::size_t piecesWritten = 0;
  for (const std::string& path : test::drawingFiles()) {
    DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(test::readBytes(path));
    if (database) piecesWritten += expectPiecesWriteAsOne(*database.value(), path);
  }
  EXPECT_GT(piecesWritten, 0u);
}

KyDbObjectId appendToModelSpace(KyDbDatabase& database, KyDbEntity* entity) {
  KyDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(kydbOpenObject(space, database.modelSpaceId(), KyDb::kForWrite), Qarn::eOk);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, entity), Qarn::eOk);
  space->close();
  return id;
}

// New references end their attributes with a new SEQEND, whose handle only the whole writer can
// number: the pieces holding them are written again in order, between pieces that are not.
TEST(DrawingWriterPiecesTest, NewHandlesComeOutInTheOrderOfOneWriter) {
  DxfResult<std::unique_ptr<KyDbDatabase>> read =
      readDxfDrawing(test::readBytes(test::fixturePath("r2018_features.dxf")));
  ASSERT_TRUE(read) << read.error().text();
  KyDbDatabase& database = *read.value();
  for (int i = 0; i < 24; ++i) {
    if (i % 6 != 0) {
      auto* line = new KyDbLine();
      line->setEndPoint({double(i), 1, 0});
      appendToModelSpace(database, line);
      line->close();
      continue;
    }
    auto* reference = new KyDbBlockReference({double(i), 0, 0}, KyDbObjectId::kNull);
    appendToModelSpace(database, reference);
    auto* attribute = new KyDbAttribute();
    attribute->setTag(u"TAG");
    attribute->setTextString(u"value");
    KyDbObjectId attributeId;
    EXPECT_EQ(reference->appendAttribute(attributeId, attribute), Qarn::eOk);
    attribute->close();
    reference->close();
  }
  // A save writes the header before the new handles are numbered and writes it over once they
  // are; a seed that takes another digit on the way (FFFE to 10002) makes it write the file again.
  for (std::uint64_t seed : {0x40, 0xFFFE}) {
    database.setHandseed(KyDbHandle(seed));
    std::string whole = written(database, Encoding::Ascii, 1);
    EXPECT_NE(whole.find("SEQEND"), std::string::npos);
    EXPECT_GT(expectPiecesWriteAsOne(database, "new references"), 0u);
    std::string saved = test::scratchDir() + "/saved.dxf";
    ASSERT_FALSE(saveDxfDrawing(database, saved));
    EXPECT_EQ(test::readBytes(saved), whole) << std::hex << seed;
  }
}

}  // namespace
}  // namespace ky::dxf
