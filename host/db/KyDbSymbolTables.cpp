/*
 * Supplies the out-of-line parts of the layer, linetype and text style records and the names of
 * their tables. State lives in two places: each record's own data block, changed through checked
 * setters that pair a field with a condition on the new value, and the flag word inherited from
 * the symbol table record. Frozen, locked, vertical and shape file are not fields but bits of that
 * word, so their getters test a bit and their setters rewrite the word through withFlag and
 * setRecordFlags.
 */
#include "host/db/KyDbSymbolTables.h"

#include "host/db/CheckedSetter.h"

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
// KyDbOtherTable sets no name in its constructor, because that one class stands for several
// tables.
KyDbLinetypeTable::KyDbLinetypeTable() { setTableName("LTYPE"); }
KyDbTextStyleTable::KyDbTextStyleTable() { setTableName("STYLE"); }

namespace {

// Record flags of the file: 1 frozen (layers) or shape file (styles), 4 locked (layers) or
// vertical (styles).
constexpr int kFlagFrozenOrShape = 1;
constexpr int kFlagLockedOrVertical = 4;

// Changes one bit and keeps the others, so record flags without an accessor here survive. With
// flags 1 and flag 4, on gives 5; off then gives 1 again.
int withFlag(int flags, int flag, bool on) { return on ? (flags | flag) : (flags & ~flag); }

}  // namespace

// The condition after the field decides which values are accepted. A layer's colour cannot be
// ByLayer or ByBlock, since entities look to the layer for a real colour. Names must not be null
// because they are kept in a std::u16string. Sizes may be 0 but xScale may not, and isfinite is
// needed because infinity would pass the comparison alone.
KYDB_CHECKED_SETTER(KyDbLayerTableRecord, setColor, const KyCmColor&, m_layer.color,
                    !value.isByLayer() && !value.isByBlock(), false)
KYDB_CHECKED_SETTER(KyDbLayerTableRecord, setIsOff, bool, m_layer.off, true, false)
KYDB_CHECKED_SETTER(KyDbLayerTableRecord, setIsHidden, bool, m_layer.hidden, true, false)
KYDB_CHECKED_SETTER(KyDbLayerTableRecord, setIsPlottable, bool, m_layer.plottable, true, false)
KYDB_CHECKED_SETTER(KyDbLayerTableRecord, setLinetypeObjectId, KyDbObjectId, m_layer.linetype, true, false)
KYDB_CHECKED_SETTER(KyDbLayerTableRecord, setLineWeight, KyDb::LineWeight, m_layer.lineWeight, true, false)
KYDB_CHECKED_SETTER(KyDbLayerTableRecord, setPlotStyleName, const KyChar*, m_layer.plotStyleName, value != nullptr,
                    false)
KYDB_CHECKED_SETTER(KyDbLinetypeTableRecord, setComments, const KyChar*, m_comments, value != nullptr, false)
KYDB_CHECKED_SETTER(KyDbTextStyleTableRecord, setTextSize, double, m_style.textSize,
                    std::isfinite(value) && value >= 0.0, false)
KYDB_CHECKED_SETTER(KyDbTextStyleTableRecord, setPriorSize, double, m_style.priorSize,
                    std::isfinite(value) && value >= 0.0, false)
KYDB_CHECKED_SETTER(KyDbTextStyleTableRecord, setXScale, double, m_style.xScale, std::isfinite(value) && value > 0.0,
                    false)
KYDB_CHECKED_SETTER(KyDbTextStyleTableRecord, setObliquingAngle, double, m_style.obliquingAngle, std::isfinite(value),
                    false)
KYDB_CHECKED_SETTER(KyDbTextStyleTableRecord, setFlagBits, std::uint8_t, m_style.flagBits, true, false)
KYDB_CHECKED_SETTER(KyDbTextStyleTableRecord, setFileName, const KyChar*, m_style.fileName, value != nullptr, false)
KYDB_CHECKED_SETTER(KyDbTextStyleTableRecord, setBigFontFileName, const KyChar*, m_style.bigFontFileName,
                    value != nullptr, false)
KYDB_CHECKED_SETTER(KyDbTextStyleTableRecord, setAnnotative, bool, m_style.annotative, true, false)

bool KyDbLayerTableRecord::isFrozen() const { return (recordFlags() & kFlagFrozenOrShape) != 0; }
bool KyDbLayerTableRecord::isLocked() const { return (recordFlags() & kFlagLockedOrVertical) != 0; }

// Reads the whole flag word, changes the frozen bit and stores it back, so a locked layer stays
// locked. The caller gets the status of setRecordFlags.
Qarn::ErrorStatus KyDbLayerTableRecord::setIsFrozen(bool frozen) {
  return setRecordFlags(withFlag(recordFlags(), kFlagFrozenOrShape, frozen));
}

Qarn::ErrorStatus KyDbLayerTableRecord::setIsLocked(bool locked) {
  return setRecordFlags(withFlag(recordFlags(), kFlagLockedOrVertical, locked));
}

// Yields 1 or 0 as the header promises, not the masked value, which would be 4.
int KyDbTextStyleTableRecord::isVertical() const { return (recordFlags() & kFlagLockedOrVertical) != 0 ? 1 : 0; }
int KyDbTextStyleTableRecord::isShapeFile() const { return (recordFlags() & kFlagFrozenOrShape) != 0 ? 1 : 0; }

Qarn::ErrorStatus KyDbTextStyleTableRecord::setIsVertical(bool vertical) {
  return setRecordFlags(withFlag(recordFlags(), kFlagLockedOrVertical, vertical));
}

// Shares its bit with a layer's frozen state; the record's class decides the meaning.
Qarn::ErrorStatus KyDbTextStyleTableRecord::setIsShapeFile(bool shapeFile) {
  return setRecordFlags(withFlag(recordFlags(), kFlagFrozenOrShape, shapeFile));
}
