#pragma once

// The module loaded as the host loads it, and what it showed since the last look.

#include <string>
#include <vector>

#include "host/win/WinTypes.h"

class LoadedModule {
 public:
  LoadedModule();
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
};

// The resource strings the module printed (by number, 0 for any other text), and the number of
// prompts, since the previous call.
struct CommandLine {
  std::vector<UINT> m_printed;
  int m_prompts = 0;
};
CommandLine TakeCommandLine();

std::vector<std::u16string> TakeAlerts();
