// A module for the dynamic linker's tests. On load it registers the command TESTCMD (local name
// TESTLOKAL) in the group "KY_TestModule" and the service "KyTestModuleService"; on unload it
// removes both. Running the command registers the service "KyTestModuleCommandRan", so that a
// test can see that the module's own function ran. Compile definitions make the faulty variants.

#include "host/rx/kyrx.h"

namespace {

void testCommand() { kyrxRegisterService(u"KyTestModuleCommandRan"); }

KyEdCommandStack* commandStack() { return KyEdCommandStack::cast(kyrxSysRegistry()->at(KYRX_COMMAND_DOCK)); }

#ifdef KY_TEST_REFUSE
constexpr bool kRefuse = true;
#else
constexpr bool kRefuse = false;
#endif

[[maybe_unused]] KyRx::AppRetCode load(void* appId) {
  if (kRefuse) return KyRx::kRetError;
  KyRxDynamicLinker* linker = KyRxDynamicLinker::cast(kyrxSysRegistry()->at(KYRX_DYNAMIC_LINKER));
  if (linker == nullptr || !linker->unlockApplication(appId) || !linker->registerAppMDIAware(appId))
    return KyRx::kRetError;
  commandStack()->addCommand(u"KY_TestModule", u"TESTCMD", u"TESTLOKAL", KYRX_CMD_USEPICKSET, testCommand);
  if (!kyrxServiceIsRegistered(u"KyTestModuleService")) kyrxRegisterService(u"KyTestModuleService");
  return KyRx::kRetOK;
}

[[maybe_unused]] void unload() {
  commandStack()->removeGroup(u"KY_TestModule");
  KyRxDictionary* services = KyRxDictionary::cast(kyrxSysRegistry()->at(KYRX_SERVICE_DICTIONARY));
  delete services->remove(u"KyTestModuleService");
}

}  // namespace

#ifndef KY_TEST_NO_ENTRY
extern "C" KyRx::AppRetCode kyrxEntryPoint(KyRx::AppMsgCode msg, void* appId) {
  switch (msg) {
    case KyRx::kInitAppMsg:
      return load(appId);
    case KyRx::kUnloadAppMsg:
      unload();
      return KyRx::kRetOK;
    case KyRx::kNullMsg:
      return KyRx::kRetOK;
  }
  return KyRx::kRetOK;
}
#endif

#ifndef KY_TEST_NO_VERSION
extern "C" std::uint32_t kyrxGetApiVersion() {
#ifdef KY_TEST_VERSION
  return KY_TEST_VERSION;
#else
  return KyRx::kApiVersion;
#endif
}
#endif
