/*
 * Wraps one shared library: open() loads it, symbol() looks up its exports, and the destructor
 * frees a handle still held. Paths are made canonical so that different spellings of one file
 * compare equal.
 */
#include "host/rx/ModuleLibrary.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "host/win/CString.h"
#include "host/win/ResourceModule.h"

namespace ky::rx {
namespace {

std::string canonical(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return path;
  // Accepts a path whose last parts do not exist; on an error the absolute form is used instead.
  std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.string() : resolved.string();
}

}  // namespace

std::string canonicalModulePath(const KyChar* fileName) { return canonical(win::toUtf8(fileName)); }

ModuleLibrary::~ModuleLibrary() {
  if (m_module != nullptr) FreeLibrary(m_module);
}

bool ModuleLibrary::open(const KyChar* fileName) {
  dlerror();  // so that a reason read below is this load's
  m_module = LoadLibrary(fileName);
  if (m_module != nullptr) return true;
  const char* reason = dlerror();
  std::string name = win::toUtf8(fileName);
  std::error_code error;
  bool isPath = name.find('/') != std::string::npos;
  // A path is checked on disk. A bare name, which the loader searches for itself, counts as
  // missing only when dlerror gave no reason.
  if (isPath ? !std::filesystem::exists(name, error) : reason == nullptr) {
    m_error = name + ": no such module file";
  } else {
    m_error = name + ": cannot load the module: " + (reason != nullptr ? reason : "the platform refused it");
  }
  return false;
}

std::string ModuleLibrary::path() const {
  KyChar buffer[4096];
  DWORD length = GetModuleFileName(m_module, buffer, DWORD(std::size(buffer)));
  return canonical(win::toUtf8(std::u16string_view(buffer, length)));
}

void* ModuleLibrary::symbol(const char* name) const {
  if (m_module == nullptr) return nullptr;
  void* address = reinterpret_cast<void*>(GetProcAddress(m_module, name));
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return nullptr;
  // A lookup can also find a symbol in a library this one depends on, so the address is accepted
  // only if it lies in this module's own file.
  return canonical(info.dli_fname) == path() ? address : nullptr;
}

}  // namespace ky::rx
