#pragma once

// What the editor shows outside drawings: the command line, alerts, help and display refreshes.

#include <cstdint>
#include <string>
#include <string_view>

#include "host/ed/kyedResbuf.h"

// Prints on the command line, printf-style (%s takes a wide string). Answers the number of
// characters printed.
int kyutPrintf(const KyChar* format, ...);

// Shows a modal alert with an OK button. The host dismisses it at once without taking input.
int kyedAlert(const KyChar* string);

// Opens help on `topic` of `fileName` (empty or null: the host's help file). RTERROR for a null
// topic.
int kyedHelp(const KyChar* fileName, const KyChar* topic, int command);

// Registers the help that pressing help on the command `functionName` opens. RTERROR for an
// empty function name.
int kyedSetFunHelp(const KyChar* functionName, const KyChar* helpFile, const KyChar* topic, int command);

// Redraws the drawing's display after changes.
void kyedUpdateDisplay();

namespace ky::ed {

// Opens the help registered for a command (case does not matter); false when it has none.
bool openFunctionHelp(std::u16string_view commandName);

// Marks the command `globalName` as running while it lives, so that help pressed at one of its
// prompts opens the help registered for it; a command run inside another one hands the mark
// back when it ends.
class RunningCommand {
 public:
  explicit RunningCommand(std::u16string_view globalName);
  ~RunningCommand();
  RunningCommand(const RunningCommand&) = delete;
  RunningCommand& operator=(const RunningCommand&) = delete;

 private:
  std::u16string m_outer;
};

// Opens the help of the running command; false when none runs or it has no help.
bool openRunningCommandHelp();

// How often the display was redrawn, so that a renderer or a test can tell that it was.
std::uint64_t displayUpdateCount();

}  // namespace ky::ed
