/*
 * Registers named objects in the registry's service dictionary, which is looked up again on each
 * call and may turn out null.
 */
#include "host/rx/KyRxService.h"

#include "host/rx/KyRxDictionary.h"

namespace {

KyRxDictionary* serviceDictionary() { return KyRxDictionary::cast(kyrxSysRegistry()->at(KYRX_SERVICE_DICTIONARY)); }

}  // namespace

KYRX_DEFINE_MEMBERS(KyRxService, KyRxObject)

KyRxObject* kyrxRegisterService(const KyChar* serviceName) {
  KyRxDictionary* services = serviceDictionary();
  if (services == nullptr || serviceName == nullptr || *serviceName == u'\0') return nullptr;
  // Checked first, because atPut would replace the existing service and hand it back, and its
  // result is ignored below.
  if (services->has(serviceName)) return nullptr;
  auto* service = new KyRxService(serviceName);
  services->atPut(serviceName, service);
  return service;
}

bool kyrxServiceIsRegistered(const KyChar* serviceName) {
  KyRxDictionary* services = serviceDictionary();
  return services != nullptr && services->has(serviceName);
}
