/*
 * Loads and unloads the module through its entry point, and drains the editor transcript,
 * translating printed text back into resource numbers.
 */
#include "tests/eattedit/module/ModuleTestSupport.h"

#include <gtest/gtest.h>

#include "eattedit/module/Resources.h"
#include "host/ed/EditorTranscript.h"
#include "host/rx/rxdefs.h"

LoadedModule::LoadedModule() {
  EXPECT_EQ(kyrxEntryPoint(KyRx::kInitAppMsg, nullptr), KyRx::kRetOK);
  // Drops what loading itself showed, so a test sees just its own output.
  TakeCommandLine();
  TakeAlerts();
}

LoadedModule::~LoadedModule() { EXPECT_EQ(kyrxEntryPoint(KyRx::kUnloadAppMsg, nullptr), KyRx::kRetOK); }

CommandLine TakeCommandLine() {
  CommandLine seen;
  for (const ky::ed::CommandLineEntry& entry : ky::ed::editorTranscript().takeCommandLine()) {
    if (entry.kind == ky::ed::CommandLineKind::Prompt) {
      ++seen.m_prompts;
      continue;
    }
    // 0 also means "not found yet", so the lowest matching number wins; empty resources are passed
    // over and never match empty text.
    UINT number = 0;
    for (UINT id = 11; id <= 50 && number == 0; ++id) {
      if (!LoadResourceText(id).IsEmpty() && LoadResourceText(id).str() == entry.text) number = id;
    }
    seen.m_printed.push_back(number);
  }
  return seen;
}

std::vector<std::u16string> TakeAlerts() { return ky::ed::editorTranscript().takeAlerts(); }
