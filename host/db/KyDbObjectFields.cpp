/*
 * Finds, sets and removes an object's fields by key, in one of two stores chosen by whether the
 * object has a slot. Without a slot the fields sit in the object itself and have no ids; with one,
 * a lookup goes from the extension dictionary to the field dictionary to the entry. Lookups
 * outside the open call peek at objects, while changes first pass checkWritable and then write
 * through InternalWrite scopes. Fields and their children are erased and restored together, and
 * fieldAttached runs last, once the field is in place.
 */
#include "host/db/DictionaryKeys.h"
#include "host/db/FaultInjection.h"
#include "host/db/InMemoryFields.h"
#include "host/db/Internal.h"
#include "host/db/KyDbDictionary.h"
#include "host/db/KyDbField.h"
#include "host/db/OpenObject.h"

// A database object keeps its fields where files keep them: in the field dictionary of its
// extension dictionary, one entry per key.

using ky::db::HostCall;

namespace {

// Each way to fail (no dictionary, an erased one, no such name) gives the null id, so callers can
// chain lookups and test only the final result.
KyDbObjectId findEntry(KyDbObjectId dictionaryId, const KyChar* name) {
  auto* dictionary = ky::db::peek<KyDbDictionary>(dictionaryId);
  if (dictionary == nullptr || dictionary->isErased()) return KyDbObjectId::kNull;
  KyDbObjectId id;
  if (dictionary->findEntry(name, id) != Qarn::eOk) return KyDbObjectId::kNull;
  return id;
}

}  // namespace

KyDbObjectId KyDbObject::getFieldDictionary() const {
  return findEntry(extensionDictionary(), ky::db::kFieldDictionaryKey);
}

KyDbField* KyDbObject::fieldInternal(const KyChar* key) const {
  if (slot() == nullptr) return m_data.seldom.get().inMemoryFields.find(key);
  return ky::db::peek<KyDbField>(findEntry(getFieldDictionary(), key));
}

bool KyDbObject::hasFields() const {
  if (slot() == nullptr) return !m_data.seldom.get().inMemoryFields.empty();
  auto* fields = ky::db::peek<KyDbDictionary>(getFieldDictionary());
  return fields != nullptr && fields->numEntries() > 0;
}

Qarn::ErrorStatus KyDbObject::getField(const KyChar* key, KyDbObjectId& fieldId) const {
  fieldId = KyDbObjectId::kNull;
  // Fields held in memory have no id to give, so this form refuses even when the key exists; the
  // pointer form below does find them.
  if (slot() == nullptr) return Qarn::eNotInDatabase;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::GetField, objectId()); fault != Qarn::eOk) return fault;
  fieldId = findEntry(getFieldDictionary(), key);
  return fieldId.isNull() ? Qarn::eKeyNotFound : Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::getField(const KyChar* key, KyDbField*& field, KyDb::OpenMode mode) const {
  field = nullptr;
  // Nothing is opened here, so mode plays no part.
  if (slot() == nullptr) {
    field = m_data.seldom.get().inMemoryFields.find(key);
    return field != nullptr ? Qarn::eOk : Qarn::eKeyNotFound;
  }
  KyDbObjectId fieldId;
  Qarn::ErrorStatus status = getField(key, fieldId);
  if (status != Qarn::eOk) return status;
  return kydbOpenObject(field, fieldId, mode);
}

// Creates whichever of the two dictionary levels is missing; an erased extension dictionary counts
// as missing.
Qarn::ErrorStatus KyDbObject::ensureFieldDictionary(KyDbObjectId& fieldDictionaryId) {
  if (extensionDictionary().isNull() || extensionDictionary().isErased()) {
    if (Qarn::ErrorStatus status = createExtensionDictionary(); status != Qarn::eOk) return status;
  }
  fieldDictionaryId = getFieldDictionary();
  if (!fieldDictionaryId.isNull()) return Qarn::eOk;
  ky::db::InternalWrite extension(*this, extensionDictionary());
  auto* dictionary = extension.as<KyDbDictionary>();
  if (dictionary == nullptr) return Qarn::eNotThatKindOfClass;
  auto* made = new KyDbDictionary();
  Qarn::ErrorStatus status = dictionary->setAt(ky::db::kFieldDictionaryKey, made, fieldDictionaryId);
  if (status != Qarn::eOk) {
    // A failed setAt leaves the new dictionary with this method, which must free it; after success
    // it is only closed.
    delete made;
    return status;
  }
  ky::db::closeInternally(fieldDictionaryId);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::setField(const KyChar* key, KyDbField* field) {
  KyDbObjectId ignored;
  return setField(key, field, ignored);
}

Qarn::ErrorStatus KyDbObject::setField(const KyChar* key, KyDbField* field, KyDbObjectId& fieldId) {
  fieldId = KyDbObjectId::kNull;
  if (field == nullptr || key == nullptr || *key == 0) return Qarn::eInvalidInput;
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  // Tested before anything is stored, so a refused field leaves no empty dictionaries behind.
  if (field->slot() != nullptr && field->database() != database()) return Qarn::eWrongDatabase;
  if (Qarn::ErrorStatus fault = ky::db::takeFault(HostCall::SetField, objectId()); fault != Qarn::eOk) return fault;
  if (slot() == nullptr) {
    // This path succeeds with fieldId still null.
    m_data.seldom.change().inMemoryFields.set(key, field);
    fieldAttached(key, *field);
    return Qarn::eOk;
  }
  KyDbObjectId fieldDictionaryId;
  if (Qarn::ErrorStatus status = ensureFieldDictionary(fieldDictionaryId); status != Qarn::eOk) return status;
  ky::db::InternalWrite fields(*this, fieldDictionaryId);
  auto* dictionary = fields.as<KyDbDictionary>();
  if (dictionary == nullptr) return Qarn::eNotThatKindOfClass;
  // A field that already has a slot keeps its id and must not be added as a new object.
  if (field->slot() != nullptr) return reattachField(*dictionary, key, *field, fieldId);
  Qarn::ErrorStatus status = dictionary->setAt(key, field, fieldId);
  if (status != Qarn::eOk) return status;
  // Runs only after setAt has brought the parent in, since the children follow it into the
  // database.
  field->moveChildrenIntoDatabase();
  fieldAttached(key, *field);
  return Qarn::eOk;
}

// A field already in the database (one this object had, kept open by a caller) becomes its
// field under `key` again.
Qarn::ErrorStatus KyDbObject::reattachField(KyDbDictionary& fields, const KyChar* key, KyDbField& field,
                                            KyDbObjectId& fieldId) {
  fieldId = field.objectId();
  KyDbObjectId current;
  // Without the id comparison, setting a field again under its own key would erase that same
  // field.
  if (fields.findEntry(key, current) == Qarn::eOk && current != fieldId) {
    ky::db::InternalWrite replaced(*this, current);
    auto* previous = replaced.as<KyDbField>();
    if (replaced.object()->erase() == Qarn::eOk && previous != nullptr) previous->setChildrenErased(true);
  }
  {
    ky::db::InternalWrite attached(*this, fieldId);
    // The field may have been erased by an earlier removeField while a caller kept it open, so it
    // and its children are brought back before the entry names it.
    field.setErasedInternal(false);
    field.setChildrenErased(false);
    field.setOwnerId(fields.objectId());
  }
  fields.setAt(key, fieldId);
  fieldAttached(key, field);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::removeField(const KyChar* key) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  if (slot() == nullptr) {
    // Testing for empty first avoids asking for changeable data when there is nothing to remove.
    bool removed = !m_data.seldom.get().inMemoryFields.empty() && m_data.seldom.change().inMemoryFields.remove(key);
    return removed ? Qarn::eOk : Qarn::eKeyNotFound;
  }
  KyDbObjectId fieldDictionaryId = getFieldDictionary();
  // The id is taken before the entry goes, because afterwards the key no longer leads to the
  // field.
  KyDbObjectId fieldId = findEntry(fieldDictionaryId, key);
  if (fieldId.isNull()) return Qarn::eKeyNotFound;
  {
    ky::db::InternalWrite fields(*this, fieldDictionaryId);
    fields.as<KyDbDictionary>()->remove(key);
  }
  ky::db::InternalWrite removed(*this, fieldId);
  // Covers a field that is already erased by this point, which counts as removed.
  if (removed.object()->isErased()) return Qarn::eOk;
  bool erased = removed.object()->erase() == Qarn::eOk;
  if (auto* field = removed.as<KyDbField>(); field != nullptr && erased) field->setChildrenErased(true);
  return Qarn::eOk;
}

Qarn::ErrorStatus KyDbObject::removeField(KyDbObjectId fieldId) {
  auto* fields = ky::db::peek<KyDbDictionary>(getFieldDictionary());
  if (fields == nullptr) return Qarn::eKeyNotFound;
  for (const KyDbDictionary::Entry& entry : fields->entries()) {
    // Returns at once because the removal changes the entries being walked. Write access is
    // checked in the call, so an unknown id gives eKeyNotFound even on an object that is not
    // writable.
    if (entry.id == fieldId) return removeField(entry.name.c_str());
  }
  return Qarn::eKeyNotFound;
}
