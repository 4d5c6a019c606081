/*
 * Follows the links between the objects of a drawing: from an attribute to its field, from a text
 * field to its child fields, and from a block reference to its dynamic definition. Fixtures are
 * read as they are or with one group edited, and the stamp field is checked by one shared function
 * before and after saving, so a link lost on either way shows up. Objects are opened by id and
 * must be closed again by whoever holds the pointer.
 */
#include "host/dxf/DxfDrawing.h"

#include "host/dxf/DxfFile.h"
#include "tests/host/dxf/DrawingView.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

std::unique_ptr<KyDbDatabase> open(const std::string& path) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(test::readBytes(path));
  EXPECT_TRUE(database) << database.error().text();
  return database ? std::move(database.value()) : nullptr;
}

// A block that cannot be opened gives an empty name.
std::u16string blockName(KyDbObjectId blockId) {
  KyDbBlockTableRecord* block = nullptr;
  if (kydbOpenObject(block, blockId, KyDb::kForRead) != Qarn::eOk) return u"";
  std::u16string name = block->nameConst();
  block->close();
  return name;
}

TEST(DxfDrawingLinksTest, AnAttributeReachesItsFieldThroughItsExtensionDictionary) {
  std::unique_ptr<KyDbDatabase> database = open(test::fixturePath("r2018_features.dxf"));
  ASSERT_TRUE(database);
  KyDbAttribute* title = nullptr;
  ASSERT_EQ(kydbOpenObject(title, test::findAttribute(*database, u"TITLE"), KyDb::kForRead), Qarn::eOk);
  EXPECT_TRUE(title->hasFields());
  KyDbObjectId fieldId;
  EXPECT_EQ(title->getField(u"TEXT", fieldId), Qarn::eOk);
  // The id stays valid after the attribute is closed, so the field can be opened on its own.
  title->close();
  KyDbField* field = nullptr;
  ASSERT_EQ(kydbOpenObject(field, fieldId, KyDb::kForRead), Qarn::eOk);
  EXPECT_EQ(field->getFieldCode(0).str(), u"\\AcVar Filename");
  EXPECT_EQ(field->getValue().str(), u"Caf\u00e9 \u0416 plan");
  field->close();
}

// The attribute is closed here, but the field is handed over open in the given mode: the caller
// checks it for null and closes it.
KyDbField* openField(KyDbDatabase& database, const std::u16string& tag, KyDb::OpenMode mode) {
  KyDbAttribute* attribute = nullptr;
  if (kydbOpenObject(attribute, test::findAttribute(database, tag), KyDb::kForRead) != Qarn::eOk) return nullptr;
  KyDbField* field = nullptr;
  attribute->getField(u"TEXT", field, mode);
  attribute->close();
  return field;
}

constexpr std::u16string_view kStampCode = u"%<\\KyVar Filename>% / %<\\KyVar Date \\f \"yyyy-MM-dd\">%";

// The code of a text field read with its children in place, and as stored: placeholders, with
// the children handed out in order.
void expectStampField(KyDbDatabase& database) {
  KyDbField* field = openField(database, u"STAMP", KyDb::kForRead);
  ASSERT_TRUE(field);
  EXPECT_TRUE(field->isTextField());
  EXPECT_EQ(field->childCount(), 2);
  // With kAddMarkers the code of each child stands in place of its placeholder, wrapped in %< and
  // >%; with 0, as below, the placeholders remain.
  EXPECT_EQ(field->getFieldCode(KyDbField::kAddMarkers).str(), kStampCode);
  KyString code;
  std::vector<KyDbField*> children;
  ASSERT_EQ(field->getFieldCode(code, 0, &children), Qarn::eOk);
  EXPECT_EQ(code.str(), u"%<\\_FldIdx 0>% / %<\\_FldIdx 1>%");
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->getFieldCode(0).str(), u"\\KyVar Filename");
  EXPECT_EQ(children[1]->getFieldCode(0).str(), u"\\KyVar Date \\f \"yyyy-MM-dd\"");
  // getFieldCode hands the children out open, so each one has to be closed here along with the
  // parent.
  for (KyDbField* child : children) child->close();
  field->close();
}

// Comparing groups instead of bytes checks codes, values and their order, but not how the lines
// are laid out.
std::vector<std::string> groupsOf(const std::string& data) {
  DxfResult<DxfFile> file = readDxfFile(data);
  EXPECT_TRUE(file) << file.error().text();
  return file ? test::groupTexts(file.value().groups) : std::vector<std::string>{};
}

TEST(DxfDrawingLinksTest, ATextFieldKeepsItsChildFieldsAndSavesAsItWasRead) {
  std::string data = test::readBytes(test::fixturePath("text_field_children.dxf"));
  std::unique_ptr<KyDbDatabase> database = open(test::fixturePath("text_field_children.dxf"));
  ASSERT_TRUE(database);
  expectStampField(*database);
  std::string written = writeDxfDrawing(*database);
  EXPECT_EQ(groupsOf(written), groupsOf(data));
  std::string path = test::scratchDir() + "/text_field_children.dxf";
  test::writeBytes(path, written);
  std::unique_ptr<KyDbDatabase> reread = open(path);
  ASSERT_TRUE(reread);
  expectStampField(*reread);
  if (!test::hasEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing: the saved drawing was not opened there";
  EXPECT_EQ(test::ezdxfView(path), test::ezdxfView(test::fixturePath("text_field_children.dxf")));
}

// A 360 group inside a 102 group (an extension dictionary, a hard-owning reactor) is not a child
// of the field: read as one, it was written as a child on saving.
TEST(DxfDrawingLinksTest, AHandleInsideAGroupIsNotAChildOfTheField) {
  std::string data = test::readBytes(test::fixturePath("text_field_children.dxf"));
  const std::string reactor = "FIELD\r\n  5\r\n62\r\n102\r\n{ACAD_REACTORS\r\n330\r\n";
  std::size_t at = data.find(reactor);
  ASSERT_NE(at, std::string::npos);
  // The searched text ends in "330" and a CRLF, five bytes, so this turns just that code into 360.
  // The handle after it is unchanged, and the field must still count two children.
  data.replace(at + reactor.size() - 5, 3, "360");
  std::string path = test::scratchDir() + "/grouped_handle.dxf";
  test::writeBytes(path, data);
  std::unique_ptr<KyDbDatabase> database = open(path);
  ASSERT_TRUE(database);
  expectStampField(*database);
  EXPECT_EQ(groupsOf(writeDxfDrawing(*database)), groupsOf(data));
}

// Fields whose children lead back to one of them would be copied and erased without end, so
// such a file is refused, naming the field.
TEST(DxfDrawingLinksTest, FieldsThatAreTheirOwnChildrenAreRefused) {
  std::string data = test::readBytes(test::fixturePath("text_field_children.dxf"));
  const std::string children = " 90\r\n2\r\n360\r\n63\r\n";
  std::size_t at = data.find(children);
  ASSERT_NE(at, std::string::npos);
  // The text ends in "63" and a CRLF, four bytes, so the first of the two child handles changes
  // from 63 to 62. Following the children from there comes back to a field already passed.
  data.replace(at + children.size() - 4, 2, "62");
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(data);
  ASSERT_FALSE(database);
  EXPECT_NE(database.error().text().find("FIELD is its own child through a loop of fields"), std::string::npos)
      << database.error().text();
}

// A text field made in a session is saved with its placeholders; its children follow as FIELD
// objects of their own.
TEST(DxfDrawingLinksTest, ANewTextFieldSavesWithItsChildrenAtTheirPlaceholders) {
  std::unique_ptr<KyDbDatabase> database = open(test::fixturePath("text_field_children.dxf"));
  ASSERT_TRUE(database);
  KyDbField* field = openField(*database, u"STAMP", KyDb::kForWrite);
  ASSERT_TRUE(field);
  // The id is taken and the field closed first, because the attribute is then opened for writing
  // to remove that field and attach a new one.
  KyDbObjectId stampId = field->objectId();
  field->close();
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, test::findAttribute(*database, u"STAMP"), KyDb::kForWrite), Qarn::eOk);
  ASSERT_EQ(attribute->removeField(stampId), Qarn::eOk);
  // The second argument makes this a text field, whose code may mix plain text with several child
  // fields. Once setField has attached it, the field is closed, not deleted.
  auto* made = new KyDbField(std::u16string(kStampCode).c_str(), true);
  ASSERT_EQ(attribute->setField(u"TEXT", made), Qarn::eOk);
  made->close();
  attribute->close();
  std::string written = writeDxfDrawing(*database);
  EXPECT_NE(written.find("%<\\_FldIdx 0>% / %<\\_FldIdx 1>%"), std::string::npos);
  std::string path = test::scratchDir() + "/new_text_field.dxf";
  test::writeBytes(path, written);
  std::unique_ptr<KyDbDatabase> reread = open(path);
  ASSERT_TRUE(reread);
  expectStampField(*reread);
}

TEST(DxfDrawingLinksTest, ReferencesToDynamicBlocksReachTheirDefinition) {
  std::optional<std::string> corpus = test::corpusDir();
  if (!corpus)
    GTEST_SKIP() << "the corpus folder " << test::corpusDirWanted() << " is absent: no dynamic blocks to follow";
  std::unique_ptr<KyDbDatabase> database = open(*corpus + "/dynblk_visibility_r2018.dxf");
  ASSERT_TRUE(database);
  KyDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(kydbOpenObject(space, database->modelSpaceId(), KyDb::kForRead), Qarn::eOk);
  // The ids are copied out so that model space can be closed before the references are followed.
  std::vector<KyDbObjectId> entities = space->entityIds();
  space->close();
  int dynamic = 0;
  for (KyDbObjectId id : entities) {
    KyDbDynBlockReference reference(id);
    if (!reference.isDynamicBlock()) continue;
    ++dynamic;
    // rfind with position 0 tests the start of the name alone. The reference points to an
    // anonymous block such as *U5, and its definition must have a name without a leading asterisk.
    EXPECT_EQ(blockName(reference.anonymousBlockTableRecord()).rfind(u"*U", 0), 0u);
    EXPECT_NE(blockName(reference.dynamicBlockTableRecord()).rfind(u"*", 0), 0u);
  }
  // Without this count the test would pass if no reference were recognised as dynamic and the loop
  // checked nothing.
  EXPECT_EQ(dynamic, 4);
}

}  // namespace
}  // namespace ky::dxf
