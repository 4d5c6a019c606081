#include "host/shell/DrawingFiles.h"

#include "host/db/FaultInjection.h"
#include "host/db/KyApDocManager.h"
#include "host/dxf/DxfDrawing.h"
#include "host/ed/kyedSelection.h"
#include "host/shell/SampleDrawing.h"
#include "host/shell/ScriptText.h"

namespace ky::shell {
namespace {

using Opened = ky::dxf::DxfResult<std::unique_ptr<KyDbDatabase>>;

// One document is current at a time: the new drawing replaces the open one.
Problem makeCurrent(Opened opened, std::string_view name) {
  if (!opened) return "a DXF drawing that can be read (" + std::string(name) + ": " + opened.error().text() + ")";
  opened.value()->setFileName(fromUtf8(name).value_or(u""));
  KyApDocManager* documents = kyDocManagerPtr();
  ky::ed::setPickfirst({});
  while (KyApDocument* open = documents->curDocument()) documents->closeDocument(open);
  documents->addDocument(std::move(opened.value()));
  return {};
}

}  // namespace

Problem openDrawingFile(const std::string& path) {
  ky::db::HostWorkScope hostWork;
  return makeCurrent(ky::dxf::openDxfDrawing(path), path);
}

Problem openSampleDrawing() {
  ky::db::HostWorkScope hostWork;
  return makeCurrent(ky::dxf::readDxfDrawing(sampleDrawing()), "sample.dxf");
}

Problem saveDrawingFile(const std::string& path) {
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (!document) return "an open drawing (none is open)";
  ky::db::HostWorkScope hostWork;
  if (auto error = ky::dxf::saveDxfDrawing(*document->database(), path))
    return "a drawing file that can be written (" + error->text() + ")";
  return {};
}

}  // namespace ky::shell
