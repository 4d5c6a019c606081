#pragma once

// One shared library opened for the dynamic linker, closed again unless released to it.

#include <string>

#include "host/rx/rxdefs.h"

namespace ky::rx {

// The absolute, normalised UTF-8 path under which a module is known, so that two spellings of
// one file name the same module.
std::string canonicalModulePath(const KyChar* fileName);

class ModuleLibrary {
 public:
  ModuleLibrary() = default;
  explicit ModuleLibrary(void* handle) : m_handle(handle) {}
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;
  ~ModuleLibrary();

  bool open(const std::string& path);

  // The address of an export defined by this library itself (not by one it depends on), or null.
  void* symbol(const char* name) const;

  void* handle() const { return m_handle; }
  const std::string& error() const { return m_error; }

  // Leaves the library open when this object goes away.
  void release() { m_handle = nullptr; }

 private:
  void* m_handle = nullptr;
  std::string m_error;
};

}  // namespace ky::rx
