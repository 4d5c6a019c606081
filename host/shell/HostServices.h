#pragma once

// What the session runner asks of the host: the top-level actions of a script and the state that
// assertions and dumps read. The program's implementation goes through the host layers' own
// interfaces only, so a script sees the drawing and the dialog exactly as the module leaves them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/shell/EntityProperty.h"
#include "host/shell/ScriptLine.h"

struct HWND__;
typedef HWND__* HWND;

namespace ky::shell {

// Empty when the action succeeded, else what went wrong, for the script error.
using Problem = std::string;

enum class RowColor { Plain, Red, Other };

struct ListRow {
  std::vector<std::u16string> cells;
  RowColor color = RowColor::Plain;
};

// A control as a person sees it. `entries` are a combo box's items or a tab control's captions;
// `rows` a list's rows; `selection` the selected entry or row, -1 for none.
struct ControlState {
  ControlRef ref;
  std::string kind;  // "button", "check box", "edit", "static", "list", "combo box", "tab", ...
  std::u16string text;
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  bool focused = false;
  std::u16string tip;
  int selection = -1;
  std::vector<std::u16string> entries;
  std::vector<ListRow> rows;
};

struct PropertyReading {
  std::optional<std::u16string> value;  // written as the script language writes it
  std::string missing;                  // why there is no value
};

// One entity of `dump drawing`: its type, handle and properties as name and written value.
struct EntityDump {
  std::string type;
  std::uint64_t handle = 0;
  std::vector<std::pair<std::string, std::u16string>> properties;
  std::vector<EntityDump> children;  // the attributes of a block reference
};

// The records kept since the previous check of each kind.
enum class EventLog { Printed, Alerts, Messages, Help };

class HostServices {
 public:
  virtual ~HostServices() = default;

  virtual Problem runCommand(std::string_view name) = 0;
  virtual Problem editObject(std::uint64_t handle) = 0;
  virtual Problem loadModule(std::string_view path) = 0;  // empty: the module beside the program
  virtual Problem unloadModule() = 0;
  virtual Problem openDrawing(std::string_view path) = 0;
  virtual Problem saveDrawing(std::string_view path, SaveAs encoding) = 0;
  virtual Problem openSample() = 0;
  virtual Problem selectObjects(const std::vector<std::uint64_t>& handles) = 0;
  virtual Problem setVariable(std::string_view name, const Value& value) = 0;
  virtual Problem planFault(std::string_view call, std::uint64_t handle, int status, int callsToPass) = 0;
  // Writes a picture of the drawing or of the open dialog, SVG or PNG by the file's extension.
  virtual Problem renderPicture(PictureKind kind, std::string_view path) = 0;

  virtual bool dialogOpen() = 0;
  virtual HWND controlWindow(const ControlRef& ref) = 0;
  virtual std::optional<ControlState> control(const ControlRef& ref) = 0;
  virtual std::vector<ControlState> dialogControls() = 0;
  virtual std::optional<int> activeTab() = 0;

  virtual PropertyReading entityProperty(std::uint64_t handle, Property property) = 0;
  virtual bool objectExists(std::uint64_t handle) = 0;
  virtual std::optional<std::u16string> variable(std::string_view name) = 0;
  virtual std::optional<std::u16string> resourceString(int id) = 0;
  virtual std::vector<EntityDump> blockReferences() = 0;

  // The texts recorded since the previous take of that log, which empties it.
  virtual std::vector<std::u16string> takeEvents(EventLog log) = 0;

  // Whether the drawing differs from what was last opened or saved.
  virtual bool drawingModified() = 0;
  // The time until the next timer of the window layer falls due; nothing when none runs.
  virtual std::optional<int> millisecondsToNextTimer() = 0;
};

}  // namespace ky::shell
