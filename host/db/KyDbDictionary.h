#pragma once

// Dictionaries: named entries in order, each the id of an object the dictionary owns (the
// named objects dictionary, extension dictionaries, the field dictionary).

#include <string>
#include <unordered_map>
#include <vector>

#include "host/db/KyDbObject.h"

class KyDbDictionary : public KyDbObject {
 public:
  struct Entry {
    std::u16string name;
    KyDbObjectId id;
  };

  KyDbDictionary() = default;
  KYDB_DECLARE_MEMBERS(KyDbDictionary)

  // Lookups ignore case; erased entries are not found.
  Qarn::ErrorStatus getAt(const KyChar* name, KyDbObjectId& id) const;
  Qarn::ErrorStatus getAt(const KyChar* name, KyDbObject*& object, KyDb::OpenMode mode) const;
  bool has(const KyChar* name) const;
  std::uint32_t numEntries() const;

  // Adds `object` (not yet in a database, or added by a file reader with its handle and not
  // owned yet) to the dictionary's database under `name`, owned by the dictionary; an entry already there is replaced
  // and its object erased. The dictionary must be open for write; the object stays open for write: the caller closes
  // it.
  Qarn::ErrorStatus setAt(const KyChar* name, KyDbObject* object, KyDbObjectId& id);
  // For a file reader: the object gets the file's handle (eDuplicateKey when it is taken).
  Qarn::ErrorStatus setAt(const KyChar* name, KyDbObject* object, KyDbObjectId& id, KyDbHandle handle);
  // For the file reader: an entry naming an object that is (or will be) in the database.
  Qarn::ErrorStatus setAt(const KyChar* name, KyDbObjectId id);
  // Removes the entry (the object stays, without this owner).
  Qarn::ErrorStatus remove(const KyChar* name);
  Qarn::ErrorStatus remove(const KyChar* name, KyDbObjectId& removedId);

  // The entries in order, erased objects included.
  const std::vector<Entry>& entries() const { return m_entries; }
  // Internal: the lookup of getAt without the fault plan.
  Qarn::ErrorStatus findEntry(const KyChar* name, KyDbObjectId& id) const;

 private:
  long find(const KyChar* name) const;
  void reindex();

  std::vector<Entry> m_entries;
  std::unordered_map<std::u16string, std::size_t> m_positions;  // by folded name
};
