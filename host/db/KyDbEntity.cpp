#include "host/db/KyDbEntity.h"

#include "host/db/Internal.h"
#include "host/db/Interned.h"
#include "host/db/KyDbDatabase.h"
#include "host/db/KyDbHostApplicationServices.h"
#include "host/db/KyDbSymbolTables.h"

KYRX_DEFINE_MEMBERS(KyDbEntity, KyDbObject)

KyDbEntity::KyDbEntity() = default;

namespace {

// An entity in no database resolves names in the working database. That can be null as well, so
// callers must test the result.
KyDbDatabase* lookupDatabase(const KyDbEntity& entity) {
  KyDbDatabase* database = entity.database();
  return database != nullptr ? database : kydbHostApplicationServices()->workingDatabase();
}

// The text is newly allocated in both cases, the fallback included, so the caller releases it the
// same way whether or not the id leads to a record.
KyChar* recordName(KyDbObjectId recordId, const KyChar* fallback) {
  auto* record = ky::db::peek<KyDbSymbolTableRecord>(recordId);
  return kyutNewString(record != nullptr ? record->nameConst() : fallback);
}

// Only the listed values pass, with no rounding to the nearest: 25 is accepted and 26 is refused.
bool isValidLineWeight(int weight) {
  static constexpr int kWeights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                                     50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  for (int known : kWeights) {
    if (known == weight) return true;
  }
  return false;
}

}  // namespace

// The entity's own write check comes first, so a refusal leaves the sub-entities untouched too.
// The change goes straight into each sub-entity's m_entity, not through its setters, so it reaches
// one level down and no further.
template <class Change>
Qarn::ErrorStatus KyDbEntity::changeProperties(bool doSubents, Change change) {
  if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) return status;
  change(m_entity);
  noteModified();
  if (!doSubents) return Qarn::eOk;
  for (KyDbObjectId id : subentityIds()) {
    ky::db::InternalWrite write(*this, id);
    // An id that doesn't give an entity is skipped, and the call still returns eOk.
    if (auto* subentity = write.as<KyDbEntity>()) {
      change(subentity->m_entity);
      subentity->noteModified();
    }
  }
  return Qarn::eOk;
}

KyDbObjectId KyDbEntity::blockId() const { return ownerId(); }

Qarn::ErrorStatus KyDbEntity::setColor(const KyCmColor& color, bool doSubents) {
  return changeProperties(doSubents, [&](Properties& p) { p.color = color; });
}

Qarn::ErrorStatus KyDbEntity::setColorIndex(std::int16_t index, bool doSubents) {
  KyCmColor color;
  // The index is tried on a local colour, so a bad one is refused before the entity or its
  // sub-entities change.
  if (!color.setColorIndex(index)) return Qarn::eInvalidInput;
  return setColor(color, doSubents);
}

KyChar* KyDbEntity::layer() const { return recordName(m_entity.layerId, u"0"); }

Qarn::ErrorStatus KyDbEntity::setLayer(const KyChar* layerName, bool doSubents, bool allowHiddenLayer) {
  KyDbDatabase* database = lookupDatabase(*this);
  if (database == nullptr) return Qarn::eNoDatabase;
  auto* table = ky::db::peek<KyDbLayerTable>(database->layerTableId());
  KyDbObjectId layerId;
  // A missing table, a null name and an unknown name all give the same eKeyNotFound.
  if (table == nullptr || layerName == nullptr || table->findRecord(layerName, layerId) != Qarn::eOk) {
    return Qarn::eKeyNotFound;
  }
  return setLayer(layerId, doSubents, allowHiddenLayer);
}

// The layer is checked before write access, so a bad layer is reported even on an entity that
// isn't open for write. A hidden layer needs allowHiddenLayer, whichever overload the caller used.
Qarn::ErrorStatus KyDbEntity::setLayer(KyDbObjectId layerId, bool doSubents, bool allowHiddenLayer) {
  auto* layer = ky::db::peek<KyDbLayerTableRecord>(layerId);
  if (layer == nullptr) return Qarn::eNotThatKindOfClass;
  if (layer->isErased()) return Qarn::eWasErased;
  if (layer->isHidden() && !allowHiddenLayer) return Qarn::eNotApplicable;
  return changeProperties(doSubents, [&](Properties& p) { p.layerId = layerId; });
}

KyChar* KyDbEntity::linetype() const { return recordName(m_entity.linetypeId, u"ByLayer"); }

Qarn::ErrorStatus KyDbEntity::setLinetype(const KyChar* linetypeName, bool doSubents) {
  KyDbDatabase* database = lookupDatabase(*this);
  if (database == nullptr) return Qarn::eNoDatabase;
  auto* table = ky::db::peek<KyDbLinetypeTable>(database->linetypeTableId());
  KyDbObjectId linetypeId;
  if (table == nullptr || linetypeName == nullptr || table->findRecord(linetypeName, linetypeId) != Qarn::eOk) {
    return Qarn::eKeyNotFound;
  }
  return setLinetype(linetypeId, doSubents);
}

Qarn::ErrorStatus KyDbEntity::setLinetype(KyDbObjectId linetypeId, bool doSubents) {
  auto* linetype = ky::db::peek<KyDbLinetypeTableRecord>(linetypeId);
  if (linetype == nullptr) return Qarn::eNotThatKindOfClass;
  if (linetype->isErased()) return Qarn::eWasErased;
  return changeProperties(doSubents, [&](Properties& p) { p.linetypeId = linetypeId; });
}

Qarn::ErrorStatus KyDbEntity::setLinetypeScale(double scale, bool doSubents) {
  if (!(scale > 0.0)) return Qarn::eInvalidInput;
  return changeProperties(doSubents, [&](Properties& p) { p.uncommon.set(&Uncommon::linetypeScale, scale); });
}

// Runs for each new entity as the default of plotStyleName. The static keeps the pointer after the
// first call, so the text is interned here only once.
const std::u16string* KyDbEntity::byLayerPlotStyle() {
  static const std::u16string* const byLayer = ky::db::interned(std::u16string(u"ByLayer"));
  return byLayer;
}

KyChar* KyDbEntity::plotStyleName() const { return kyutNewString(*m_entity.uncommon.get().plotStyleName); }

Qarn::ErrorStatus KyDbEntity::setPlotStyleName(const KyChar* name, bool doSubents) {
  if (name == nullptr || *name == 0) return Qarn::eInvalidInput;
  const std::u16string* kept = ky::db::interned(std::u16string(name));
  return changeProperties(doSubents, [&](Properties& p) { p.uncommon.set(&Uncommon::plotStyleName, kept); });
}

Qarn::ErrorStatus KyDbEntity::setLineWeight(KyDb::LineWeight weight, bool doSubents) {
  if (!isValidLineWeight(weight)) return Qarn::eInvalidInput;
  return changeProperties(
      doSubents, [&](Properties& p) { p.uncommon.set(&Uncommon::lineWeight, static_cast<std::int16_t>(weight)); });
}

Qarn::ErrorStatus KyDbEntity::setVisibility(KyDb::Visibility visibility, bool doSubents) {
  if (visibility != KyDb::kVisible && visibility != KyDb::kInvisible) return Qarn::eInvalidInput;
  return changeProperties(
      doSubents, [&](Properties& p) { p.uncommon.set(&Uncommon::visibility, static_cast<std::uint8_t>(visibility)); });
}

Qarn::ErrorStatus KyDbEntity::setAnnotativeFlag(bool annotative) {
  return changeProperties(false, [&](Properties& p) { p.uncommon.set(&Uncommon::annotative, annotative); });
}

// Clearing the flag matters to noteModified, which returns early while it is set: only after a
// clear is the next change reported to the database again. An object without a slot has no flag to
// clear.
void KyDbEntity::recordGraphicsModified(bool setModified) {
  if (setModified) {
    noteModified();
  } else if (slot() != nullptr) {
    slot()->graphicsModified = false;
  }
}

bool KyDbEntity::isGraphicsModified() const { return slot() != nullptr && slot()->graphicsModified; }

// Only null ids are filled, so a layer or linetype chosen beforehand survives. The ids are written
// directly, without a write check, and stay as they were when the table is missing.
void KyDbEntity::applyDatabaseDefaults(KyDbDatabase& database) {
  if (m_entity.layerId.isNull()) {
    auto* layers = ky::db::peek<KyDbLayerTable>(database.layerTableId());
    if (layers != nullptr) layers->findRecord(u"0", m_entity.layerId);
  }
  if (m_entity.linetypeId.isNull()) {
    auto* linetypes = ky::db::peek<KyDbLinetypeTable>(database.linetypeTableId());
    if (linetypes != nullptr) linetypes->findRecord(u"ByLayer", m_entity.linetypeId);
  }
}
