#pragma once

// The layer, linetype and text style tables with their records, and the tables the database
// keeps only for the file (VPORT, VIEW, UCS, APPID, DIMSTYLE): their records carry raw tags.

#include "host/db/KyCmColor.h"
#include "host/db/KyDbSymbolTable.h"

class KyDbLayerTableRecord : public KyDbSymbolTableRecord {
 public:
  KyDbLayerTableRecord() = default;
  KYDB_DECLARE_MEMBERS(KyDbLayerTableRecord)

  KyCmColor color() const { return m_layer.color; }
  Qarn::ErrorStatus setColor(const KyCmColor& color);
  bool isOff() const { return m_layer.off; }
  Qarn::ErrorStatus setIsOff(bool off);
  bool isFrozen() const;
  Qarn::ErrorStatus setIsFrozen(bool frozen);
  bool isLocked() const;
  Qarn::ErrorStatus setIsLocked(bool locked);
  // Hidden layers are refused by entity layer setters unless they allow them.
  bool isHidden() const { return m_layer.hidden; }
  Qarn::ErrorStatus setIsHidden(bool hidden);
  bool isPlottable() const { return m_layer.plottable; }
  Qarn::ErrorStatus setIsPlottable(bool plottable);
  KyDbObjectId linetypeObjectId() const { return m_layer.linetype; }
  Qarn::ErrorStatus setLinetypeObjectId(KyDbObjectId linetypeId);
  KyDb::LineWeight lineWeight() const { return m_layer.lineWeight; }
  Qarn::ErrorStatus setLineWeight(KyDb::LineWeight weight);
  const KyChar* plotStyleNameConst() const { return m_layer.plotStyleName.c_str(); }
  Qarn::ErrorStatus setPlotStyleName(const KyChar* name);

 private:
  struct Data {
    KyCmColor color;
    bool off = false;
    bool hidden = false;
    bool plottable = true;
    KyDbObjectId linetype;
    KyDb::LineWeight lineWeight = KyDb::kLnWtByLwDefault;
    std::u16string plotStyleName = u"Normal";
  };
  Data m_layer;
};

class KyDbLinetypeTableRecord : public KyDbSymbolTableRecord {
 public:
  KyDbLinetypeTableRecord() = default;
  KYDB_DECLARE_MEMBERS(KyDbLinetypeTableRecord)

  const KyChar* commentsConst() const { return m_comments.c_str(); }
  Qarn::ErrorStatus setComments(const KyChar* comments);
  // The dash pattern stays in rawTags(): the database draws no linetypes.

 private:
  std::u16string m_comments;
};

class KyDbTextStyleTableRecord : public KyDbSymbolTableRecord {
 public:
  KyDbTextStyleTableRecord() = default;
  KYDB_DECLARE_MEMBERS(KyDbTextStyleTableRecord)

  // Fixed height; 0 when the height is chosen per text.
  double textSize() const { return m_style.textSize; }
  Qarn::ErrorStatus setTextSize(double size);
  double priorSize() const { return m_style.priorSize; }
  Qarn::ErrorStatus setPriorSize(double size);
  double xScale() const { return m_style.xScale; }
  Qarn::ErrorStatus setXScale(double scale);
  double obliquingAngle() const { return m_style.obliquingAngle; }
  Qarn::ErrorStatus setObliquingAngle(double radians);
  // Generation flags: 2 backwards, 4 upside down.
  std::uint8_t flagBits() const { return m_style.flagBits; }
  Qarn::ErrorStatus setFlagBits(std::uint8_t bits);
  // 1 when the style is vertical (record flag 4), else 0.
  int isVertical() const;
  Qarn::ErrorStatus setIsVertical(bool vertical);
  // 1 when the style names a shape file (record flag 1), else 0.
  int isShapeFile() const;
  Qarn::ErrorStatus setIsShapeFile(bool shapeFile);
  const KyChar* fileNameConst() const { return m_style.fileName.c_str(); }
  Qarn::ErrorStatus setFileName(const KyChar* fileName);
  const KyChar* bigFontFileNameConst() const { return m_style.bigFontFileName.c_str(); }
  Qarn::ErrorStatus setBigFontFileName(const KyChar* fileName);

  // The annotative state, reached by callers through KyDbAnnotativeObjectPE.
  bool annotative() const { return m_style.annotative; }
  Qarn::ErrorStatus setAnnotative(bool annotative);

 private:
  struct Data {
    double textSize = 0.0;
    double priorSize = 2.5;
    double xScale = 1.0;
    double obliquingAngle = 0.0;
    std::uint8_t flagBits = 0;
    std::u16string fileName = u"txt";
    std::u16string bigFontFileName;
    bool annotative = false;
  };
  Data m_style;
};

// A record of a table the database keeps only for the file.
class KyDbOtherTableRecord : public KyDbSymbolTableRecord {
 public:
  KyDbOtherTableRecord() = default;
  KYDB_DECLARE_MEMBERS(KyDbOtherTableRecord)
};

class KyDbLayerTable : public KyDbSymbolTableOf<KyDbLayerTableRecord> {
 public:
  KyDbLayerTable();
  KYDB_DECLARE_MEMBERS(KyDbLayerTable)
};
using KyDbLayerTableIterator = KyDbLayerTable::Iterator;

class KyDbLinetypeTable : public KyDbSymbolTableOf<KyDbLinetypeTableRecord> {
 public:
  KyDbLinetypeTable();
  KYDB_DECLARE_MEMBERS(KyDbLinetypeTable)
};
using KyDbLinetypeTableIterator = KyDbLinetypeTable::Iterator;

class KyDbTextStyleTable : public KyDbSymbolTableOf<KyDbTextStyleTableRecord> {
 public:
  KyDbTextStyleTable();
  KYDB_DECLARE_MEMBERS(KyDbTextStyleTable)
};
using KyDbTextStyleTableIterator = KyDbTextStyleTable::Iterator;

class KyDbOtherTable : public KyDbSymbolTableOf<KyDbOtherTableRecord> {
 public:
  KyDbOtherTable() = default;
  KYDB_DECLARE_MEMBERS(KyDbOtherTable)
};
