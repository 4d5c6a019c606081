#include "host/rx/ModuleLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <system_error>

#include "host/rx/RxText.h"

namespace ky::rx {

std::string canonicalModulePath(const KyChar* fileName) {
  std::string given = toUtf8(fileName);
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(given, error);
  if (error) return given;
  std::filesystem::path path = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.string() : path.string();
}

ModuleLibrary::~ModuleLibrary() {
  if (m_handle != nullptr) dlclose(m_handle);
}

bool ModuleLibrary::open(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    m_error = path + ": no such module file";
    return false;
  }
  m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (m_handle == nullptr) {
    const char* reason = dlerror();
    m_error = path + ": cannot load the module: " + (reason != nullptr ? reason : "unknown reason");
    return false;
  }
  return true;
}

void* ModuleLibrary::symbol(const char* name) const {
  if (m_handle == nullptr) return nullptr;
  void* address = dlsym(m_handle, name);
  if (address == nullptr) return nullptr;
  link_map* own = nullptr;
  link_map* definer = nullptr;
  Dl_info info;
  if (dlinfo(m_handle, RTLD_DI_LINKMAP, &own) != 0) return nullptr;
  if (dladdr1(address, &info, reinterpret_cast<void**>(&definer), RTLD_DL_LINKMAP) == 0) return nullptr;
  return definer == own ? address : nullptr;
}

}  // namespace ky::rx
