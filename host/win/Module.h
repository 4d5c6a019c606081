#pragma once

// The module object behind every HINSTANCE: a loaded shared library, or a table of resources
// registered from memory.

#include <string>

#include "host/win/ResourceModule.h"

struct HINSTANCE__ {
  std::string path;         // the file loaded, empty for the program and for tables in memory
  std::u16string name;      // the name it was asked for
  void* library = nullptr;  // the dynamic loader's handle
  const ky::win::ResourceTable* resources = nullptr;
  int references = 1;
};
