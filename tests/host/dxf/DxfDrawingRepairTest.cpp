/*
 * Reads drawings that are incomplete or contradict themselves and checks how the reader fills the
 * gaps: missing layers, linetypes and styles, an oddly named model space, and a block defined
 * twice. The input is another writer's fixture, edited as text, or a tiny file built from groups.
 * Most checks are made after saving and reading again, since a repair that lived in memory alone
 * would be lost with the next save.
 */
#include "host/dxf/DxfDrawing.h"

#include "host/dxf/DrawingWriter.h"
#include "tests/host/dxf/DrawingView.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

// Another writer's R14 drawing: an attribute on a layer the table lacks and without a style
// group, a polyline with vertices, model space under a name of its own.
std::string otherWritersDrawing(std::string_view modelSpaceName) {
  std::string data = test::readBytes(test::fixturePath("r14_other_writer.dxf"));
  // Replaces the 12 characters of the name on each line that consists of it, leaving the line
  // breaks. The search resumes on the last character of the new name, so the break after it can
  // still begin the next match, and a name put back unchanged is not found again.
  for (std::size_t at = 0; (at = data.find("\n*MODEL_SPACE\n", at)) != std::string::npos; at += modelSpaceName.size())
    data.replace(at + 1, 12, modelSpaceName);
  return data;
}

// Callers that pass notes get the remarks on what the reader repaired; without them only success
// is checked.
std::unique_ptr<KyDbDatabase> read(const std::string& data, DxfNotes* notes = nullptr) {
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(data, notes);
  EXPECT_TRUE(database) << database.error().text();
  return database ? std::move(database.value()) : nullptr;
}

// Record is the type to open the id as, such as a layer or a text style; an id that does not open
// gives an empty name.
template <class Record>
std::u16string nameOf(KyDbObjectId id) {
  Record* record = nullptr;
  if (kydbOpenObject(record, id, KyDb::kForRead) != Qarn::eOk) return u"";
  std::u16string name = record->nameConst();
  record->close();
  return name;
}

// Keeps the order of the block. An entity that cannot be opened is left out, so it shows up as a
// gap when the list is compared.
std::vector<std::string> entityTypes(KyDbObjectId blockId) {
  std::vector<std::string> types;
  KyDbBlockTableRecord* block = nullptr;
  if (kydbOpenObject(block, blockId, KyDb::kForRead) != Qarn::eOk) return types;
  for (KyDbObjectId id : block->entityIds()) {
    KyDbEntity* entity = nullptr;
    if (kydbOpenObject(entity, id, KyDb::kForRead) != Qarn::eOk) continue;
    types.push_back(typeNameOf(*entity));
    entity->close();
  }
  block->close();
  return types;
}

// Reads a drawing of one entity, saves it, reads that and checks that it saves the same; the
// name of the record the entity's `recordOf` names after the second reading, empty on failure.
std::u16string onlyEntitySavedTwice(const std::string& data, KyDbObjectId (KyDbEntity::*recordOf)() const) {
  std::unique_ptr<KyDbDatabase> database = read(data);
  if (!database) return u"";
  std::string saved = writeDxfDrawing(*database);
  std::unique_ptr<KyDbDatabase> reread = read(saved);
  if (!reread) return u"";
  // The second save must equal the first byte for byte: whatever was completed on the first
  // reading has to be in the file, with nothing left to add on the second.
  EXPECT_EQ(writeDxfDrawing(*reread), saved);
  std::vector<KyDbObjectId> ids;
  KyDbBlockTableRecord* space = nullptr;
  if (kydbOpenObject(space, reread->modelSpaceId(), KyDb::kForRead) != Qarn::eOk) return u"";
  ids = space->entityIds();
  space->close();
  KyDbEntity* entity = nullptr;
  // The size is tested first, so front() is not called on an empty list.
  if (ids.size() != 1 || kydbOpenObject(entity, ids.front(), KyDb::kForRead) != Qarn::eOk) return u"";
  KyDbObjectId record = (entity->*recordOf)();
  entity->close();
  // Opened as the common base of table records, so the same code serves layers and linetypes.
  KyDbSymbolTableRecord* named = nullptr;
  if (kydbOpenObject(named, record, KyDb::kForRead) != Qarn::eOk) return u"";
  std::u16string name = named->nameConst();
  named->close();
  return name;
}

TEST(DxfDrawingRepairTest, EntitiesOfTheEntitiesSectionStayInModelSpaceWithTheirVertices) {
  // The vertices and the SEQEND are listed as entities of model space in their own right, directly
  // after their polyline. The order is part of the check.
  const std::vector<std::string> modelSpace = {"INSERT", "POLYLINE", "VERTEX", "VERTEX", "VERTEX", "SEQEND", "LINE"};
  // A name starting with *U is normally that of an anonymous block, so the second round shows that
  // model space is recognised without its usual name.
  for (const char* name : {"*MODEL_SPACE", "*U"}) {
    std::string data = otherWritersDrawing(name);
    std::unique_ptr<KyDbDatabase> database = read(data);
    ASSERT_TRUE(database) << name;
    EXPECT_EQ(entityTypes(database->modelSpaceId()), modelSpace) << name;
    std::string saved = writeDxfDrawing(*database);
    std::unique_ptr<KyDbDatabase> reread = read(saved);
    ASSERT_TRUE(reread) << name;
    EXPECT_EQ(entityTypes(reread->modelSpaceId()), modelSpace) << name;
    if (!test::hasEzdxf()) continue;
    std::string dir = test::scratchDir();
    test::writeBytes(dir + "/original.dxf", data);
    test::writeBytes(dir + "/saved.dxf", saved);
    std::vector<test::EzdxfView> views = test::ezdxfViews({dir + "/original.dxf", dir + "/saved.dxf"});
    ASSERT_TRUE(views[1].readable) << name << ": " << views[1].problems;
    EXPECT_EQ(views[1].counts, views[0].counts) << name;
    EXPECT_EQ(views[1].attributes, views[0].attributes) << name;
  }
  // Skipping inside the loop would have ended the test before the second name was tried, so it
  // waits until both are done.
  if (!test::hasEzdxf()) GTEST_SKIP() << "python3-ezdxf is missing: the saved drawings were not opened there";
}

TEST(DxfDrawingRepairTest, AnAttributeKeepsAMissingLayerAndHasTheDefaultStyle) {
  std::unique_ptr<KyDbDatabase> database = read(otherWritersDrawing("*MODEL_SPACE"));
  ASSERT_TRUE(database);
  std::unique_ptr<KyDbDatabase> reread = read(writeDxfDrawing(*database));
  ASSERT_TRUE(reread);
  KyDbAttribute* attribute = nullptr;
  ASSERT_EQ(kydbOpenObject(attribute, test::findAttribute(*reread, u"NO"), KyDb::kForRead), Qarn::eOk);
  KyDbObjectId layerId = attribute->layerId();
  KyDbObjectId styleId = attribute->textStyle();
  attribute->close();
  EXPECT_EQ(nameOf<KyDbLayerTableRecord>(layerId), u"WALLS");
  EXPECT_TRUE(equalsNoCase(nameOf<KyDbTextStyleTableRecord>(styleId), u"Standard"));
  KyDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(kydbOpenObject(layer, layerId, KyDb::kForRead), Qarn::eOk);
  EXPECT_EQ(layer->color().colorIndex(), 7);
  layer->close();
  // This looks in the first database, not the reread one: the layer must exist as soon as the file
  // is read, not only after a save.
  KyDbLayerTable* layers = nullptr;
  ASSERT_EQ(database->getSymbolTable(layers, KyDb::kForRead), Qarn::eOk);
  KyDbObjectId made;
  EXPECT_EQ(layers->getAt(u"WALLS", made), Qarn::eOk);
  layers->close();
  ASSERT_EQ(kydbOpenObject(layer, made, KyDb::kForRead), Qarn::eOk);
  EXPECT_TRUE(equalsNoCase(nameOf<KyDbLinetypeTableRecord>(layer->linetypeObjectId()), u"Continuous"));
  layer->close();
}

// A layer table without layer 0 gets it only once the drawing is completed; an entity read
// before, without a layer group, is on it all the same, and is saved so.
TEST(DxfDrawingRepairTest, AnEntityWithoutALayerIsOnLayerZeroEvenWhenTheTableLacksIt) {
  // The table holds WALLS alone, and the entity has no group besides its type, so nothing in the
  // file mentions layer 0.
  std::string data = test::dxfFile({{0, "SECTION"},
                                    {2, "TABLES"},
                                    {0, "TABLE"},
                                    {2, "LAYER"},
                                    {70, "1"},
                                    {0, "LAYER"},
                                    {2, "WALLS"},
                                    {70, "0"},
                                    {62, "7"},
                                    {6, "CONTINUOUS"},
                                    {0, "ENDTAB"},
                                    {0, "ENDSEC"},
                                    {0, "SECTION"},
                                    {2, "ENTITIES"},
                                    {0, "3DLINE"},
                                    {0, "ENDSEC"}});
  EXPECT_EQ(onlyEntitySavedTwice(data, &KyDbEntity::layerId), u"0");
}

// A linetype whose record a damaged file lost is made again, so that entities keep the name they
// had; before, the drawing saved from it read back with them ByLayer.
TEST(DxfDrawingRepairTest, AnEntityKeepsALinetypeTheTableLacks) {
  // The linetype table holds CONTINUOUS alone, while group 6 of the line asks for DASHED. ByLayer
  // in place of that name would mean the reference was dropped.
  std::string data =
      test::dxfFile({{0, "SECTION"},    {2, "TABLES"}, {0, "TABLE"},   {2, "LTYPE"},    {70, "1"},   {0, "LTYPE"},
                     {2, "CONTINUOUS"}, {70, "0"},     {3, ""},        {72, "65"},      {73, "0"},   {40, "0.0"},
                     {0, "ENDTAB"},     {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"},
                     {6, "DASHED"},     {10, "0.0"},   {20, "0.0"},    {11, "1.0"},     {21, "1.0"}, {0, "ENDSEC"}});
  EXPECT_EQ(onlyEntitySavedTwice(data, &KyDbEntity::linetypeId), u"DASHED");
}

TEST(DxfDrawingRepairTest, ABlockDefinedTwiceKeepsItsFirstDefinitionAndSaysSo) {
  std::string data = otherWritersDrawing("*MODEL_SPACE");
  // This second TAG holds a circle where the first holds an attribute definition, so the contents
  // tell which of the two was kept.
  std::string second = test::dxfText(
      {{0, "BLOCK"},  {5, "40"},           {330, "14"}, {100, "AcDbEntity"},  {8, "0"},      {100, "AcDbBlockBegin"},
       {2, "TAG"},    {70, "0"},           {10, "0.0"}, {20, "0.0"},          {30, "0.0"},   {3, "TAG"},
       {0, "CIRCLE"}, {5, "41"},           {330, "14"}, {100, "AcDbEntity"},  {8, "0"},      {100, "AcDbCircle"},
       {10, "0.0"},   {20, "0.0"},         {30, "0.0"}, {40, "1.0"},          {0, "ENDBLK"}, {5, "42"},
       {330, "14"},   {100, "AcDbEntity"}, {8, "0"},    {100, "AcDbBlockEnd"}});
  // The text searched for is the end of the section before ENTITIES, which puts the new block
  // behind the existing definitions and makes it the later one.
  data.insert(data.find("  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES"), second);
  DxfNotes notes;
  std::unique_ptr<KyDbDatabase> database = read(data, &notes);
  ASSERT_TRUE(database);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes.front().text().find("defines block 'TAG' a second time; the first definition is kept"),
            std::string::npos)
      << notes.front().text();
  std::unique_ptr<KyDbDatabase> reread = read(writeDxfDrawing(*database));
  ASSERT_TRUE(reread);
  KyDbBlockTable* blocks = nullptr;
  ASSERT_EQ(reread->getSymbolTable(blocks, KyDb::kForRead), Qarn::eOk);
  KyDbObjectId tag;
  EXPECT_EQ(blocks->getAt(u"TAG", tag), Qarn::eOk);
  blocks->close();
  EXPECT_EQ(entityTypes(tag), std::vector<std::string>{"ATTDEF"});
  KyDbBlockTableRecord* block = nullptr;
  ASSERT_EQ(kydbOpenObject(block, tag, KyDb::kForRead), Qarn::eOk);
  // Bit 2 of the block flags says that the block has attribute definitions. The second definition
  // has 0 there, so its flags must not have replaced the first one's.
  EXPECT_EQ(block->recordFlags() & 2, 2);
  block->close();
}

}  // namespace
}  // namespace ky::dxf
