#pragma once

// The dynamic-block view of a block reference. A reference to a dynamic block draws an
// anonymous definition ("*U12") whose record links back to the dynamic definition that holds
// the block's name and attribute definitions.

#include "host/db/KyDbObjectId.h"

class KyDbBlockReference;

class KyDbDynBlockReference {
 public:
  explicit KyDbDynBlockReference(KyDbObjectId blockReferenceId);
  explicit KyDbDynBlockReference(const KyDbBlockReference* blockReference);

  // True when the block table record is a dynamic definition or an anonymous representation
  // of one.
  static bool isDynamicBlock(KyDbObjectId blockTableRecordId);
  bool isDynamicBlock() const;

  KyDbObjectId blockId() const { return m_referenceId; }
  // The dynamic definition behind the reference; the reference's own definition when it is
  // not dynamic.
  KyDbObjectId dynamicBlockTableRecord() const;
  // The definition the reference draws (anonymous for a dynamic block whose properties differ
  // from the definition's).
  KyDbObjectId anonymousBlockTableRecord() const { return m_drawnBlockId; }

 private:
  KyDbObjectId m_referenceId;
  KyDbObjectId m_drawnBlockId;
};
