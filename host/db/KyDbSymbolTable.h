#pragma once

// Symbol tables and their records: names looked up ignoring case, records kept in the order
// they were added, erased records kept (and skipped by iterators that ask to).

#include <memory>
#include <string>
#include <vector>

#include "host/db/IdCursor.h"
#include "host/db/KyDbObject.h"

class KyDbSymbolTableRecord : public KyDbObject {
 public:
  KYRX_DECLARE_MEMBERS(KyDbSymbolTableRecord)

  // The allocating form: the caller releases the text with kyutDelString.
  Qarn::ErrorStatus getName(KyChar*& name) const;
  // A pointer into the record, valid while it is open.
  Qarn::ErrorStatus getName(const KyChar*& name) const;
  Qarn::ErrorStatus getName(KyString& name) const;
  const KyChar* nameConst() const { return m_record.name.c_str(); }
  Qarn::ErrorStatus setName(const KyChar* name);

  // Externally referenced ("XREF|NAME"): the file flag 16, or a name with a '|'.
  bool isDependent() const;
  bool isResolved() const { return (m_record.flags & 32) != 0; }
  // The standard flags of the record (70) as the file has them.
  int recordFlags() const { return m_record.flags; }
  Qarn::ErrorStatus setRecordFlags(int flags);

 protected:
  KyDbSymbolTableRecord() = default;

 private:
  struct Data {
    std::u16string name;
    int flags = 0;
  };
  Data m_record;
};

class KyDbSymbolTableIterator;

namespace ky::db {
class NameIndex;
}

class KyDbSymbolTable : public KyDbObject {
 public:
  KyDbSymbolTable();
  KYDB_DECLARE_MEMBERS(KyDbSymbolTable)

  // The file's table name ("LAYER", "VPORT", …).
  const std::string& tableName() const { return m_tableName; }
  void setTableName(std::string name) { m_tableName = std::move(name); }

  Qarn::ErrorStatus getAt(const KyChar* name, KyDbObjectId& recordId, bool getErasedRecord = false) const;
  Qarn::ErrorStatus getAt(const KyChar* name, KyDbSymbolTableRecord*& record, KyDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  bool has(const KyChar* name) const;
  bool has(KyDbObjectId recordId) const;

  // Adds a record that is not in a database yet (or one a file reader added with its handle, not
  // owned yet); the table must be open for write. The record stays open for write: the caller
  // closes it.
  Qarn::ErrorStatus add(KyDbObjectId& recordId, KyDbSymbolTableRecord* record);
  Qarn::ErrorStatus add(KyDbSymbolTableRecord* record);
  // For a file reader: the record gets the file's handle (eDuplicateKey when it is taken).
  Qarn::ErrorStatus add(KyDbObjectId& recordId, KyDbSymbolTableRecord* record, KyDbHandle handle);

  // A new iterator (the caller deletes it), from the start or the end.
  Qarn::ErrorStatus newIterator(KyDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  const std::vector<KyDbObjectId>& recordIds() const { return m_records; }
  // Internal: the lookup of getAt without the fault plan; the index a renamed record updates.
  Qarn::ErrorStatus findRecord(const KyChar* name, KyDbObjectId& recordId, bool getErasedRecord = false) const;
  void noteName(const KyChar* name, KyDbObjectId recordId);

 protected:
  // The class a record of this table must have.
  virtual const KyRxClass* recordClass() const;
  // Whether an iterator may be made now (a planned fault may refuse it).
  Qarn::ErrorStatus checkIteration() const;

 private:
  std::string m_tableName;
  std::vector<KyDbObjectId> m_records;
  std::shared_ptr<ky::db::NameIndex> m_index;
};

class KyDbSymbolTableIterator : public ky::db::IdCursor {
 public:
  using IdCursor::IdCursor;
  virtual ~KyDbSymbolTableIterator() = default;

  Qarn::ErrorStatus getRecordId(KyDbObjectId& id) const;
  Qarn::ErrorStatus getRecord(KyDbSymbolTableRecord*& record, KyDb::OpenMode mode, bool openErasedRecord = false) const;
};

// The typed tables, records and iterators over them.
template <class Record>
class KyDbSymbolTableIteratorOf : public KyDbSymbolTableIterator {
 public:
  using KyDbSymbolTableIterator::getRecord;
  using KyDbSymbolTableIterator::KyDbSymbolTableIterator;
  Qarn::ErrorStatus getRecord(Record*& record, KyDb::OpenMode mode, bool openErased = false) const {
    record = nullptr;
    KyDbSymbolTableRecord* opened = nullptr;
    Qarn::ErrorStatus status = KyDbSymbolTableIterator::getRecord(opened, mode, openErased);
    if (status == Qarn::eOk) record = static_cast<Record*>(opened);
    return status;
  }
};

template <class Record>
class KyDbSymbolTableOf : public KyDbSymbolTable {
 public:
  using Iterator = KyDbSymbolTableIteratorOf<Record>;
  using KyDbSymbolTable::getAt;
  using KyDbSymbolTable::newIterator;

  Qarn::ErrorStatus getAt(const KyChar* name, Record*& record, KyDb::OpenMode mode,
                          bool openErasedRecord = false) const {
    record = nullptr;
    KyDbSymbolTableRecord* opened = nullptr;
    Qarn::ErrorStatus status = KyDbSymbolTable::getAt(name, opened, mode, openErasedRecord);
    if (status == Qarn::eOk) record = static_cast<Record*>(opened);
    return status;
  }
  Qarn::ErrorStatus newIterator(Iterator*& iterator, bool atBeginning = true, bool skipDeleted = true) const {
    iterator = nullptr;
    Qarn::ErrorStatus status = checkIteration();
    if (status == Qarn::eOk) iterator = new Iterator(recordIds(), atBeginning, skipDeleted);
    return status;
  }

 protected:
  const KyRxClass* recordClass() const override { return Record::desc(); }
};
