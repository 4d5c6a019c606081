#pragma once

// Named services: a module registers one to tell other components that it is present. The
// service objects live in the system registry's "ServiceDictionary"; removing an entry from
// that dictionary hands the object to the caller, who deletes it.

#include <string>

#include "host/db/KyRxObject.h"

class KyRxService : public KyRxObject {
 public:
  explicit KyRxService(std::u16string name) : m_name(std::move(name)) {}

  KYRX_DECLARE_MEMBERS(KyRxService)

  const KyChar* name() const { return m_name.c_str(); }

 private:
  std::u16string m_name;
};

// Registers a new service and answers it (the dictionary keeps it). Answers null for an empty
// name, a name already registered (whose service is left as it is), or a missing dictionary.
KyRxObject* kyrxRegisterService(const KyChar* serviceName);

bool kyrxServiceIsRegistered(const KyChar* serviceName);
