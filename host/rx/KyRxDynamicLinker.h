#pragma once

// The dynamic linker: loads module shared libraries into the host, checks the interface version
// each was built against, and sends it the load and unload messages through its entry point.

#include <string>
#include <vector>

#include "host/db/KyRxObject.h"
#include "host/rx/rxdefs.h"
#include "host/win/WinTypes.h"

class KyRxDynamicLinker : public KyRxObject {
 public:
  KyRxDynamicLinker() = default;
  KyRxDynamicLinker(const KyRxDynamicLinker&) = delete;
  KyRxDynamicLinker& operator=(const KyRxDynamicLinker&) = delete;

  KYRX_DECLARE_MEMBERS(KyRxDynamicLinker)

  // The two calls a module makes with its application handle while it loads. This host keeps
  // every module unloadable and serves every document, so both only check that the handle is
  // one it gave out.
  bool unlockApplication(void* appId) const;
  bool registerAppMDIAware(void* appId) const;

  // Loads the module at `fileName` and sends it kInitAppMsg with its application handle. False
  // (and nothing stays loaded) for a missing or unloadable file, a missing export, an interface
  // version this host does not offer, a module already loaded, or a module that refuses to load;
  // lastError() then says which, in UTF-8 for the console.
  bool loadModule(const KyChar* fileName);

  // Sends kUnloadAppMsg and unloads the module. False when it is not loaded or refuses.
  bool unloadModule(const KyChar* fileName);

  bool isModuleLoaded(const KyChar* fileName) const;
  const std::string& lastError() const { return m_lastError; }

 private:
  struct Module {
    std::string path;
    HMODULE module = nullptr;
  };

  bool fail(std::string message);
  bool knows(void* appId) const;
  void forget(HMODULE module);
  // The loaded module that `fileName` names, if this linker loaded it.
  std::vector<Module>::const_iterator find(const KyChar* fileName) const;

  std::vector<Module> m_modules;
  std::string m_lastError;
};
