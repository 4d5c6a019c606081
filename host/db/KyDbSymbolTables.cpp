#include "host/db/KyDbSymbolTables.h"

#include <cmath>

KYDB_DEFINE_MEMBERS(KyDbLayerTableRecord, KyDbSymbolTableRecord)
KYDB_DEFINE_MEMBERS(KyDbLinetypeTableRecord, KyDbSymbolTableRecord)
KYDB_DEFINE_MEMBERS(KyDbTextStyleTableRecord, KyDbSymbolTableRecord)
KYDB_DEFINE_MEMBERS(KyDbOtherTableRecord, KyDbSymbolTableRecord)
KYDB_DEFINE_MEMBERS(KyDbLayerTable, KyDbSymbolTable)
KYDB_DEFINE_MEMBERS(KyDbLinetypeTable, KyDbSymbolTable)
KYDB_DEFINE_MEMBERS(KyDbTextStyleTable, KyDbSymbolTable)
KYDB_DEFINE_MEMBERS(KyDbOtherTable, KyDbSymbolTable)

KyDbLayerTable::KyDbLayerTable() { setTableName("LAYER"); }
KyDbLinetypeTable::KyDbLinetypeTable() { setTableName("LTYPE"); }
KyDbTextStyleTable::KyDbTextStyleTable() { setTableName("STYLE"); }

namespace {

// Record flags of the file: 1 frozen (layers) or shape file (styles), 4 locked (layers) or
// vertical (styles).
constexpr int kFlagFrozenOrShape = 1;
constexpr int kFlagLockedOrVertical = 4;

int withFlag(int flags, int flag, bool on) { return on ? (flags | flag) : (flags & ~flag); }

}  // namespace

#define KYDB_RECORD_SETTER(Class, Setter, Type, member, valid)               \
  Qarn::ErrorStatus Class::Setter(Type value) {                              \
    if (Qarn::ErrorStatus status = checkWritable(); status != Qarn::eOk) {   \
      return status;                                                         \
    }                                                                        \
    if (!(valid)) return Qarn::eInvalidInput;                                \
    member = value;                                                          \
    return Qarn::eOk;                                                        \
  }

KYDB_RECORD_SETTER(KyDbLayerTableRecord, setColor, const KyCmColor&, m_layer.color, !value.isByLayer() && !value.isByBlock())
KYDB_RECORD_SETTER(KyDbLayerTableRecord, setIsOff, bool, m_layer.off, true)
KYDB_RECORD_SETTER(KyDbLayerTableRecord, setIsHidden, bool, m_layer.hidden, true)
KYDB_RECORD_SETTER(KyDbLayerTableRecord, setIsPlottable, bool, m_layer.plottable, true)
KYDB_RECORD_SETTER(KyDbLayerTableRecord, setLinetypeObjectId, KyDbObjectId, m_layer.linetype, true)
KYDB_RECORD_SETTER(KyDbLayerTableRecord, setLineWeight, KyDb::LineWeight, m_layer.lineWeight, true)
KYDB_RECORD_SETTER(KyDbLayerTableRecord, setPlotStyleName, const KyChar*, m_layer.plotStyleName, value != nullptr)
KYDB_RECORD_SETTER(KyDbLinetypeTableRecord, setComments, const KyChar*, m_comments, value != nullptr)
KYDB_RECORD_SETTER(KyDbTextStyleTableRecord, setTextSize, double, m_style.textSize, std::isfinite(value) && value >= 0.0)
KYDB_RECORD_SETTER(KyDbTextStyleTableRecord, setPriorSize, double, m_style.priorSize, std::isfinite(value) && value >= 0.0)
KYDB_RECORD_SETTER(KyDbTextStyleTableRecord, setXScale, double, m_style.xScale, std::isfinite(value) && value > 0.0)
KYDB_RECORD_SETTER(KyDbTextStyleTableRecord, setObliquingAngle, double, m_style.obliquingAngle, std::isfinite(value))
KYDB_RECORD_SETTER(KyDbTextStyleTableRecord, setFlagBits, std::uint8_t, m_style.flagBits, true)
KYDB_RECORD_SETTER(KyDbTextStyleTableRecord, setFileName, const KyChar*, m_style.fileName, value != nullptr)
KYDB_RECORD_SETTER(KyDbTextStyleTableRecord, setBigFontFileName, const KyChar*, m_style.bigFontFileName, value != nullptr)
KYDB_RECORD_SETTER(KyDbTextStyleTableRecord, setAnnotative, bool, m_style.annotative, true)

#undef KYDB_RECORD_SETTER

bool KyDbLayerTableRecord::isFrozen() const { return (recordFlags() & kFlagFrozenOrShape) != 0; }
bool KyDbLayerTableRecord::isLocked() const { return (recordFlags() & kFlagLockedOrVertical) != 0; }

Qarn::ErrorStatus KyDbLayerTableRecord::setIsFrozen(bool frozen) {
  return setRecordFlags(withFlag(recordFlags(), kFlagFrozenOrShape, frozen));
}

Qarn::ErrorStatus KyDbLayerTableRecord::setIsLocked(bool locked) {
  return setRecordFlags(withFlag(recordFlags(), kFlagLockedOrVertical, locked));
}

int KyDbTextStyleTableRecord::isVertical() const { return (recordFlags() & kFlagLockedOrVertical) != 0 ? 1 : 0; }
int KyDbTextStyleTableRecord::isShapeFile() const { return (recordFlags() & kFlagFrozenOrShape) != 0 ? 1 : 0; }

Qarn::ErrorStatus KyDbTextStyleTableRecord::setIsVertical(bool vertical) {
  return setRecordFlags(withFlag(recordFlags(), kFlagLockedOrVertical, vertical));
}

Qarn::ErrorStatus KyDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  return setRecordFlags(withFlag(recordFlags(), kFlagFrozenOrShape, shapeFile));
}
