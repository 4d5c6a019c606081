#pragma once

// Block references (INSERT), their attributes in the reference's own order, and arrays of them
// (MINSERT).

#include <vector>

#include "host/db/KyDbEntity.h"
#include "host/db/KyGe.h"
#include "host/db/SeldomChanged.h"

class KyDbAttribute;

// Walks a list of ids. It visits erased entries too (opening one gives status 80) unless a
// step asks to skip them.
class KyDbObjectIterator {
 public:
  explicit KyDbObjectIterator(std::vector<KyDbObjectId> ids) : m_ids(std::move(ids)) {}

  void start(bool atEnd = false);
  bool done() const { return m_index >= m_ids.size(); }
  void step(bool backwards = false, bool skipErased = false);
  KyDbObjectId objectId() const { return done() ? KyDbObjectId::kNull : m_ids[m_index]; }
  // Opens the current entity for read; the caller closes it.
  KyDbEntity* entity() const;

 private:
  std::vector<KyDbObjectId> m_ids;
  std::size_t m_index = 0;
};

class KyDbBlockReference : public KyDbEntity {
 public:
  KyDbBlockReference();
  KyDbBlockReference(const KyGePoint3d& position, KyDbObjectId blockTableRecord);
  KYDB_DECLARE_MEMBERS(KyDbBlockReference)

  KyDbObjectId blockTableRecord() const { return m_reference.block; }
  Qarn::ErrorStatus setBlockTableRecord(KyDbObjectId blockId);

  KyGePoint3d position() const { return m_reference.position; }
  Qarn::ErrorStatus setPosition(const KyGePoint3d& point);
  KyGeScale3d scaleFactors() const { return m_reference.shape.get().scale; }
  Qarn::ErrorStatus setScaleFactors(const KyGeScale3d& scale);
  double rotation() const { return m_reference.rotation; }
  Qarn::ErrorStatus setRotation(double radians);
  KyGeVector3d normal() const { return m_reference.shape.get().normal; }
  Qarn::ErrorStatus setNormal(const KyGeVector3d& normal);

  // A new iterator over the attributes in the reference's order; the caller deletes it.
  KyDbObjectIterator* attributeIterator() const;
  // Adds `attribute` (not yet in a database, or added by a file reader with its handle and not
  // owned yet) to the reference's database, owned by it, after the
  // reference's other attributes. The reference must be in a database and open for write; the
  // attribute stays open for write and the caller closes it.
  Qarn::ErrorStatus appendAttribute(KyDbObjectId& attributeId, KyDbAttribute* attribute);
  Qarn::ErrorStatus appendAttribute(KyDbAttribute* attribute);
  // For a file reader: the attribute gets the file's handle (eDuplicateKey when it is taken).
  Qarn::ErrorStatus appendAttribute(KyDbObjectId& attributeId, KyDbAttribute* attribute, KyDbHandle handle);
  // For a file reader that knows how many attributes follow: room for them, taken at once.
  void reserveAttributes(std::size_t count) { m_reference.attributes.reserve(m_reference.attributes.size() + count); }
  const std::vector<KyDbObjectId>& attributeIds() const { return m_reference.attributes; }

  // The end-of-sequence marker after the attributes, as the file had it.
  const ky::db::RawTags& sequenceEndTags() const { return m_reference.sequenceEnd; }
  Qarn::ErrorStatus setSequenceEndTags(ky::db::RawTags tags);

 protected:
  std::vector<KyDbObjectId> subentityIds() const override { return m_reference.attributes; }

 private:
  // What nearly every reference leaves at its default, held apart (see SeldomChanged.h).
  struct Shape {
    KyGeScale3d scale;
    KyGeVector3d normal = KyGeVector3d::kZAxis;
  };
  struct Data {
    KyDbObjectId block;
    KyGePoint3d position;
    double rotation = 0.0;
    ky::db::SeldomChanged<Shape> shape;
    std::vector<KyDbObjectId> attributes;
    ky::db::RawTags sequenceEnd;
  };
  Data m_reference;
};

class KyDbMInsertBlock : public KyDbBlockReference {
 public:
  KYDB_DECLARE_MEMBERS(KyDbMInsertBlock)

  int columns() const { return m_array.columns; }
  int rows() const { return m_array.rows; }
  double columnSpacing() const { return m_array.columnSpacing; }
  double rowSpacing() const { return m_array.rowSpacing; }
  Qarn::ErrorStatus setArray(int columns, int rows, double columnSpacing, double rowSpacing);

 private:
  struct Data {
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
  };
  Data m_array;
};
