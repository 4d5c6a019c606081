#pragma once

// A dictionary of run-time objects by name, and the system registry (one such dictionary) from
// which modules reach the host's dynamic linker, command stack and service dictionary.

#include <map>
#include <memory>
#include <string>

#include "host/db/KyRxObject.h"

class KyRxDictionary : public KyRxObject {
 public:
  KyRxDictionary() = default;
  KyRxDictionary(const KyRxDictionary&) = delete;
  KyRxDictionary& operator=(const KyRxDictionary&) = delete;

  KYRX_DECLARE_MEMBERS(KyRxDictionary)

  // Names are case-sensitive. The dictionary owns what it holds until it is removed or replaced.
  KyRxObject* at(const KyChar* key) const;
  bool has(const KyChar* key) const { return at(key) != nullptr; }
  std::size_t numEntries() const { return m_entries.size(); }

  // Stores `object` under `key` and hands back the object it replaces (now the caller's), or
  // null. A null key or object stores nothing and answers null.
  KyRxObject* atPut(const KyChar* key, KyRxObject* object);

  // Takes the entry out and hands its object to the caller, or answers null when there is none.
  KyRxObject* remove(const KyChar* key);

 private:
  std::map<std::u16string, std::unique_ptr<KyRxObject>, std::less<>> m_entries;
};

// The names of the system registry's built-in entries.
inline constexpr const KyChar* KYRX_DYNAMIC_LINKER = u"DynamicLinker";
inline constexpr const KyChar* KYRX_COMMAND_DOCK = u"QARN_REGISTERED_COMMANDS";
inline constexpr const KyChar* KYRX_SERVICE_DICTIONARY = u"ServiceDictionary";

// The process's system registry; its built-in entries exist from the first call on.
KyRxDictionary* kyrxSysRegistry();
