/*
 * Stores objects by name, owning each through a unique_ptr, and builds the system registry as one
 * such dictionary with the linker, command stack and service dictionary already in it.
 */
#include "host/rx/KyRxDictionary.h"

#include "host/rx/KyEdCommandStack.h"
#include "host/rx/KyRxDynamicLinker.h"

KYRX_DEFINE_MEMBERS(KyRxDictionary, KyRxObject)

KyRxObject* KyRxDictionary::at(const KyChar* key) const {
  if (key == nullptr) return nullptr;
  auto found = m_entries.find(std::u16string_view(key));
  return found == m_entries.end() ? nullptr : found->second.get();
}

KyRxObject* KyRxDictionary::atPut(const KyChar* key, KyRxObject* object) {
  if (key == nullptr || object == nullptr) return nullptr;
  std::unique_ptr<KyRxObject>& slot = m_entries[std::u16string(key)];
  // Released before the reset, which would otherwise delete the object that is handed back. A new
  // key has an empty slot, so this gives null.
  KyRxObject* previous = slot.release();
  slot.reset(object);
  return previous;
}

KyRxObject* KyRxDictionary::remove(const KyChar* key) {
  if (key == nullptr) return nullptr;
  auto found = m_entries.find(std::u16string_view(key));
  if (found == m_entries.end()) return nullptr;
  KyRxObject* object = found->second.release();
  m_entries.erase(found);
  return object;
}

KyRxDictionary* kyrxSysRegistry() {
  // Held by a plain static pointer, so the registry is not destroyed at process exit.
  static KyRxDictionary* registry = [] {
    auto* made = new KyRxDictionary;
    made->atPut(KYRX_DYNAMIC_LINKER, new KyRxDynamicLinker);
    made->atPut(KYRX_COMMAND_DOCK, new KyEdCommandStack);
    made->atPut(KYRX_SERVICE_DICTIONARY, new KyRxDictionary);
    return made;
  }();
  return registry;
}
