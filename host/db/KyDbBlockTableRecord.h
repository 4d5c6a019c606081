#pragma once

// Block definitions (model space, paper space, named and anonymous blocks) with their entities
// in order, and the block table.

#include <vector>

#include "host/db/KyDbSymbolTable.h"
#include "host/db/KyGe.h"

class KyDbEntity;
class KyDbBlockTableRecordIterator;

class KyDbBlockTableRecord : public KyDbSymbolTableRecord {
 public:
  KyDbBlockTableRecord() = default;
  KYDB_DECLARE_MEMBERS(KyDbBlockTableRecord)

  // Adds an entity at the end of the block: one not in a database yet, or one a file reader
  // added with its handle and that has no owner yet. The block must be in a database and open
  // for write. The entity stays open for write: the caller closes it.
  Qarn::ErrorStatus appendKyDbEntity(KyDbObjectId& entityId, KyDbEntity* entity);
  Qarn::ErrorStatus appendKyDbEntity(KyDbEntity* entity);
  // For a file reader: the entity gets the file's handle (eDuplicateKey when it is taken).
  Qarn::ErrorStatus appendKyDbEntity(KyDbObjectId& entityId, KyDbEntity* entity, KyDbHandle handle);

  // A new iterator over the entities in order (the caller deletes it).
  Qarn::ErrorStatus newIterator(KyDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  const std::vector<KyDbObjectId>& entityIds() const { return m_block.entities; }

  KyGePoint3d origin() const { return m_block.origin; }
  Qarn::ErrorStatus setOrigin(const KyGePoint3d& origin);
  const KyChar* commentsConst() const { return m_block.comments.c_str(); }
  Qarn::ErrorStatus setComments(const KyChar* comments);
  bool isAnonymous() const;
  bool isLayout() const;
  // True when the block holds a non-constant attribute definition that is not erased.
  bool hasAttributeDefinitions() const;
  bool isFromExternalReference() const { return (recordFlags() & 4) != 0; }

  // A dynamic definition carries the data that makes it dynamic; an anonymous representation
  // of one links back to it.
  bool isDynamicDefinition() const { return m_block.dynamic; }
  Qarn::ErrorStatus setIsDynamicDefinition(bool dynamic);
  KyDbObjectId dynamicDefinitionId() const { return m_block.dynamicDefinition; }
  Qarn::ErrorStatus setDynamicDefinitionId(KyDbObjectId definitionId);

  KyDbObjectId getLayoutId() const { return m_block.layout; }
  Qarn::ErrorStatus setLayoutId(KyDbObjectId layoutId);

  // The BLOCK and ENDBLK entities of the file (their handles, layers, …) as raw tags.
  const ky::db::RawTags& blockBeginTags() const { return m_block.beginTags; }
  Qarn::ErrorStatus setBlockBeginTags(ky::db::RawTags tags);
  const ky::db::RawTags& blockEndTags() const { return m_block.endTags; }
  Qarn::ErrorStatus setBlockEndTags(ky::db::RawTags tags);

 private:
  struct Data {
    std::vector<KyDbObjectId> entities;
    KyGePoint3d origin;
    std::u16string comments;
    bool dynamic = false;
    KyDbObjectId dynamicDefinition;
    KyDbObjectId layout;
    ky::db::RawTags beginTags;
    ky::db::RawTags endTags;
  };
  Data m_block;
};

class KyDbBlockTableRecordIterator : public ky::db::IdCursor {
 public:
  using IdCursor::IdCursor;

  Qarn::ErrorStatus getEntityId(KyDbObjectId& entityId) const;
  Qarn::ErrorStatus getEntity(KyDbEntity*& entity, KyDb::OpenMode mode, bool openErasedEntity = false) const;
};

class KyDbBlockTable : public KyDbSymbolTableOf<KyDbBlockTableRecord> {
 public:
  KyDbBlockTable();
  KYDB_DECLARE_MEMBERS(KyDbBlockTable)
};
using KyDbBlockTableIterator = KyDbBlockTable::Iterator;

// The reserved names of the two spaces.
inline constexpr const KyChar* KYDB_MODEL_SPACE = u"*Model_Space";
inline constexpr const KyChar* KYDB_PAPER_SPACE = u"*Paper_Space";
