#pragma once

// The session runner's view of the real host: every call goes through the host layers' own
// interfaces (the command stack, the dynamic linker, the system variables, the editor's
// transcript, the drawing database and the window layer), never through a module's internals.

#include <string>

#include "host/shell/HostServices.h"

namespace ky::shell {

class HostBinding final : public HostServices {
 public:
  // `defaultModule` is what `module load` without a path loads.
  explicit HostBinding(std::string defaultModule);
  ~HostBinding() override;
  HostBinding(const HostBinding&) = delete;
  HostBinding& operator=(const HostBinding&) = delete;

  // Makes drawingModified exact, at the cost of writing each drawing once more in memory when it
  // is opened or saved: for a person, who is asked before changes are lost. Without it a write
  // that was rolled back still counts as a change.
  void compareDrawingContents() { m_compareContents = true; }

  Problem runCommand(std::string_view name) override;
  Problem editObject(std::uint64_t handle) override;
  Problem loadModule(std::string_view path) override;
  Problem unloadModule() override;
  Problem openDrawing(std::string_view path) override;
  Problem saveDrawing(std::string_view path, SaveAs encoding) override;
  Problem openSample() override;
  Problem selectObjects(const std::vector<std::uint64_t>& handles) override;
  Problem setVariable(std::string_view name, const Value& value) override;
  Problem planFault(std::string_view call, std::uint64_t handle, int status, int callsToPass) override;
  Problem renderPicture(PictureKind kind, std::string_view path) override;

  bool dialogOpen() override;
  HWND controlWindow(const ControlRef& ref) override;
  std::optional<ControlState> control(const ControlRef& ref) override;
  std::vector<ControlState> dialogControls() override;
  std::optional<int> activeTab() override;

  PropertyReading entityProperty(std::uint64_t handle, Property property) override;
  bool objectExists(std::uint64_t handle) override;
  std::optional<std::u16string> variable(std::string_view name) override;
  std::optional<std::u16string> resourceString(int id) override;
  std::vector<EntityDump> blockReferences() override;
  std::vector<std::u16string> takeEvents(EventLog log) override;
  bool drawingModified() override;
  std::optional<int> millisecondsToNextTimer() override;

 private:
  // Remembers the drawing as it is now as the one the file holds.
  void noteDrawingKept();

  std::string m_defaultModule;
  std::string m_loadedModule;
  std::vector<std::u16string> m_messages;  // message boxes since the previous check
  int m_messageObserver = 0;
  bool m_compareContents = false;
  std::uint64_t m_keptChange = 0;  // the database's change count when it last matched the file
  std::size_t m_keptDigest = 0;    // a digest of the drawing's DXF as last opened or saved
};

}  // namespace ky::shell
