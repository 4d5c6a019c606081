/*
 * Keeps a list of loaded modules, each with its path and handle, and talks to them through their
 * exported entry point. loadModule opens the library, checks its exports and version, lists it and
 * sends the init message; unloadModule sends the unload message, then removes the entry. During
 * both calls a local ModuleLibrary holds the handle and frees it on return unless release() was
 * called. Failures pass through fail(), which keeps the message for lastError().
 */
#include "host/rx/KyRxDynamicLinker.h"

#include <algorithm>

#include "host/rx/ModuleLibrary.h"
#include "host/win/CString.h"
#include "host/win/ResourceModule.h"

namespace {

std::string versionText(std::uint32_t version) {
  // The upper 16 bits are the major number and the lower 16 the minor: 0x00020005 gives "2.5".
  return std::to_string(version >> 16) + "." + std::to_string(version & 0xFFFF);
}

bool offersVersion(std::uint32_t wanted) {
  // The major numbers must match and the wanted minor may not exceed the host's: a host at 2.3
  // would accept 2.0 to 2.3, but not 2.4 or 1.9.
  return (wanted >> 16) == (KyRx::kApiVersion >> 16) && (wanted & 0xFFFF) <= (KyRx::kApiVersion & 0xFFFF);
}

}  // namespace

KYRX_DEFINE_MEMBERS(KyRxDynamicLinker, KyRxObject)

bool KyRxDynamicLinker::unlockApplication(void* appId) const { return knows(appId); }

bool KyRxDynamicLinker::registerAppMDIAware(void* appId) const { return knows(appId); }

bool KyRxDynamicLinker::knows(void* appId) const {
  return appId != nullptr &&
         std::any_of(m_modules.begin(), m_modules.end(), [appId](const Module& m) { return m.module == appId; });
}

std::vector<KyRxDynamicLinker::Module>::const_iterator KyRxDynamicLinker::find(const KyChar* fileName) const {
  if (fileName == nullptr || *fileName == u'\0') return m_modules.end();
  std::u16string_view name(fileName);
  // A name with a slash is compared by canonical path. A bare name is resolved by GetModuleHandle,
  // and the handle counts only if it is in m_modules.
  if (name.find(u'/') != std::u16string_view::npos) {
    std::string path = ky::rx::canonicalModulePath(fileName);
    return std::find_if(m_modules.begin(), m_modules.end(), [&path](const Module& m) { return m.path == path; });
  }
  HMODULE module = GetModuleHandle(fileName);
  return std::find_if(m_modules.begin(), m_modules.end(),
                      [module](const Module& m) { return module != nullptr && m.module == module; });
}

void KyRxDynamicLinker::forget(HMODULE module) {
  std::erase_if(m_modules, [module](const Module& m) { return m.module == module; });
}

bool KyRxDynamicLinker::fail(std::string message) {
  m_lastError = std::move(message);
  return false;
}

bool KyRxDynamicLinker::isModuleLoaded(const KyChar* fileName) const { return find(fileName) != m_modules.end(); }

bool KyRxDynamicLinker::loadModule(const KyChar* fileName) {
  if (fileName == nullptr || *fileName == u'\0') return fail("no module file given");
  if (auto loaded = find(fileName); loaded != m_modules.end()) return fail(loaded->path + ": module already loaded");
  ky::rx::ModuleLibrary library;
  if (!library.open(fileName)) return fail(library.error());
  std::string path = library.path();
  auto getVersion = reinterpret_cast<KyRxGetApiVersionFn>(library.symbol("kyrxGetApiVersion"));
  auto entryPoint = reinterpret_cast<KyRxEntryPointFn>(library.symbol("kyrxEntryPoint"));
  if (getVersion == nullptr) return fail(path + ": the module does not export kyrxGetApiVersion");
  if (entryPoint == nullptr) return fail(path + ": the module does not export kyrxEntryPoint");
  std::uint32_t wanted = getVersion();
  if (!offersVersion(wanted))
    return fail(path + ": the module needs host interface " + versionText(wanted) + ", this host offers " +
                versionText(KyRx::kApiVersion));

  HMODULE module = library.module();
  // Listed before the init message, because the module may call unlockApplication or
  // registerAppMDIAware from its entry point, and both look for its handle here.
  m_modules.push_back({path, module});
  if (entryPoint(KyRx::kInitAppMsg, module) != KyRx::kRetOK) {
    forget(module);
    return fail(path + ": the module refused to load");
  }
  // Keeps the module loaded; the returns above leave the library to be freed.
  library.release();
  m_lastError.clear();
  return true;
}

bool KyRxDynamicLinker::unloadModule(const KyChar* fileName) {
  auto found = find(fileName);
  if (found == m_modules.end())
    return fail(ky::win::toUtf8(fileName == nullptr ? u"" : fileName) + ": module not loaded");
  // Handle and path are copied because forget() invalidates the iterator.
  HMODULE module = found->module;
  std::string path = found->path;
  ky::rx::ModuleLibrary library(module);
  auto entryPoint = reinterpret_cast<KyRxEntryPointFn>(library.symbol("kyrxEntryPoint"));
  if (entryPoint(KyRx::kUnloadAppMsg, module) != KyRx::kRetOK) {
    library.release();
    return fail(path + ": the module refused to unload");
  }
  forget(module);
  m_lastError.clear();
  return true;
}
