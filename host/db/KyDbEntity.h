#pragma once

// The properties every entity has: layer, linetype, color, lineweight, plot style name,
// visibility. Layer and linetype are kept as ids of their table records; the getters that
// return a `KyChar*` allocate the text, which the caller releases with kyutDelString.

#include <vector>

#include "host/db/KyCmColor.h"
#include "host/db/KyDbObject.h"
#include "host/db/SeldomChanged.h"

class KyDbEntity : public KyDbObject {
 public:
  KYRX_DECLARE_MEMBERS(KyDbEntity)

  // The block table record the entity lives in (its owner for most entities).
  KyDbObjectId blockId() const;

  KyCmColor color() const { return m_entity.color; }
  std::int16_t colorIndex() const { return m_entity.color.colorIndex(); }
  Qarn::ErrorStatus setColor(const KyCmColor& color, bool doSubents = true);
  Qarn::ErrorStatus setColorIndex(std::int16_t index, bool doSubents = true);

  KyChar* layer() const;
  KyDbObjectId layerId() const { return m_entity.layerId; }
  // By name, looked up in the entity's database (the working database while it is in none).
  Qarn::ErrorStatus setLayer(const KyChar* layerName, bool doSubents = true, bool allowHiddenLayer = false);
  Qarn::ErrorStatus setLayer(KyDbObjectId layerId, bool doSubents = true, bool allowHiddenLayer = false);

  KyChar* linetype() const;
  KyDbObjectId linetypeId() const { return m_entity.linetypeId; }
  Qarn::ErrorStatus setLinetype(const KyChar* linetypeName, bool doSubents = true);
  Qarn::ErrorStatus setLinetype(KyDbObjectId linetypeId, bool doSubents = true);
  double linetypeScale() const { return m_entity.uncommon.get().linetypeScale; }
  Qarn::ErrorStatus setLinetypeScale(double scale, bool doSubents = true);

  // The plot style name ("ByLayer" unless set); meaningful in drawings with named plot styles.
  KyChar* plotStyleName() const;
  Qarn::ErrorStatus setPlotStyleName(const KyChar* name, bool doSubents = true);

  KyDb::LineWeight lineWeight() const { return static_cast<KyDb::LineWeight>(m_entity.uncommon.get().lineWeight); }
  Qarn::ErrorStatus setLineWeight(KyDb::LineWeight weight, bool doSubents = true);

  KyDb::Visibility visibility() const { return static_cast<KyDb::Visibility>(m_entity.uncommon.get().visibility); }
  Qarn::ErrorStatus setVisibility(KyDb::Visibility visibility, bool doSubents = true);

  // The annotative flag; callers reach it through KyDbAnnotativeObjectPE where offered.
  bool annotativeFlag() const { return m_entity.uncommon.get().annotative; }
  Qarn::ErrorStatus setAnnotativeFlag(bool annotative);

  // Marks the entity's graphics for the next flush of the transaction manager.
  void recordGraphicsModified(bool setModified = true);
  bool isGraphicsModified() const;

  // Internal: the defaults an entity takes when it enters `database` without them (layer "0",
  // linetype ByLayer, the current text style).
  virtual void applyDatabaseDefaults(KyDbDatabase& database);

 protected:
  KyDbEntity();
  // Sub-entities (the attributes of a block reference) that take a property change made with
  // doSubents.
  virtual std::vector<KyDbObjectId> subentityIds() const { return {}; }

 private:
  // What nearly every entity leaves at its default, held apart (see SeldomChanged.h).
  struct Uncommon {
    double linetypeScale = 1.0;
    // Nearly every entity's is "ByLayer": the names are held once (see Interned.h).
    const std::u16string* plotStyleName = byLayerPlotStyle();
    // The lineweights (-3 to 211) and the visibility fit in three bytes.
    std::int16_t lineWeight = KyDb::kLnWtByLayer;
    std::uint8_t visibility = KyDb::kVisible;
    bool annotative = false;
  };
  struct Properties {
    KyCmColor color;
    KyDbObjectId layerId;
    KyDbObjectId linetypeId;
    ky::db::SeldomChanged<Uncommon> uncommon;
  };
  static const std::u16string* byLayerPlotStyle();
  template <class Change>
  Qarn::ErrorStatus changeProperties(bool doSubents, Change change);

  Properties m_entity;
};
