/*
 * Decides visibility and resolves colors for the painter. Both questions go through layer(), which
 * reads a layer record at its first use and keeps the result for the life of the object. Changes
 * made to a layer after that are seen only by a new EntityStyle.
 */
#include "host/view/EntityStyle.h"

#include "host/db/KyDbEntity.h"
#include "host/db/KyDbSymbolTables.h"
#include "host/ed/ReadOpen.h"
#include "host/ui/ColorPalette.h"

namespace ky::view {
namespace {

constexpr int kForegroundIndex = 7;

// The screen value holds red in its lowest byte, then green, then blue.
Rgb fromScreen(std::uint32_t screen) {
  return {std::uint8_t(screen & 255u), std::uint8_t(screen >> 8 & 255u), std::uint8_t(screen >> 16 & 255u)};
}

Rgb colorValue(const KyCmColor& color, Rgb byLayer, Rgb byBlock) {
  if (color.isByLayer()) return byLayer;
  if (color.isByBlock()) return byBlock;
  if (color.isByColor()) return {color.red(), color.green(), color.blue()};
  return indexColor(color.colorIndex());
}

}  // namespace

Rgb indexColor(int index) {
  if (index == kForegroundIndex || index < 1 || index > 255) return {255, 255, 255};
  return fromScreen(ky::ui::indexColorToScreen(index));
}

const EntityStyle::Layer& EntityStyle::layer(KyDbObjectId id) {
  // The default entry goes in before the record is read, so a layer that cannot be opened counts
  // as shown and white and is not tried again. References into an unordered_map survive later
  // insertions, which lets callers keep the result.
  auto [entry, isNew] = m_layers.try_emplace(id);
  if (!isNew) return entry->second;
  ky::ed::ReadOpen<KyDbLayerTableRecord> record(id);
  if (!record) return entry->second;
  entry->second.shown = !record->isOff() && !record->isFrozen();
  entry->second.isZero = std::u16string_view(record->nameConst()) == u"0";
  // A layer has no layer or block to inherit from, so both fallbacks are white.
  entry->second.color = colorValue(record->color(), {255, 255, 255}, {255, 255, 255});
  return entry->second;
}

bool EntityStyle::shows(const KyDbEntity& entity) {
  return entity.visibility() != KyDb::kInvisible && layer(entity.layerId()).shown;
}

Rgb EntityStyle::colorOf(const KyDbEntity& entity, Rgb byBlock, const Rgb* byLayerZero) {
  const Layer& on = layer(entity.layerId());
  Rgb byLayer = on.isZero && byLayerZero ? *byLayerZero : on.color;
  return colorValue(entity.color(), byLayer, byBlock);
}

}  // namespace ky::view
