#pragma once

// The base of every database object: identity (id, handle, owner, database), the open state
// with its read/write rules, erase, fields, extension dictionary, protocol extensions, and the
// raw data a file carries that the database keeps without interpreting.

#include <memory>

#include "host/db/InMemoryFields.h"
#include "host/db/KyDb.h"
#include "host/db/KyDbObjectId.h"
#include "host/db/KyRxObject.h"
#include "host/db/KyString.h"
#include "host/db/PointerWithFlag.h"
#include "host/db/Qarn.h"
#include "host/db/RawTags.h"
#include "host/db/SeldomChanged.h"

class KyDbDictionary;
class KyDbField;

// Declares class information and the state copy that transactions use to roll back.
#define KYDB_DECLARE_MEMBERS(Class)                        \
  KYRX_DECLARE_MEMBERS(Class)                              \
  std::unique_ptr<KyDbObject> cloneState() const override; \
  void restoreState(const KyDbObject& saved) override;

#define KYDB_DEFINE_MEMBERS(Class, Parent)                                                         \
  KYRX_DEFINE_MEMBERS(Class, Parent)                                                               \
  std::unique_ptr<KyDbObject> Class::cloneState() const { return std::make_unique<Class>(*this); } \
  void Class::restoreState(const KyDbObject& saved) { *this = static_cast<const Class&>(saved); }

class KyDbObject : public KyRxObject {
 public:
  KyDbObject();
  ~KyDbObject() override;
  // A copy has the same data and no identity: it is not in a database and not open.
  KyDbObject(const KyDbObject& other);
  KyDbObject& operator=(const KyDbObject& other);

  KYRX_DECLARE_MEMBERS(KyDbObject)
  // The object's data alone, for the rollback of a transaction.
  virtual std::unique_ptr<KyDbObject> cloneState() const = 0;
  virtual void restoreState(const KyDbObject& saved) = 0;

  KyDbObjectId objectId() const;
  KyDbHandle objectHandle() const { return objectId().handle(); }
  KyDbDatabase* database() const { return objectId().database(); }
  KyDbObjectId ownerId() const { return m_data.ownerId; }
  Qarn::ErrorStatus setOwnerId(KyDbObjectId ownerId);

  // Open state. An object that is not in a database is always readable and writable, and
  // closing it does nothing.
  Qarn::ErrorStatus close();
  Qarn::ErrorStatus upgradeOpen();
  Qarn::ErrorStatus downgradeOpen();
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  KyDb::OpenMode openMode() const;

  // Erasing a field erases its child fields with it (and unerasing brings them back).
  Qarn::ErrorStatus erase(bool erasing = true);
  bool isErased() const { return m_slotAndErased.flag(); }

  // Protocol extensions of this object's class (KyDbAnnotativeObjectPE): null when none.
  KyRxObject* queryX(const KyRxClass* protocolClass) const;

  // Fields, kept under keys ("TEXT") in the extension dictionary's field dictionary, or with
  // the object itself while it is not in a database.
  bool hasFields() const;
  Qarn::ErrorStatus getField(const KyChar* key, KyDbObjectId& fieldId) const;
  Qarn::ErrorStatus getField(const KyChar* key, KyDbField*& field, KyDb::OpenMode mode) const;
  // Takes ownership of `field`, which must not be in a database; it becomes this object's field
  // under `key` (replacing and erasing one there) and stays open for write: the caller closes it.
  Qarn::ErrorStatus setField(const KyChar* key, KyDbField* field, KyDbObjectId& fieldId);
  Qarn::ErrorStatus setField(const KyChar* key, KyDbField* field);
  Qarn::ErrorStatus removeField(const KyChar* key);
  Qarn::ErrorStatus removeField(KyDbObjectId fieldId);
  KyDbObjectId getFieldDictionary() const;
  // Internal: the field under `key` without opening it (null when none).
  KyDbField* fieldInternal(const KyChar* key) const;

  KyDbObjectId extensionDictionary() const { return m_data.seldom.get().extensionDictionary; }
  Qarn::ErrorStatus createExtensionDictionary();
  // For the file reader: link an extension dictionary that is already in the database.
  Qarn::ErrorStatus setExtensionDictionary(KyDbObjectId dictionaryId);

  // Extension data and the rest of the object's file data, kept as raw tags.
  const ky::db::RawTags& xData() const { return m_data.seldom.get().xData; }
  Qarn::ErrorStatus setXData(ky::db::RawTags tags);
  const ky::db::RawTags& rawTags() const { return m_data.rawTags; }
  Qarn::ErrorStatus setRawTags(ky::db::RawTags tags);

  // Internal: the database gives an object its identity when it is added; the host erases
  // objects whose creation a rollback takes back; an attached field may update what shows it.
  void attachSlot(ky::db::ObjectSlot* slot);
  ky::db::ObjectSlot* slot() const { return m_slotAndErased.pointer(); }
  void setErasedInternal(bool erased);
  virtual void fieldAttached(const KyChar* key, KyDbField& field);

 protected:
  // The check each setter makes first: eOk when the object may be changed, which counts as a
  // change of its database.
  Qarn::ErrorStatus checkWritable() const;
  // Notes a change of what the object looks like, for the next graphics flush.
  void noteModified();
  // The body every checked setter shares: the object must be writable and the value valid before
  // `change` runs; a change of what the object looks like is noted for the next graphics flush.
  template <class Change>
  Qarn::ErrorStatus checkedChange(bool valid, bool changesGraphics, Change change) {
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
    if (!valid) return Qarn::eInvalidInput;
    change();
    if (changesGraphics) noteModified();
    return Qarn::eOk;
  }

 private:
  // What nearly every object leaves empty, held apart (see SeldomChanged.h).
  struct Seldom {
    KyDbObjectId extensionDictionary;
    ky::db::RawTags xData;
    ky::db::InMemoryFields inMemoryFields;  // while the object is not in a database
  };
  struct Data {
    KyDbObjectId ownerId;
    ky::db::RawTags rawTags;
    ky::db::SeldomChanged<Seldom> seldom;
  };
  Qarn::ErrorStatus writeAccess() const;
  Qarn::ErrorStatus ensureFieldDictionary(KyDbObjectId& fieldDictionaryId);
  Qarn::ErrorStatus reattachField(KyDbDictionary& fields, const KyChar* key, KyDbField& field, KyDbObjectId& fieldId);

  Data m_data;
  // The slot is the object's identity, which a copy does not take; the erased flag is data, which
  // it does: they share a word only to save one.
  ky::db::PointerWithFlag<ky::db::ObjectSlot> m_slotAndErased;
};
