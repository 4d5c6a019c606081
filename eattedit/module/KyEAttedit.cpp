#include "eattedit/module/KyEAttedit.h"

#include "eattedit/module/Resources.h"
#include "eattedit/resources/KyEAtteditRes.h"
#include "host/ed/kyedCommandLine.h"
#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDictionary.h"
#include "host/rx/KyRxDynamicLinker.h"
#include "host/rx/KyRxService.h"
#include "host/rx/rxdefs.h"
#include "host/win/ModuleState.h"

namespace {

constexpr const KyChar* kCommandGroup = u"QARN_EAttedit";
constexpr const KyChar* kCommandName = u"EATTEDIT";
constexpr const KyChar* kHelpTopic = u"EnhancedAttributeEditorDialog";
constexpr const KyChar* kServiceName = u"VexaEnhancedAttributes";
constexpr DWORD kProcessAttach = 1;

HINSTANCE g_ownInstance = nullptr;
AFX_EXTENSION_MODULE g_extensionModule;

// A module leaves the process when it is unloaded or when the process ends. Ending without the
// unload message, it must still leave MFC's chain, as extension modules do on detach; the guard
// is made after the chain exists, so that it goes before the chain does.
struct ProcessDetach {
  ~ProcessDetach() {
    if (g_extensionModule.bInitialized) AfxTermExtensionModule(g_extensionModule, FALSE);
  }
};

template <class T>
T* RegistryEntry(const KyChar* name) {
  return T::cast(kyrxSysRegistry()->at(name));
}

void RegisterCommand() {
  KyEdCommandStack* pCommands = RegistryEntry<KyEdCommandStack>(KYRX_COMMAND_DOCK);
  if (pCommands == nullptr) return;
  CString localName = LoadResourceText(kStrCommandLocalName);
  pCommands->addCommand(kCommandGroup, kCommandName, localName, KYRX_CMD_USEPICKSET, EAttEditCommand, nullptr, -1,
                        nullptr, nullptr);
}

KyRx::AppRetCode Load(void* appId) {
  if (!OpenResourceModule()) return KyRx::kRetError;
  if (KyRxDynamicLinker* pLinker = RegistryEntry<KyRxDynamicLinker>(KYRX_DYNAMIC_LINKER)) {
    pLinker->unlockApplication(appId);
  }
  if (AfxInitExtensionModule(g_extensionModule, g_ownInstance)) new CDynLinkLibrary(g_extensionModule, FALSE);
  static ProcessDetach detach;
  if (KyRxDynamicLinker* pLinker = RegistryEntry<KyRxDynamicLinker>(KYRX_DYNAMIC_LINKER)) {
    pLinker->registerAppMDIAware(appId);
  }
  RegisterCommand();
  kyedSetFunHelp(kCommandName, u"", kHelpTopic, 0);
  if (!kyrxServiceIsRegistered(kServiceName)) kyrxRegisterService(kServiceName);
  return KyRx::kRetOK;
}

KyRx::AppRetCode Unload() {
  if (KyEdCommandStack* pCommands = RegistryEntry<KyEdCommandStack>(KYRX_COMMAND_DOCK)) {
    pCommands->removeGroup(kCommandGroup);
  }
  AfxTermExtensionModule(g_extensionModule, FALSE);
  CloseResourceModule();
  if (KyRxDictionary* pServices = RegistryEntry<KyRxDictionary>(KYRX_SERVICE_DICTIONARY)) {
    delete pServices->remove(kServiceName);
  }
  return KyRx::kRetOK;
}

}  // namespace

#define KY_EXPORT __attribute__((visibility("default")))

// The platform's notification of the module's attach and detach; only the attach matters.
extern "C" KY_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == kProcessAttach) g_ownInstance = instance;
  return TRUE;
}

extern "C" KY_EXPORT KyRx::AppRetCode kyrxEntryPoint(KyRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case KyRx::kInitAppMsg:
      return Load(appId);
    case KyRx::kUnloadAppMsg:
      return Unload();
    case KyRx::kNullMsg:
      return KyRx::kRetOK;
  }
  return KyRx::kRetOK;
}

extern "C" KY_EXPORT std::uint32_t kyrxGetApiVersion() { return KyRx::kApiVersion; }
