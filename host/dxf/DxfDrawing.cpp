#include "host/dxf/DxfDrawing.h"

#include "host/dxf/AtomicFile.h"
#include "host/dxf/DrawingLoader.h"
#include "host/dxf/DrawingWriter.h"

namespace ky::dxf {

DxfResult<std::unique_ptr<KyDbDatabase>> readDxfDrawing(std::string_view data) {
  DxfResult<DxfFile> file = readDxfFile(data);
  if (!file) return file.error();
  return DrawingLoader(file.value()).load();
}

DxfResult<std::unique_ptr<KyDbDatabase>> openDxfDrawing(const std::string& path) {
  DxfResult<std::string> data = readWholeFile(path);
  if (!data) return data.error();
  DxfResult<std::unique_ptr<KyDbDatabase>> database = readDxfDrawing(data.value());
  if (!database) {
    DxfError error = database.error();
    error.message = path + ": " + error.message;
    return error;
  }
  database.value()->setFileName(KyString(toUtf16(path)));
  return database;
}

std::string writeDxfDrawing(const KyDbDatabase& database) { return DrawingWriter(database).write(); }

std::optional<DxfError> saveDxfDrawing(const KyDbDatabase& database, const std::string& path) {
  return replaceFileAtomically(path, writeDxfDrawing(database));
}

}  // namespace ky::dxf
