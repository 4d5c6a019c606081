/*
 * Implements the platform's library calls over dlopen. LoadLibrary turns a name into a canonical
 * path, reuses a module already loaded from that path, or else opens it, fetches its resource
 * table and runs its DllMain; FreeLibrary undoes this when the last reference goes. The list of
 * loaded modules serves both reuse and lookup by name. Failures leave an error code and a readable
 * loader message.
 */
#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "host/win/CString.h"
#include "host/win/Module.h"

namespace fs = std::filesystem;
using namespace ky::win;

namespace {

DWORD g_lastError = ERROR_SUCCESS;
std::string g_loaderMessage;

// A module's notification entry, called on attach and detach as the platform's loader does.
using DllMainFunction = BOOL (*)(HINSTANCE, DWORD, LPVOID);
constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

// Only the library's own entry counts: dlsym would also find one in a library it depends on.
DllMainFunction ownDllMain(void* library, const std::string& path) {
  void* symbol = dlsym(library, "DllMain");
  Dl_info info{};
  if (!symbol || !dladdr(symbol, &info) || !info.dli_fname) return nullptr;
  std::error_code error;
  // `path` has to be canonical already, or a symbolic link would make the library's own entry look
  // foreign. If resolving fails, the result is empty and matches nothing.
  if (fs::canonical(info.dli_fname, error).string() != path) return nullptr;
  return reinterpret_cast<DllMainFunction>(symbol);
}

std::vector<HINSTANCE>& loaded() {
  static std::vector<HINSTANCE> modules;
  return modules;
}

int addDirectory(dl_phdr_info* info, size_t, void* out) {
  // The program itself is listed with an empty name, so only absolute paths are taken; returning 0
  // keeps the iteration going.
  if (info->dlpi_name && info->dlpi_name[0] == '/')
    static_cast<std::vector<fs::path>*>(out)->push_back(fs::path(info->dlpi_name).parent_path());
  return 0;
}

// Beside the program first, then beside every module already loaded.
std::vector<fs::path> searchDirectories() {
  std::vector<fs::path> directories;
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) directories.push_back(program.parent_path());
  dl_iterate_phdr(addDirectory, &directories);
  return directories;
}

// The platform's "X.dll" is a shared library here: "X.dll" itself, "libX.so" or "X.so".
std::vector<std::string> candidateNames(const std::string& name) {
  std::vector<std::string> names{name};
  std::string stem = name;
  // "KyRes.dll" yields "KyRes.dll", "libKyRes.so" and "KyRes.so". A mixed-case ending such as
  // ".Dll" is not stripped.
  if (stem.size() > 4 && (stem.ends_with(".dll") || stem.ends_with(".DLL"))) stem.resize(stem.size() - 4);
  names.push_back("lib" + stem + ".so");
  names.push_back(stem + ".so");
  return names;
}

std::string findLibrary(const std::string& name) {
  // A name with a slash is used as given, with no other spellings tried. Otherwise the directory
  // outranks the spelling: "X.so" beside the program wins over "X.dll" beside a loaded module.
  if (name.find('/') != std::string::npos) return fs::exists(name) ? name : std::string();
  for (const fs::path& directory : searchDirectories())
    for (const std::string& candidate : candidateNames(name))
      if (fs::exists(directory / candidate)) return (directory / candidate).string();
  return {};
}

}  // namespace

HMODULE LoadLibrary(LPCTSTR fileName) {
  std::string name = toUtf8(fileName ? fileName : u"");
  std::string path = findLibrary(name);
  if (path.empty()) {
    g_loaderMessage = name + ": not found beside the program or any loaded module";
    return SetLastError(ERROR_MOD_NOT_FOUND), nullptr;
  }
  path = fs::canonical(path).string();
  // Comparing canonical paths lets different spellings of one file share a module and its
  // reference count.
  for (HINSTANCE module : loaded())
    if (module->path == path) return ++module->references, module;
  // RTLD_NOW makes unresolved symbols fail here instead of at a first call; RTLD_LOCAL keeps the
  // library's symbols out of later lookups by others.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    g_loaderMessage = why ? why : path + ": cannot be loaded";
    return SetLastError(ERROR_BAD_EXE_FORMAT), nullptr;
  }
  auto* module = new HINSTANCE__{path, fileName, library, nullptr, 1};
  // The resources are attached before DllMain runs, so the entry can already use them through its
  // handle. A library without the symbol keeps a null table.
  if (auto table = reinterpret_cast<ResourceTableFunction>(dlsym(library, kResourceTableSymbol)))
    module->resources = table();
  if (DllMainFunction entry = ownDllMain(library, path); entry && !entry(module, kProcessAttach, nullptr)) {
    g_loaderMessage = path + ": its initialisation failed";
    dlclose(library);
    delete module;
    return SetLastError(ERROR_DLL_INIT_FAILED), nullptr;
  }
  // The module is listed only once its entry has accepted the attach, so a failed one is never
  // found again.
  loaded().push_back(module);
  g_loaderMessage.clear();
  SetLastError(ERROR_SUCCESS);
  return module;
}

BOOL FreeLibrary(HMODULE module) {
  if (!module || module == programModule()) return FALSE;
  if (--module->references > 0) return TRUE;
  auto& modules = loaded();
  modules.erase(std::remove(modules.begin(), modules.end(), module), modules.end());
  // The detach call needs the code still mapped, so dlclose comes after it. The resource table
  // goes with the library, and pointers into it must not be used afterwards.
  if (DllMainFunction entry = module->library ? ownDllMain(module->library, module->path) : nullptr)
    entry(module, kProcessDetach, nullptr);
  if (module->library) dlclose(module->library);
  delete module;
  return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  void* library = module ? module->library : nullptr;
  void* symbol = library && name ? dlsym(library, name) : nullptr;
  if (!symbol) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandle(LPCTSTR moduleName) {
  if (!moduleName) return programModule();
  // The match is exact, against the name given when the module was first loaded.
  for (HINSTANCE module : loaded())
    if (module->name == moduleName) return module;
  return nullptr;
}

DWORD GetModuleFileName(HMODULE module, LPTSTR buffer, DWORD size) {
  std::error_code error;
  std::string path =
      module && !module->path.empty() ? module->path : fs::read_symlink("/proc/self/exe", error).string();
  std::u16string wide = fromUtf8(path);
  if (size == 0) return 0;
  // One place is kept for the terminator: "/opt/app" with a size of 5 is cut to "/opt" and returns
  // 4.
  size_t count = std::min<size_t>(wide.size(), size - 1);
  std::copy_n(wide.data(), count, buffer);
  buffer[count] = 0;
  return static_cast<DWORD>(count);
}

namespace ky::win {

std::string lastLoaderMessage() { return g_loaderMessage; }

}  // namespace ky::win

DWORD GetLastError() { return g_lastError; }
void SetLastError(DWORD error) { g_lastError = error; }
