#include "host/dxf/DxfDrawing.h"

#include "host/dxf/AtomicFile.h"
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"
#include "host/dxf/DxfStructureCheck.h"

namespace ky::dxf {

namespace {

Encoding encodingFor(const KyDbDatabase& database, SaveEncoding encoding) {
  switch (encoding) {
    case SaveEncoding::AsRead:
      return database.fileLayout().encoding == db::FileEncoding::Binary ? Encoding::Binary : Encoding::Ascii;
    case SaveEncoding::Ascii:
      return Encoding::Ascii;
    case SaveEncoding::Binary:
      return Encoding::Binary;
  }
  return Encoding::Ascii;
}

// The groups hold copies of the file's values, so its bytes are given back as they are read and
// freed before the database. They go before the structure check: given back on a thread beside
// it, the pages of a big file held up the check's own page faults.
DxfResult<DxfFile> readDxfFileAt(const std::string& path) {
  DxfResult<FileBytes> data = readWholeFile(path);
  if (!data) return data.error();
  DxfResult<DxfFile> file = parseDxfFile(data.value().view(), AfterReading::GiveBack);
  data.value().release();
  if (!file) return file;
  if (std::optional<DxfError> error = checkStructure(file.value())) return *error;
  return file;
}

}  // namespace

DxfResult<std::unique_ptr<KyDbDatabase>> readDxfDrawing(std::string_view data, DxfNotes* notes) {
  DxfResult<DxfFile> file = readDxfFile(data);
  if (!file) return file.error();
  return DrawingLoader(file.value(), notes).load();
}

DxfResult<std::unique_ptr<KyDbDatabase>> openDxfDrawing(const std::string& path, DxfNotes* notes) {
  DxfResult<DxfFile> file = readDxfFileAt(path);
  if (!file) return file.error();
  DxfResult<std::unique_ptr<KyDbDatabase>> database = DrawingLoader(file.value(), notes).load();
  if (!database) return database;
  database.value()->setFileName(KyString(toUtf16(path)));
  return database;
}

DxfResult<std::string> encodeDxfDrawing(const KyDbDatabase& database, SaveEncoding encoding) {
  return DrawingWriter(database, encodingFor(database, encoding)).write();
}

std::string writeDxfDrawing(const KyDbDatabase& database) {
  return std::move(DrawingWriter(database, Encoding::Ascii).write().value());
}

// The file is written while it is made; only when its header no longer fits is it made again whole.
std::optional<DxfError> saveDxfDrawing(const KyDbDatabase& database, const std::string& path, SaveEncoding encoding) {
  Encoding chosen = encodingFor(database, encoding);
  auto failed = [&](DxfError error) -> std::optional<DxfError> {
    error.message = "cannot save " + path + ": " + error.message;
    return error;
  };
  return replaceFileAtomically(path, [&](FileSink& sink) -> std::optional<DxfError> {
    DxfResult<bool> streamed = DrawingWriter(database, chosen).writeTo(sink);
    if (!streamed) return failed(streamed.error());
    if (streamed.value()) return std::nullopt;
    DxfResult<std::vector<std::string>> whole = DrawingWriter(database, chosen).writeParts();
    if (!whole) return failed(whole.error());
    if (sink.restart()) {
      for (const std::string& part : whole.value()) sink.write(part);
    }
    return std::nullopt;
  });
}

}  // namespace ky::dxf
