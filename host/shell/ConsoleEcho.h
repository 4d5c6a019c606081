#pragma once

// Shows a person what the editor showed: the command line, alerts and help, as they happen.

#include <ostream>

#include "host/ed/EditorTranscript.h"

namespace ky::shell {

class ConsoleEcho final : public ky::ed::EditorEcho {
 public:
  explicit ConsoleEcho(std::ostream& out) : m_out(out) {}

  void commandLine(const ky::ed::CommandLineEntry& entry) override;
  void alert(std::u16string_view text) override;
  void help(const ky::ed::HelpRequest& request) override;

 private:
  std::ostream& m_out;
};

}  // namespace ky::shell
