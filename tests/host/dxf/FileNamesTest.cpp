/*
 * Tests the two directions between record names in a DXF file and records in the database:
 * FileNames finds the record for a name as spelled in the file, RecordNames gives the file's text
 * for a record. Both are asked again for the same names after many others, so an answer that was
 * kept must still be right.
 */
#include "host/dxf/FileNames.h"

#include "host/db/KyDbAll.h"

#include <gtest/gtest.h>

namespace ky::dxf {
namespace {

// Closes the record and then the table, so that the lookups that follow can open them.
KyDbObjectId addLayer(KyDbDatabase& database, const KyChar* name) {
  KyDbLayerTable* layers = nullptr;
  KyDbObjectId id;
  EXPECT_EQ(database.getSymbolTable(layers, KyDb::kForWrite), Qarn::eOk);
  auto* layer = new KyDbLayerTableRecord();
  layer->setName(name);
  EXPECT_EQ(layers->add(id, layer), Qarn::eOk);
  layer->close();
  layers->close();
  return id;
}

TEST(FileNamesTest, FindsEachSpellingOfARecordAndWhatIsAddedLater) {
  KyDbDatabase database;
  KyDbObjectId walls = addLayer(database, u"Walls");
  FileNames names(database);
  // Case does not matter, and \U+0041 is the escape for A, so the last spelling reads as WALLS.
  for (const char* spelling : {"Walls", "WALLS", "walls", "W\\U+0041LLS"})
    EXPECT_EQ(names.find(FileNames::Table::Layer, spelling), walls) << spelling;
  EXPECT_TRUE(names.find(FileNames::Table::Linetype, "Walls").isNull()) << "each table on its own";

  EXPECT_TRUE(names.find(FileNames::Table::Layer, "Roof").isNull());
  // Added after names was made and after a failed lookup, so a miss must not be remembered.
  KyDbObjectId roof = addLayer(database, u"Roof");
  EXPECT_EQ(names.find(FileNames::Table::Layer, "Roof"), roof) << "a name not found is looked up again";

  std::vector<KyDbObjectId> layers;
  for (int i = 0; i < 1000; ++i) layers.push_back(addLayer(database, toUtf16("L" + std::to_string(i)).c_str()));
  // The second round asks for names already found once and must get the same ids.
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < layers.size(); ++i)
      ASSERT_EQ(names.find(FileNames::Table::Layer, "L" + std::to_string(i)), layers[i]) << i;
  }
  EXPECT_EQ(names.find(FileNames::Table::Layer, "walls"), walls);
}

TEST(FileNamesTest, RecordNamesAreTheFileTextOfEachRecord) {
  KyDbDatabase database;
  KyDbObjectId caret = addLayer(database, u"a^b");
  std::vector<KyDbObjectId> layers;
  for (int i = 0; i < 1000; ++i) layers.push_back(addLayer(database, toUtf16("L" + std::to_string(i)).c_str()));
  RecordNames names;
  // In DXF text a caret begins a control code, so a plain caret is written with a space after it.
  EXPECT_EQ(names.nameOf(caret), "a^ b");
  EXPECT_EQ(names.nameOf(KyDbObjectId::kNull), "");
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < layers.size(); ++i) ASSERT_EQ(names.nameOf(layers[i]), "L" + std::to_string(i));
  }
  EXPECT_EQ(names.nameOf(caret), "a^ b");
}

}  // namespace
}  // namespace ky::dxf
