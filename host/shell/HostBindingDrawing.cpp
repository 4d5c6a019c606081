// The drawing side of the binding: drawings opened and saved, entities read through the
// database, the pickfirst set, planned faults, and the module's exported entry.

#include <dlfcn.h>

#include <functional>

#include "host/db/FaultInjection.h"
#include "host/db/KyApDocManager.h"
#include "host/dxf/DxfDrawing.h"
#include "host/ed/kyedSelection.h"
#include "host/shell/DrawingFiles.h"
#include "host/shell/EntityReader.h"
#include "host/shell/HostBinding.h"

namespace ky::shell {
namespace {

// Worded as the thing that was expected, as the other problems returned here are.
const char* const kNoDrawingOpen = "an open drawing (none is open)";

// Asked anew on each call, since opening a drawing replaces the current document; null when there
// is no document or it has no database.
KyDbDatabase* currentDatabase() {
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->database() : nullptr;
}

// Writes the whole drawing as DXF in memory and hashes the text, so its cost grows with the
// drawing. std::hash values are comparable only within one run of the program.
std::size_t drawingDigest(const KyDbDatabase& database) {
  return std::hash<std::string>()(ky::dxf::writeDxfDrawing(database));
}

}  // namespace

Problem HostBinding::openDrawing(std::string_view path) {
  Problem problem = openDrawingFile(std::string(path));
  // Only a successful open moves the kept mark; after a failure the previous mark still stands.
  if (problem.empty()) noteDrawingKept();
  return problem;
}

Problem HostBinding::saveDrawing(std::string_view path, SaveAs encoding) {
  Problem problem = saveDrawingFile(std::string(path), encoding);
  if (problem.empty()) noteDrawingKept();
  return problem;
}

Problem HostBinding::openSample() {
  Problem problem = openSampleDrawing();
  if (problem.empty()) noteDrawingKept();
  return problem;
}

void HostBinding::noteDrawingKept() {
  KyDbDatabase* database = currentDatabase();
  if (!database) return;
  m_keptChange = database->changeCount();
  // The digest is taken only while contents are compared, so compareDrawingContents has to be
  // called before the drawing is opened for drawingModified to have something to compare with.
  if (m_compareContents) m_keptDigest = drawingDigest(*database);
}

// The change count moves on any write, a rolled-back one included, so a drawing that moved is
// compared with the one kept when there is one.
bool HostBinding::drawingModified() {
  KyDbDatabase* database = currentDatabase();
  if (!database || database->changeCount() == m_keptChange) return false;
  if (!m_compareContents || drawingDigest(*database) != m_keptDigest) return true;
  // The contents are the same, so the mark moves up to the present count, and the next call
  // answers without writing the drawing again. With a kept count of 10 and a rolled-back write
  // that moved it to 12, the first call compares digests and keeps 12.
  m_keptChange = database->changeCount();
  return false;
}

Problem HostBinding::selectObjects(const std::vector<std::uint64_t>& handles) {
  std::vector<std::u16string> texts;
  for (std::uint64_t handle : handles) texts.push_back(KyDbHandle(handle).wideText());
  // An empty message means that the selection was set; otherwise it becomes the detail in
  // brackets.
  std::string message = ky::ed::setPickfirstByHandles(texts);
  return message.empty() ? Problem() : "entities of the drawing (" + message + ")";
}

Problem HostBinding::editObject(std::uint64_t handle) {
  KyDbDatabase* database = currentDatabase();
  if (!database) return kNoDrawingOpen;
  KyDbObjectId id;
  if (Problem problem = editTarget(*database, handle, id); !problem.empty()) return problem;
  // RTLD_NOLOAD gives a handle only if the module is already loaded, so editing never loads it as
  // a side effect.
  void* module = m_loadedModule.empty() ? nullptr : dlopen(m_loadedModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
  using EditObject = void (*)(const KyDbObjectId*);
  auto edit = module ? reinterpret_cast<EditObject>(dlsym(module, "KyEAttEditObject")) : nullptr;
  // dlopen added a reference even with RTLD_NOLOAD, and this gives it back. The function pointer
  // stays usable only because the module's own load still holds it in memory.
  if (module) dlclose(module);
  // Answers both for no loaded module and for one without this export.
  if (!edit) return "a loaded module that exports KyEAttEditObject";
  // The module gets the address of a local, which is valid only until this call returns.
  edit(&id);
  return {};
}

Problem HostBinding::planFault(std::string_view call, std::uint64_t handle, int status, int callsToPass) {
  auto hostCall = ky::db::hostCallFromName(call);
  // An unknown call name is answered with the list of names that are accepted, and nothing is
  // planned.
  if (!hostCall) return "a host call: " + ky::db::hostCallNames();
  ky::db::planFault(*hostCall, KyDbHandle(handle), static_cast<Qarn::ErrorStatus>(status), callsToPass);
  return {};
}

PropertyReading HostBinding::entityProperty(std::uint64_t handle, Property property) {
  KyDbDatabase* database = currentDatabase();
  if (!database) return {std::nullopt, kNoDrawingOpen};
  return readEntityProperty(*database, handle, property);
}

// With no drawing open, no object exists; this is an answer and not a problem, unlike in
// entityProperty.
bool HostBinding::objectExists(std::uint64_t handle) {
  KyDbDatabase* database = currentDatabase();
  return database && objectExistsIn(*database, handle);
}

std::vector<EntityDump> HostBinding::blockReferences() {
  KyDbDatabase* database = currentDatabase();
  return database ? dumpBlockReferences(*database) : std::vector<EntityDump>();
}

}  // namespace ky::shell
