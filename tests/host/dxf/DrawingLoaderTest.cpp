#include "host/dxf/DrawingLoader.h"

#include "host/dxf/DxfDrawing.h"
#include "tests/host/dxf/DxfTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ky::dxf {
namespace {

// What a load gives, in one text: the notes, then the error or the drawing saved as it was read.
std::string outcome(const std::string& data, std::optional<EntityPieces> pieces) {
  DxfResult<DxfFile> file = readDxfFile(data);
  if (!file) return "unreadable " + file.error().text();
  DxfNotes notes;
  DxfResult<std::unique_ptr<KyDbDatabase>> database = DrawingLoader(file.value(), &notes, pieces).load();
  std::string text;
  for (const DxfError& note : notes) text += "note " + note.text() + "\n";
  if (!database) return text + "error " + database.error().text();
  DxfResult<std::string> saved = encodeDxfDrawing(*database.value(), SaveEncoding::AsRead);
  return text + (saved ? saved.value() : "unsaved " + saved.error().text());
}

// Every fixture, the refused ones included, and the corpus; of each ASCII one also a copy whose
// first SEQEND among the entities became a CIRCLE, which stops the load with an error there.
std::vector<std::string> drawings() {
  std::vector<std::string> drawings;
  for (const std::string& path : test::drawingFiles()) {
    std::string data = test::readBytes(path);
    std::size_t entities = data.find("ENTITIES");
    std::size_t seqend = data.find("SEQEND", entities == std::string::npos ? data.size() : entities);
    if (!isBinaryDxf(data) && seqend != std::string::npos) {
      std::string damaged = data;
      drawings.push_back(damaged.replace(seqend, 6, "CIRCLE"));
    }
    drawings.push_back(std::move(data));
  }
  return drawings;
}

// Read in batches that end at every entity, and on eight threads in pieces of a few entities,
// a drawing loads as in one piece: the same saved bytes, notes and first error.
TEST(DrawingLoaderTest, EntitiesReadOnThreadsLoadAsOnOne) {
  std::vector<std::string> all = drawings();
  ASSERT_FALSE(all.empty());
  for (std::size_t i = 0; i < all.size(); ++i) {
    std::string alone = outcome(all[i], std::nullopt);
    for (EntityPieces pieces : {EntityPieces{1, 1}, EntityPieces{8, 16}}) {
      // The drawings are too long to show; the first line that differs says enough.
      std::string threaded = outcome(all[i], pieces);
      auto [ours, theirs] = std::mismatch(threaded.begin(), threaded.end(), alone.begin(), alone.end());
      ASSERT_TRUE(ours == threaded.end() && theirs == alone.end())
          << "drawing " << i << " on " << pieces.threads << " threads in pieces of " << pieces.records
          << " differs from line " << std::count(alone.begin(), theirs, '\n') + 1 << ": "
          << std::string(ours, std::find(ours, threaded.end(), '\n')) << " | "
          << std::string(theirs, std::find(theirs, alone.end(), '\n'));
    }
  }
}

}  // namespace
}  // namespace ky::dxf
