#pragma once

// One module opened for the dynamic linker through the platform's module loading (so that the
// module finds its resource module beside it), closed again unless released to the linker.

#include <string>

#include "host/rx/rxdefs.h"
#include "host/win/WinTypes.h"

namespace ky::rx {

// The absolute, normalised UTF-8 path of a module file, so that two spellings of one file name
// the same module.
std::string canonicalModulePath(const KyChar* fileName);

class ModuleLibrary {
 public:
  ModuleLibrary() = default;
  explicit ModuleLibrary(HMODULE module) : m_module(module) {}
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;
  ~ModuleLibrary();

  // Loads `fileName` (a path, or a bare name looked for as the platform does).
  bool open(const KyChar* fileName);

  // The address of an export defined by this module itself (not by one it depends on), or null.
  void* symbol(const char* name) const;

  HMODULE module() const { return m_module; }
  // The module's file, as the linker names it in messages.
  std::string path() const;
  const std::string& error() const { return m_error; }

  // Leaves the module loaded when this object goes away.
  void release() { m_module = nullptr; }

 private:
  HMODULE m_module = nullptr;
  std::string m_error;
};

}  // namespace ky::rx
