#pragma once

// What the editor shows a person (the command line, alerts, help) goes to the page's log as it
// happens, and on to the console as well.

#include "host/ed/EditorTranscript.h"
#include "host/serve/PageState.h"

namespace ky::serve {

class PageEcho final : public ky::ed::EditorEcho {
 public:
  PageEcho(PageState& state, ky::ed::EditorEcho& console) : m_state(state), m_console(console) {}

  void commandLine(const ky::ed::CommandLineEntry& entry) override;
  void alert(std::u16string_view text) override;
  void help(const ky::ed::HelpRequest& request) override;

 private:
  PageState& m_state;
  ky::ed::EditorEcho& m_console;
};

}  // namespace ky::serve
