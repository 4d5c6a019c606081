/*
 * Opens a DXF file or the built-in sample as the current document, and saves the current document.
 * Both ways of opening end in makeCurrent, and the database calls run as host work. The returned
 * Problem is empty on success; otherwise it names what was needed, with the cause in parentheses.
 */
#include "host/shell/DrawingFiles.h"

#include "host/db/FaultInjection.h"
#include "host/db/KyApDocManager.h"
#include "host/dxf/DxfDrawing.h"
#include "host/ed/kyedSelection.h"
#include "host/shell/SampleDrawing.h"
#include "host/shell/ScriptText.h"

#include <iostream>

namespace ky::shell {
namespace {

using Opened = ky::dxf::DxfResult<std::unique_ptr<KyDbDatabase>>;

void tellNotes(const ky::dxf::DxfNotes& notes, std::string_view name) {
  for (const ky::dxf::DxfError& note : notes) std::cerr << "kyhost: " << name << ": " << note.text() << "\n";
}

ky::dxf::SaveEncoding encodingOf(SaveAs encoding) {
  switch (encoding) {
    case SaveAs::AsRead:
      return ky::dxf::SaveEncoding::AsRead;
    case SaveAs::Ascii:
      return ky::dxf::SaveEncoding::Ascii;
    case SaveAs::Binary:
      return ky::dxf::SaveEncoding::Binary;
  }
  return ky::dxf::SaveEncoding::AsRead;
}

// One document is current at a time: the new drawing replaces the open one.
Problem makeCurrent(Opened opened, std::string_view name) {
  // A failed read returns before anything is closed, so the drawing that was open stays open.
  if (!opened) return "a DXF drawing that can be read (" + std::string(name) + ": " + opened.error().text() + ")";
  opened.value()->setFileName(fromUtf8(name).value_or(u""));
  KyApDocManager* documents = kyDocManagerPtr();
  // The selection is emptied before the documents close, so that it does not refer to objects of a
  // closed drawing.
  ky::ed::setPickfirst({});
  while (KyApDocument* open = documents->curDocument()) documents->closeDocument(open);
  documents->addDocument(std::move(opened.value()));
  return {};
}

}  // namespace

Problem openDrawingFile(const std::string& path) {
  ky::db::HostWorkScope hostWork;
  ky::dxf::DxfNotes notes;
  Opened opened = ky::dxf::openDxfDrawing(path, &notes);
  // Told before the result is looked at, so the notes appear even when the drawing cannot be
  // opened.
  tellNotes(notes, path);
  return makeCurrent(std::move(opened), path);
}

Problem openSampleDrawing() {
  ky::db::HostWorkScope hostWork;
  return makeCurrent(ky::dxf::readDxfDrawing(sampleDrawing()), "sample.dxf");
}

Problem saveDrawingFile(const std::string& path, SaveAs encoding) {
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  if (!document) return "an open drawing (none is open)";
  ky::db::HostWorkScope hostWork;
  // A result that tests true here is an error, not a success.
  if (auto error = ky::dxf::saveDxfDrawing(*document->database(), path, encodingOf(encoding)))
    return "a drawing file that can be written (" + error->text() + ")";
  return {};
}

}  // namespace ky::shell
