#include "host/rx/KyRxDynamicLinker.h"

#include <algorithm>

#include "host/rx/ModuleLibrary.h"

namespace {

std::string versionText(std::uint32_t version) {
  return std::to_string(version >> 16) + "." + std::to_string(version & 0xFFFF);
}

bool offersVersion(std::uint32_t wanted) {
  return (wanted >> 16) == (KyRx::kApiVersion >> 16) && (wanted & 0xFFFF) <= (KyRx::kApiVersion & 0xFFFF);
}

}  // namespace

KYRX_DEFINE_MEMBERS(KyRxDynamicLinker, KyRxObject)

bool KyRxDynamicLinker::unlockApplication(void* appId) const { return knows(appId); }

bool KyRxDynamicLinker::registerAppMDIAware(void* appId) const { return knows(appId); }

bool KyRxDynamicLinker::knows(void* appId) const {
  return appId != nullptr &&
         std::any_of(m_modules.begin(), m_modules.end(), [appId](const Module& m) { return m.library == appId; });
}

std::vector<KyRxDynamicLinker::Module>::const_iterator KyRxDynamicLinker::find(const std::string& path) const {
  return std::find_if(m_modules.begin(), m_modules.end(), [&path](const Module& m) { return m.path == path; });
}

bool KyRxDynamicLinker::fail(std::string message) {
  m_lastError = std::move(message);
  return false;
}

bool KyRxDynamicLinker::isModuleLoaded(const KyChar* fileName) const {
  return fileName != nullptr && find(ky::rx::canonicalModulePath(fileName)) != m_modules.end();
}

bool KyRxDynamicLinker::loadModule(const KyChar* fileName) {
  if (fileName == nullptr || *fileName == u'\0') return fail("no module file given");
  std::string path = ky::rx::canonicalModulePath(fileName);
  if (find(path) != m_modules.end()) return fail(path + ": module already loaded");
  ky::rx::ModuleLibrary library;
  if (!library.open(path)) return fail(library.error());
  auto getVersion = reinterpret_cast<KyRxGetApiVersionFn>(library.symbol("kyrxGetApiVersion"));
  auto entryPoint = reinterpret_cast<KyRxEntryPointFn>(library.symbol("kyrxEntryPoint"));
  if (getVersion == nullptr) return fail(path + ": the module does not export kyrxGetApiVersion");
  if (entryPoint == nullptr) return fail(path + ": the module does not export kyrxEntryPoint");
  std::uint32_t wanted = getVersion();
  if (!offersVersion(wanted))
    return fail(path + ": the module needs host interface " + versionText(wanted) + ", this host offers " +
                versionText(KyRx::kApiVersion));

  void* appId = library.handle();
  m_modules.push_back({path, appId});
  if (entryPoint(KyRx::kInitAppMsg, appId) != KyRx::kRetOK) {
    m_modules.erase(find(path));
    return fail(path + ": the module refused to load");
  }
  library.release();
  m_lastError.clear();
  return true;
}

bool KyRxDynamicLinker::unloadModule(const KyChar* fileName) {
  if (fileName == nullptr) return fail("no module file given");
  std::string path = ky::rx::canonicalModulePath(fileName);
  auto found = find(path);
  if (found == m_modules.end()) return fail(path + ": module not loaded");
  ky::rx::ModuleLibrary library(found->library);
  auto entryPoint = reinterpret_cast<KyRxEntryPointFn>(library.symbol("kyrxEntryPoint"));
  if (entryPoint(KyRx::kUnloadAppMsg, found->library) != KyRx::kRetOK) {
    library.release();
    return fail(path + ": the module refused to unload");
  }
  m_modules.erase(find(path));
  m_lastError.clear();
  return true;
}
